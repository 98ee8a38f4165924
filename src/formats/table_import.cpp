#include "formats/table_import.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <array>

#include "formats/import_text.h"
#include "formats/list_formats.h"
#include "lists/language_names.h"
#include "platform/text.h"

namespace {

bool IsEmptyCell(const QString& cell) {
    // A byte-order mark inside a row is no word either.
    return cell.isEmpty() || cell == QStringView(u"\uFEFF");
}

QString CellAt(const QStringList& row, int column) {
    return column < row.size() ? row.at(column) : QString();
}

int ColumnCount(const ImportTable& table) {
    qsizetype columns = 0;
    for (const QStringList& row : table.rows) {
        columns = std::max(columns, row.size());
    }
    return static_cast<int>(columns);
}

// The first two columns that hold anything below the language row.
std::pair<int, int> FirstFilledColumns(const ImportTable& table, std::size_t from) {
    std::vector<bool> filled(static_cast<std::size_t>(ColumnCount(table)), false);
    for (std::size_t r = from; r < table.rows.size(); ++r) {
        const QStringList& row = table.rows[r];
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (!IsEmptyCell(row.at(c))) {
                filled[static_cast<std::size_t>(c)] = true;
            }
        }
    }
    std::vector<int> columns;
    for (std::size_t c = 0; c < filled.size() && columns.size() < 2; ++c) {
        if (filled[c]) {
            columns.push_back(static_cast<int>(c));
        }
    }
    // Too few filled columns: the plan says why nothing fits.
    for (int c = 0; columns.size() < 2; ++c) {
        if (std::find(columns.begin(), columns.end(), c) == columns.end()) {
            columns.push_back(c);
        }
    }
    std::sort(columns.begin(), columns.end());
    return {columns[0], columns[1]};
}

QString Ordinal(int column) {
    return QString::number(column + 1);
}

// Titles of the columns of a word list that name no language: a header, not
// a pair, in German or English, in any letter case.
bool IsColumnTitle(QStringView cell) {
    static const QStringList kTitles{
        QStringLiteral("wort"),      QStringLiteral("wörter"),      QStringLiteral("vokabel"),
        QStringLiteral("vokabeln"),  QStringLiteral("übersetzung"), QStringLiteral("bedeutung"),
        QStringLiteral("begriff"),   QStringLiteral("definition"),  QStringLiteral("erklärung"),
        QStringLiteral("frage"),     QStringLiteral("antwort"),     QStringLiteral("vorderseite"),
        QStringLiteral("rückseite"), QStringLiteral("front"),       QStringLiteral("back"),
        QStringLiteral("term"),      QStringLiteral("word"),        QStringLiteral("translation"),
        QStringLiteral("meaning"),   QStringLiteral("question"),    QStringLiteral("answer"),
        QStringLiteral("sprache 1"), QStringLiteral("sprache 2"),
    };
    return kTitles.contains(cell.trimmed().toString().toLower());
}

// Two codes of the same language ("no;no") are a pair of words.
bool SameLanguageCodes(const QString& first, const QString& second) {
    return IsLanguageCode(first) && IsLanguageCode(second) &&
           LanguageCode(first) == LanguageCode(second);
}

// A column as a sheet names it: 0 is "A", 26 is "AA".
QString ColumnLetters(int column) {
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26) {
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return letters;
}

// The reason to skip row `r` for an error in a chosen cell, empty without
// one; `next` walks the errors along the rows.
QString CellErrorReason(const ImportTable& table, const TableChoice& choice, std::size_t r,
                        std::vector<TableCellError>::const_iterator& next) {
    while (next != table.cellErrors.end() && next->row < r) {
        ++next;
    }
    for (auto error = next; error != table.cellErrors.end() && error->row == r; ++error) {
        for (const int column : {choice.firstColumn, choice.secondColumn}) {
            if (column >= error->column && column - error->column < error->columns) {
                return QStringLiteral("Zelle %1%2 enthält einen Fehler (%3).")
                    .arg(ColumnLetters(column))
                    .arg(table.LineOf(r))
                    .arg(error->shown);
            }
        }
    }
    return QString();
}

}  // namespace

bool IsLanguageName(QStringView cell) {
    const QString name = cell.trimmed().toString().toLower();
    if (name.isEmpty()) {
        return false;
    }
    if (IsLanguageCode(name)) {
        return true;
    }
    // German names of languages end so: "Klingonisch", "Plattdeutsch" is
    // told by the known names' "deutsch".
    static const QRegularExpression germanName(QStringLiteral("^\\w{3,}isch$"));
    if (germanName.match(name).hasMatch()) {
        return true;
    }
    // The names a list gets that names no language, as the program writes it.
    return IsKnownLanguageName(name) || name == QStringView(u"muttersprache") ||
           name == QStringView(u"fremdsprache") || name == QStringView(u"erste sprache") ||
           name == QStringView(u"zweite sprache");
}

TableChoice PresetTableChoice(const ImportTable& table, const QString& loadedFirst,
                              const QString& loadedSecond) {
    TableChoice choice;
    const bool hasRows = !table.rows.empty();
    bool titlesOnly = false;
    if (hasRows && table.firstRowNamesLanguages != false) {
        const QStringList& first = table.rows.front();
        std::vector<int> named;
        std::vector<int> titled;
        for (qsizetype c = 0; c < first.size() && named.size() < 2; ++c) {
            const QString& cell = first.at(c);
            const bool loaded = !cell.isEmpty() && (cell == loadedFirst || cell == loadedSecond);
            if (loaded || IsLanguageName(cell)) {
                named.push_back(static_cast<int>(c));
            } else if (IsColumnTitle(cell) && titled.size() < 2) {
                titled.push_back(static_cast<int>(c));
            }
        }
        if (named.size() == 2 && !SameLanguageCodes(first.at(named[0]), first.at(named[1]))) {
            choice.firstRowNamesLanguages = true;
            choice.firstColumn = named[0];
            choice.secondColumn = named[1];
        } else if (!table.firstRowNamesLanguages && !titled.empty() &&
                   named.size() + titled.size() >= 2) {
            // "Wort;Übersetzung": a header, but the languages come from
            // elsewhere.
            choice.firstRowNamesLanguages = true;
            titlesOnly = true;
        } else {
            choice.firstRowNamesLanguages = table.firstRowNamesLanguages.value_or(false);
        }
    }
    if (!choice.firstRowNamesLanguages || choice.firstColumn == choice.secondColumn) {
        const auto [a, b] = FirstFilledColumns(table, choice.firstRowNamesLanguages ? 1 : 0);
        choice.firstColumn = a;
        choice.secondColumn = b;
    }
    if (choice.firstRowNamesLanguages && !titlesOnly) {
        choice.firstLanguage = ProgramLanguageName(CellAt(table.rows.front(), choice.firstColumn));
        choice.secondLanguage =
            ProgramLanguageName(CellAt(table.rows.front(), choice.secondColumn));
    } else {
        choice.firstLanguage = loadedFirst;
        choice.secondLanguage = loadedSecond;
    }
    return choice;
}

TablePlan PlanTableImport(const QString& path, const ImportTable& table,
                          const TableChoice& choice) {
    const bool anything = std::any_of(table.rows.begin(), table.rows.end(), [](const auto& row) {
        return std::any_of(row.begin(), row.end(),
                           [](const QString& c) { return !IsEmptyCell(c); });
    });
    if (!anything) {
        throw import_text::NotAList(path, QStringLiteral("Sie ist leer."));
    }
    const int columns = ColumnCount(table);
    if (columns < 2) {
        throw import_text::NotAList(
            path, QStringLiteral("Sie hat nur eine Spalte, eine Vokabelliste braucht zwei: eine "
                                 "für jede Sprache."));
    }
    if (choice.firstColumn == choice.secondColumn || choice.firstColumn < 0 ||
        choice.secondColumn < 0 || choice.firstColumn >= columns ||
        choice.secondColumn >= columns) {
        throw import_text::Refusal(
            path, QStringLiteral("Die Wörter müssen in zwei verschiedenen der %1 Spalten stehen.")
                      .arg(columns));
    }
    TablePlan plan;
    plan.list.firstLanguage = import_text::ToText(path, choice.firstLanguage);
    plan.list.secondLanguage = import_text::ToText(path, choice.secondLanguage);
    auto error = table.cellErrors.begin();
    for (std::size_t r = choice.firstRowNamesLanguages ? 1 : 0; r < table.rows.size(); ++r) {
        const QStringList& row = table.rows[r];
        const QString errorReason = CellErrorReason(table, choice, r, error);
        if (!errorReason.isEmpty()) {
            plan.skipped.push_back({table.LineOf(r), errorReason});
            continue;
        }
        if (table.cellsPerRow >= 2 && row.size() > table.cellsPerRow) {
            // The separator inside a word, unquoted: which cell is which is
            // anybody's guess.
            plan.skipped.push_back(
                {table.LineOf(r),
                 QStringLiteral("Die Zeile hat %1 Felder, die meisten Zeilen %2; das Trennzeichen "
                                "steht wohl auch in einem Wort.")
                     .arg(row.size())
                     .arg(table.cellsPerRow)});
            continue;
        }
        const QString first = CellAt(row, choice.firstColumn);
        const QString second = CellAt(row, choice.secondColumn);
        const bool firstEmpty = IsEmptyCell(first);
        const bool secondEmpty = IsEmptyCell(second);
        if (firstEmpty || secondEmpty) {
            if (std::all_of(row.begin(), row.end(), IsEmptyCell)) {
                continue;
            }
            QString reason;
            if (firstEmpty && secondEmpty) {
                reason = QStringLiteral("Die Spalten %1 und %2 sind leer.")
                             .arg(Ordinal(choice.firstColumn), Ordinal(choice.secondColumn));
            } else {
                reason = QStringLiteral("Spalte %1 ist leer, das %2 Wort fehlt.")
                             .arg(Ordinal(firstEmpty ? choice.firstColumn : choice.secondColumn),
                                  firstEmpty ? QStringLiteral("erste") : QStringLiteral("zweite"));
            }
            plan.skipped.push_back({table.LineOf(r), reason});
            continue;
        }
        // A word the program cannot hold costs its row, not the file.
        QString reason = import_text::WhyNotText(first);
        if (reason.isEmpty()) {
            reason = import_text::WhyNotText(second);
        }
        if (!reason.isEmpty()) {
            plan.skipped.push_back({table.LineOf(r), reason});
            continue;
        }
        plan.list.firstWords.push_back(FromQString(first));
        plan.list.secondWords.push_back(FromQString(second));
    }
    return plan;
}

void RefuseTableWithoutPairs(const QString& path, const TablePlan& plan) {
    if (plan.list.firstWords.empty() && !plan.skipped.empty()) {
        throw import_text::Refusal(path,
                                   QStringLiteral("Keine ihrer Zeilen ergibt ein Wortpaar:\n%1")
                                       .arg(SkippedRowLines(plan.skipped, 12))
                                       .trimmed());
    }
}

QString SkippedRowText(const SkippedRow& skipped) {
    return QStringLiteral("Zeile %1: %2").arg(skipped.row).arg(skipped.reason);
}

QString SkippedRowLines(const std::vector<SkippedRow>& skipped, std::size_t shown) {
    QString lines;
    for (std::size_t i = 0; i < skipped.size() && i < shown; ++i) {
        lines += QStringLiteral("  %1\n").arg(SkippedRowText(skipped[i]));
    }
    if (skipped.size() > shown) {
        lines += QStringLiteral("  … und %1 weitere\n").arg(skipped.size() - shown);
    }
    return lines;
}

QString SkippedRowsMessage(const QString& path, const std::vector<SkippedRow>& skipped) {
    const QString count =
        skipped.size() == 1
            ? QStringLiteral("1 Zeile ergab kein Wortpaar und wurde")
            : QStringLiteral("%1 Zeilen ergaben kein Wortpaar und wurden").arg(skipped.size());
    // A box shows a screenful of them; the rest are counted.
    return QStringLiteral(
               "Aus der Datei %1 wurde geladen, was ein Wortpaar ergibt. %2 "
               "übergangen:\n%3")
        .arg(QDir::toNativeSeparators(path), count, SkippedRowLines(skipped, 12))
        .trimmed();
}
