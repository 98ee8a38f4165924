/*
 * Turns the cells of a read table into a list of word pairs. PresetTableChoice guesses which row
 * names the languages and which two columns hold the words, by sorting each cell of the first rows
 * into a language name, a column title or neither. PlanTableImport then walks every row under that
 * choice. It takes a pair where both chosen cells hold words, and records every other non-empty
 * row with a German reason and its file line. RefuseTableWithoutPairs, SkippedRowLines and
 * SkippedRowsMessage turn those recorded rows into the refusal or the notice shown afterwards. The
 * checks on a row run in a fixed order, so a row gets only the first reason that applies.
 */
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

// Rows may be shorter than the widest row, and a missing cell reads as an empty string, which
// IsEmptyCell treats as no word. Every shown caller passes a column of 0 or more.
QString CellAt(const QStringList& row, int column) {
    return column < row.size() ? row.at(column) : QString();
}

// The widest row decides the column count, since the rows of a text table may differ in length.
int ColumnCount(const ImportTable& table) {
    qsizetype columns = 0;
    for (const QStringList& row : table.rows) {
        columns = std::max(columns, row.size());
    }
    return static_cast<int>(columns);
}

// The first two columns that hold anything below the language row.
std::pair<int, int> FirstFilledColumns(const ImportTable& table, std::size_t from) {
    // One flag per column of the widest row. Only rows from `from` on count, so a header's cells
    // cannot make a column look filled.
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
    // Takes the two lowest filled columns in order and stops once two are found.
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
    // Padding may add a lower index after a higher one. With only column 3 filled the list becomes
    // {3, 0}, and sorting gives (0, 3), so the first column returned is always the lower one.
    std::sort(columns.begin(), columns.end());
    return {columns[0], columns[1]};
}

QString Ordinal(int column) {
    // Columns are counted from 1 in the reasons shown, so column 0 reads as "1".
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
    // Only a whole cell matches, after trimming and lowering: " Wort " is a title, "Wort 1" is
    // not.
    return kTitles.contains(cell.trimmed().toString().toLower());
}

// Two codes of the same language ("no;no") are a pair of words.
bool SameLanguageCodes(const QString& first, const QString& second) {
    return IsLanguageCode(first) && IsLanguageCode(second) &&
           LanguageCode(first) == LanguageCode(second);
}

// What a row's cells say of it as a header: which cells name languages (or
// the languages loaded), which are titles of columns.
struct RowNames {
    std::vector<int> named;
    std::vector<int> titled;
    bool sameCodes = false;
    // Languages needs exactly the two named cells that NamesOfRow stops at. Titles needs one title
    // and at least one more name or title, so "Deutsch;Bedeutung" is a header row without being a
    // language row.
    bool Languages() const { return named.size() == 2 && !sameCodes; }
    bool Titles() const { return !titled.empty() && named.size() + titled.size() >= 2; }
};

RowNames NamesOfRow(const QStringList& row, const QString& loadedFirst,
                    const QString& loadedSecond) {
    RowNames names;
    // The scan stops once two cells name languages, so titles after them are not recorded; at most
    // two titles are kept.
    for (qsizetype c = 0; c < row.size() && names.named.size() < 2; ++c) {
        const QString& cell = row.at(c);
        // A loaded name matches only as written, and never as an empty cell, so with nothing
        // loaded an empty cell is not taken for a language.
        const bool loaded = !cell.isEmpty() && (cell == loadedFirst || cell == loadedSecond);
        if (loaded || IsLanguageName(cell)) {
            names.named.push_back(static_cast<int>(c));
        } else if (IsColumnTitle(cell) && names.titled.size() < 2) {
            names.titled.push_back(static_cast<int>(c));
        }
    }
    // Checked only when two cells are named; a true value then vetoes Languages().
    names.sameCodes = names.named.size() == 2 &&
                      SameLanguageCodes(row.at(names.named[0]), row.at(names.named[1]));
    return names;
}

qsizetype FilledCells(const QStringList& row) {
    return std::count_if(row.begin(), row.end(), [](const QString& c) { return !IsEmptyCell(c); });
}

// A column as a sheet names it: 0 is "A", 26 is "AA".
QString ColumnLetters(int column) {
    QString letters;
    // Bijective base 26: n counts from 1, each step takes (n - 1) % 26 as the letter and moves on
    // to (n - 1) / 26. For column 27, n = 28 gives 'B', then n = 1 gives 'A', so the result is
    // "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26) {
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return letters;
}

// The reason to skip row `r` for an error in a chosen cell, empty without
// one; `next` walks the errors along the rows.
QString CellErrorReason(const ImportTable& table, const TableChoice& choice, std::size_t r,
                        std::vector<TableCellError>::const_iterator& next) {
    // `next` only moves forward. This relies on cellErrors being sorted by row and on calls coming
    // with rising r, as PlanTableImport makes them; errors of earlier rows are passed once and
    // never looked at again.
    while (next != table.cellErrors.end() && next->row < r) {
        ++next;
    }
    // An error spans `columns` cells from `column`, and a chosen column inside that span costs the
    // row. Only the first matching chosen column is named.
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
    // Lowered and trimmed once, so the code test, the pattern and the fixed names below all
    // compare in lower case.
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
    bool titlesOnly = false;
    // Comparing with `!= false` lets both an unknown header and a known one in. A file known to
    // have no language row goes straight to the column guess with row 0.
    if (!table.rows.empty() && table.firstRowNamesLanguages != false) {
        if (!table.firstRowNamesLanguages.has_value()) {
            // A title above the header: rows of one cell are passed over.
            const std::size_t last =
                std::min(table.rows.size(), static_cast<std::size_t>(kLanguageRowChoices));
            for (std::size_t r = 0; r < last; ++r) {
                const RowNames names = NamesOfRow(table.rows[r], loadedFirst, loadedSecond);
                if (names.Languages() || names.Titles()) {
                    choice.languageRow = static_cast<int>(r);
                    break;
                }
                if (FilledCells(table.rows[r]) > 1) {
                    break;
                }
            }
        }
        // Tested here as well because, with a header known from the file, the scan above did not
        // run and row 0 is used.
        const QStringList& first = table.rows[static_cast<std::size_t>(choice.languageRow)];
        const RowNames names = NamesOfRow(first, loadedFirst, loadedSecond);
        if (names.Languages()) {
            choice.firstRowNamesLanguages = true;
            choice.firstColumn = names.named[0];
            choice.secondColumn = names.named[1];
        } else if (!table.firstRowNamesLanguages && names.Titles()) {
            // "Wort;Übersetzung": a header, but the languages come from
            // elsewhere.
            choice.firstRowNamesLanguages = true;
            titlesOnly = true;
        } else {
            // For std::optional<bool>, `!table.firstRowNamesLanguages` above is true only when the
            // header is unknown, so a titles row is taken as a header only by guessing. Here a
            // known header stays a header at row 0 even when its cells name no two languages, and
            // an unknown one becomes no header.
            choice.firstRowNamesLanguages = table.firstRowNamesLanguages.value_or(false);
        }
        // Without a header no row is passed over, so the plan starts at row 0.
        if (!choice.firstRowNamesLanguages) {
            choice.languageRow = 0;
        }
    }
    // Without two language cells, the columns are guessed from the rows under the header, or from
    // all rows when there is none.
    if (!choice.firstRowNamesLanguages || choice.firstColumn == choice.secondColumn) {
        const auto [a, b] = FirstFilledColumns(
            table,
            choice.firstRowNamesLanguages ? static_cast<std::size_t>(choice.languageRow) + 1 : 0);
        choice.firstColumn = a;
        choice.secondColumn = b;
    }
    // A titles row names no languages, so the loaded names are used then, just as without a
    // header. A cell missing from a short header row reaches ProgramLanguageName as an empty
    // string.
    if (choice.firstRowNamesLanguages && !titlesOnly) {
        const QStringList& names = table.rows[static_cast<std::size_t>(choice.languageRow)];
        choice.firstLanguage = ProgramLanguageName(CellAt(names, choice.firstColumn));
        choice.secondLanguage = ProgramLanguageName(CellAt(names, choice.secondColumn));
    } else {
        choice.firstLanguage = loadedFirst;
        choice.secondLanguage = loadedSecond;
    }
    return choice;
}

TablePlan PlanTableImport(const QString& path, const ImportTable& table,
                          const TableChoice& choice) {
    // The checks run in this order: an empty file, then a single column, then a bad choice. Each
    // one throws before any row is read.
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
    // Columns are checked against the widest row, so shorter rows still fall back to an empty cell
    // in CellAt.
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
    // Shared with CellErrorReason across the loop, so the error list is walked once for all rows.
    auto error = table.cellErrors.begin();
    const auto skip = [&plan, &table](int line, const QString& reason) {
        // Each skipped row carries whether the table numbers entries, so the messages later say
        // Eintrag or Zeile.
        plan.skipped.push_back({line, reason, table.entries});
    };
    const bool header = choice.firstRowNamesLanguages;
    // A negative languageRow counts as row 0.
    const auto namesRow = static_cast<std::size_t>(std::max(choice.languageRow, 0));
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const QStringList& row = table.rows[r];
        // The language row itself is passed over without a note; only filled rows above it are
        // listed.
        if (header && r <= namesRow) {
            if (r < namesRow && FilledCells(row) > 0) {
                skip(table.LineOf(r),
                     QStringLiteral("Sie steht über der Zeile mit den Sprachen und wurde "
                                    "übergangen."));
            }
            continue;
        }
        const QString errorReason = CellErrorReason(table, choice, r, error);
        if (!errorReason.isEmpty()) {
            skip(table.LineOf(r), errorReason);
            continue;
        }
        // row.size() counts empty cells as well. A table with cellsPerRow 0, such as a sheet or
        // Anki's export, skips this test.
        if (table.cellsPerRow >= 2 && row.size() > table.cellsPerRow) {
            // The separator inside a word, unquoted: which cell is which is
            // anybody's guess.
            skip(table.LineOf(r),
                 QStringLiteral("Die Zeile hat %1 Felder, die meisten Zeilen %2; das Trennzeichen "
                                "steht wohl auch in einem Wort.")
                     .arg(row.size())
                     .arg(table.cellsPerRow));
            continue;
        }
        const QString first = CellAt(row, choice.firstColumn);
        const QString second = CellAt(row, choice.secondColumn);
        const bool firstEmpty = IsEmptyCell(first);
        const bool secondEmpty = IsEmptyCell(second);
        // Example: with columns 0 and 1 chosen, the row "Haus;;" has only its second cell empty
        // and gives "Spalte 2 ist leer, das zweite Wort fehlt.".
        if (firstEmpty || secondEmpty) {
            // A row without any word, such as a blank line, is dropped without a reason.
            if (std::all_of(row.begin(), row.end(), IsEmptyCell)) {
                continue;
            }
            QString reason;
            if (table.entries) {
                // An entry has its words by language, not by column.
                reason = MissingEntryWordReason(choice.firstLanguage, choice.secondLanguage,
                                                firstEmpty, secondEmpty);
            } else if (firstEmpty && secondEmpty) {
                reason = QStringLiteral("Die Spalten %1 und %2 sind leer.")
                             .arg(Ordinal(choice.firstColumn), Ordinal(choice.secondColumn));
            } else {
                reason = QStringLiteral("Spalte %1 ist leer, das %2 Wort fehlt.")
                             .arg(Ordinal(firstEmpty ? choice.firstColumn : choice.secondColumn),
                                  firstEmpty ? QStringLiteral("erste") : QStringLiteral("zweite"));
            }
            skip(table.LineOf(r), reason);
            continue;
        }
        // A word the program cannot hold costs its row, not the file.
        QString reason = import_text::WhyNotText(first);
        // The second word is checked only when the first passes, so a row reports just one reason.
        if (reason.isEmpty()) {
            reason = import_text::WhyNotText(second);
        }
        if (!reason.isEmpty()) {
            skip(table.LineOf(r), reason);
            continue;
        }
        // The two word lists grow together, so index i of each belongs to the same pair.
        plan.list.firstWords.push_back(FromQString(first));
        plan.list.secondWords.push_back(FromQString(second));
    }
    return plan;
}

void RefuseTableWithoutPairs(const QString& path, const TablePlan& plan) {
    // A plan with nothing skipped and nothing taken is an empty list and passes; only tables whose
    // every word row was skipped are refused.
    if (plan.list.firstWords.empty() && !plan.skipped.empty()) {
        // Whether the file numbers entries is read from the first skipped row, since every row of
        // one plan shares the table's flag.
        const QString none = plan.skipped.front().entry
                                 ? QStringLiteral("Keiner ihrer Einträge ergibt ein Wortpaar")
                                 : QStringLiteral("Keine ihrer Zeilen ergibt ein Wortpaar");
        throw import_text::Refusal(
            path, QStringLiteral("%1:\n%2").arg(none, SkippedRowLines(plan.skipped, 12)).trimmed());
    }
}

QString MissingEntryWordReason(const QString& firstLanguage, const QString& secondLanguage,
                               bool firstMissing, bool secondMissing) {
    // With neither word missing, the single-word text names the second language.
    return firstMissing && secondMissing
               ? QStringLiteral("Die Wörter der Sprachen \"%1\" und \"%2\" fehlen.")
                     .arg(firstLanguage, secondLanguage)
               : QStringLiteral("Das Wort der Sprache \"%1\" fehlt.")
                     .arg(firstMissing ? firstLanguage : secondLanguage);
}

QString SkippedRowText(const SkippedRow& skipped) {
    return (skipped.entry ? QStringLiteral("Eintrag %1: %2") : QStringLiteral("Zeile %1: %2"))
        .arg(skipped.row)
        .arg(skipped.reason);
}

QString SkippedRowLines(const std::vector<SkippedRow>& skipped, std::size_t shown) {
    QString lines;
    // With 15 skipped rows and `shown` at 12, twelve lines follow, then "… und 3 weitere".
    for (std::size_t i = 0; i < skipped.size() && i < shown; ++i) {
        lines += QStringLiteral("  %1\n").arg(SkippedRowText(skipped[i]));
    }
    if (skipped.size() > shown) {
        lines += QStringLiteral("  … und %1 weitere\n").arg(skipped.size() - shown);
    }
    return lines;
}

QString SkippedRowsMessage(const QString& path, const std::vector<SkippedRow>& skipped) {
    // An empty list is worded as lines. Exactly one row takes the singular wording; any other
    // count is inserted into the plural.
    const bool entries = !skipped.empty() && skipped.front().entry;
    QString count;
    if (skipped.size() == 1) {
        count = entries ? QStringLiteral("1 Eintrag ergab kein Wortpaar und wurde")
                        : QStringLiteral("1 Zeile ergab kein Wortpaar und wurde");
    } else {
        count = (entries ? QStringLiteral("%1 Einträge ergaben kein Wortpaar und wurden")
                         : QStringLiteral("%1 Zeilen ergaben kein Wortpaar und wurden"))
                    .arg(skipped.size());
    }
    // A box shows a screenful of them; the rest are counted.
    return QStringLiteral(
               "Aus der Datei %1 wurde geladen, was ein Wortpaar ergibt. %2 "
               "übergangen:\n%3")
        .arg(QDir::toNativeSeparators(path), count, SkippedRowLines(skipped, 12))
        .trimmed();
}
