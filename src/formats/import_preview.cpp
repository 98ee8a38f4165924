/*
 * Holds a table read from a file, the learner's choice for it and the plan that choice yields, so
 * the import window only asks and sets. The constructor and each setter that changes rows, columns
 * or the reading end in Plan, which asks PlanTableImport for the pairs and skipped rows and keeps
 * a refusal as the summary text instead of letting it escape. Changing the separator or the markup
 * setting reads the file again through the table's readAgain. Language names alone change no plan.
 * CanLoad asks for a plan without refusal, at least one pair and two non-blank names.
 */
#include "formats/import_preview.h"

#include <QLocale>
#include <algorithm>

#include "formats/import_text.h"
#include "lists/language_names.h"
#include "platform/errors.h"

namespace {

// Skipped rows listed one by one; the rest are counted.
constexpr std::size_t kListedSkips = 200;

bool IsEmptyCell(const QString& cell) {
    // A cell holding nothing but U+FEFF, a byte-order mark, counts as empty too.
    return cell.isEmpty() || cell == QStringView(u"\uFEFF");
}

QString CellAt(const QStringList& row, int column) {
    // A column outside the row, negative or past its end, reads as an empty cell, so ragged rows
    // need no check of their own.
    return column >= 0 && column < row.size() ? row.at(column) : QString();
}

QString Count(std::size_t n, const char* one, const char* many) {
    // The singular text is used as written; any other count, zero included, fills %1 with the
    // locale's digits and grouping, e.g. 1234 as "1.234" in a German locale.
    return n == 1 ? QString::fromUtf8(one)
                  : QString::fromUtf8(many).arg(QLocale().toString(static_cast<qulonglong>(n)));
}

}  // namespace

ImportPreview::ImportPreview(const QString& path, const ImportTable& table,
                             const TableChoice& preset, const QString& knownFirst,
                             const QString& knownSecond)
    : path_(path),
      table_(table),
      choice_(preset),
      knownFirst_(knownFirst),
      knownSecond_(knownSecond),
      foundMarkup_(table.markupRemoved || preset.keepMarkup) {
    Plan();
}

QString ImportPreview::SourceText() const {
    QStringList parts;
    if (table_.entries) {
        parts << QStringLiteral("KVTML-Datei mit %1 Sprachen, bitte zwei wählen")
                     .arg(table_.rows.empty() ? 0 : table_.rows.front().size());
    } else if (!table_.sheetName.isEmpty()) {
        parts << QStringLiteral("Erstes Tabellenblatt: \"%1\"").arg(table_.sheetName);
    } else {
        parts << QStringLiteral("Trennzeichen: %1")
                     .arg(table_.separator.isEmpty() ? QStringLiteral("keines (eine Spalte)")
                                                     : table_.separator);
    }
    if (!table_.encoding.isEmpty()) {
        parts << QStringLiteral("Zeichensatz: %1").arg(table_.encoding);
    }
    if (table_.markupRemoved) {
        parts << QStringLiteral("Anki-Formatierung (HTML, Töne, Lückentexte) entfernt");
    }
    return parts.join(QStringLiteral(", "));
}

int ImportPreview::ColumnCount() const {
    qsizetype columns = 2;  // two to choose from, even when the file has fewer
    for (const QStringList& row : table_.rows) {
        columns = std::max(columns, row.size());
    }
    return static_cast<int>(columns);
}

QString ImportPreview::ColumnLabel(int column) const {
    // Only a KVTML table labels its columns by the first row's cell; a blank name falls back to
    // the number counted from 1, column 0 showing "Spalte 1".
    const QString name = table_.entries ? Cell(0, column).trimmed() : QString();
    return name.isEmpty() ? QStringLiteral("Spalte %1").arg(column + 1) : name;
}

std::size_t ImportPreview::ShownRows() const {
    return std::min(table_.rows.size(), kShownRows);
}

QString ImportPreview::RowLabel(std::size_t row) const {
    if (table_.entries) {
        // The entries are counted, the row of languages above them is not.
        return row == 0 ? QStringLiteral("Sprachen")
                        : QStringLiteral("Eintrag %1").arg(table_.LineOf(row));
    }
    return QString::number(table_.LineOf(row));
}

QString ImportPreview::Cell(std::size_t row, int column) const {
    return row < table_.rows.size() ? CellAt(table_.rows[row], column) : QString();
}

ImportPreview::RowUse ImportPreview::UseOfRow(std::size_t row) const {
    // With a language row chosen, that row is Languages and every row above it is Skipped; e.g.
    // languageRow 2 makes rows 0 and 1 Skipped.
    if (choice_.firstRowNamesLanguages && static_cast<int>(row) <= choice_.languageRow) {
        // Above the names: a title, passed over.
        return static_cast<int>(row) == choice_.languageRow ? RowUse::Languages : RowUse::Skipped;
    }
    // When the table's usual count of cells is two or more, a row with more cells than that is
    // skipped, whatever its chosen cells hold.
    if (row < table_.rows.size() && table_.cellsPerRow >= 2 &&
        table_.rows[row].size() > table_.cellsPerRow) {
        return RowUse::Skipped;
    }
    const QString first = Cell(row, choice_.firstColumn);
    const QString second = Cell(row, choice_.secondColumn);
    // Otherwise the row is a pair only when both chosen cells are non-empty and WhyNotText finds
    // nothing against either of them.
    return IsEmptyCell(first) || IsEmptyCell(second) || !import_text::WhyNotText(first).isEmpty() ||
                   !import_text::WhyNotText(second).isEmpty()
               ? RowUse::Skipped
               : RowUse::Pair;
}

bool ImportPreview::CanChooseSeparator() const {
    return static_cast<bool>(table_.readAgain);
}

QChar ImportPreview::Separator() const {
    return table_.separatorChar;
}

void ImportPreview::SetSeparator(QChar separator) {
    // A null separator, the current one, or a table without readAgain leaves everything as it is,
    // and nothing is read again.
    if (!CanChooseSeparator() || separator.isNull() || separator == table_.separatorChar) {
        return;
    }
    const bool keep = choice_.keepMarkup;
    // The new reading replaces the table, so the presets are taken again from it and the columns
    // and language row chosen before are lost; only the separator and the markup choice carry
    // over.
    table_ = table_.readAgain(separator, keep);
    choice_ = PresetTableChoice(table_, knownFirst_, knownSecond_);
    choice_.separator = separator;
    choice_.keepMarkup = keep;
    // Once markup was found it stays found, so a separator that parts the cells differently does
    // not hide the option.
    foundMarkup_ = foundMarkup_ || table_.markupRemoved;
    Plan();
}

void ImportPreview::SetKeepMarkup(bool keep) {
    if (!CanChooseSeparator() || keep == choice_.keepMarkup) {
        return;
    }
    // The markup choice reads again with the current separator and, unlike SetSeparator, keeps the
    // columns and languages chosen.
    table_ = table_.readAgain(table_.separatorChar, keep);
    choice_.keepMarkup = keep;
    Plan();
}

bool ImportPreview::HeaderRow() const {
    return choice_.firstRowNamesLanguages;
}

int ImportPreview::LanguageRow() const {
    return choice_.firstRowNamesLanguages ? choice_.languageRow : -1;
}

int ImportPreview::LanguageRowChoices() const {
    return static_cast<int>(
        std::min(table_.rows.size(), static_cast<std::size_t>(kLanguageRowChoices)));
}

void ImportPreview::SetLanguageRow(int row) {
    // Rows past the choosable ones are ignored; any negative row means none and is stored as row 0
    // with the flag cleared.
    if (row >= LanguageRowChoices()) {
        return;
    }
    choice_.firstRowNamesLanguages = row >= 0;
    choice_.languageRow = std::max(row, 0);
    if (choice_.firstRowNamesLanguages) {
        NamesFromHeaderRow();
    } else {
        // Without a language row the names go back to the known ones given to the constructor,
        // replacing what the learner typed.
        choice_.firstLanguage = knownFirst_;
        choice_.secondLanguage = knownSecond_;
    }
    Plan();
}

int ImportPreview::FirstColumn() const {
    return choice_.firstColumn;
}

int ImportPreview::SecondColumn() const {
    return choice_.secondColumn;
}

void ImportPreview::SetColumns(int first, int second) {
    if (first == choice_.firstColumn && second == choice_.secondColumn) {
        return;
    }
    choice_.firstColumn = first;
    choice_.secondColumn = second;
    // Only with a language row do new columns rename the languages; otherwise typed or known names
    // stay.
    if (choice_.firstRowNamesLanguages) {
        NamesFromHeaderRow();
    }
    Plan();
}

QString ImportPreview::FirstLanguage() const {
    return choice_.firstLanguage;
}

QString ImportPreview::SecondLanguage() const {
    return choice_.secondLanguage;
}

void ImportPreview::SetLanguages(const QString& first, const QString& second) {
    if (first == choice_.firstLanguage && second == choice_.secondLanguage) {
        return;
    }
    // The names change no pair: typing a name in a long table stays quick.
    choice_.firstLanguage = first;
    choice_.secondLanguage = second;
}

void ImportPreview::NamesFromHeaderRow() {
    const QStringList none;
    const auto row = static_cast<std::size_t>(choice_.languageRow);
    // A language row past the table's end reads as a row with no cells, so both names come from
    // empty cells.
    const QStringList& names = row < table_.rows.size() ? table_.rows[row] : none;
    choice_.firstLanguage = ProgramLanguageName(CellAt(names, choice_.firstColumn));
    choice_.secondLanguage = ProgramLanguageName(CellAt(names, choice_.secondColumn));
}

void ImportPreview::Plan() {
    // The error and the plan are cleared first, so a refused choice leaves no pairs from an
    // earlier plan and CanLoad stays false.
    error_.clear();
    plan_ = TablePlan();
    try {
        // Only AppError is caught; its message becomes the summary in place of the counts.
        plan_ = PlanTableImport(path_, table_, choice_);
    } catch (const AppError& error) {
        error_ = error.message();
    }
}

QString ImportPreview::SummaryText() const {
    if (!error_.isEmpty()) {
        return error_;
    }
    const std::size_t pairs = plan_.list.firstWords.size();
    const std::size_t skipped = plan_.skipped.size();
    // Example: 12 pairs and 3 skipped rows of a text table give "12 Paare werden geladen, 3 Zeilen
    // übersprungen."; a KVTML table counts Einträge instead of Zeilen.
    QString text = QStringLiteral("%1, %2.").arg(
        pairs == 0 ? QStringLiteral("Kein Paar wird geladen")
                   : Count(pairs, "1 Paar wird geladen", "%1 Paare werden geladen"),
        table_.entries
            ? (skipped == 0 ? QStringLiteral("kein Eintrag übersprungen")
                            : Count(skipped, "1 Eintrag übersprungen", "%1 Einträge übersprungen"))
        : skipped == 0 ? QStringLiteral("keine Zeile übersprungen")
                       : Count(skipped, "1 Zeile übersprungen", "%1 Zeilen übersprungen"));
    // Blank names do not stop the plan, only the loading; the summary adds the request.
    if (choice_.firstLanguage.trimmed().isEmpty() || choice_.secondLanguage.trimmed().isEmpty()) {
        text += QStringLiteral(" Bitte beide Sprachen benennen.");
    }
    return text;
}

QStringList ImportPreview::SkippedTexts() const {
    QStringList texts;
    // At most kListedSkips (200) rows are listed; e.g. 250 skipped rows give 200 texts and "… und
    // 50 weitere".
    const std::size_t listed = std::min(plan_.skipped.size(), kListedSkips);
    for (std::size_t i = 0; i < listed; ++i) {
        texts << SkippedRowText(plan_.skipped[i]);
    }
    if (plan_.skipped.size() > listed) {
        texts << QStringLiteral("… und %1 weitere")
                     .arg(QLocale().toString(
                         static_cast<qulonglong>(plan_.skipped.size() - listed)));
    }
    return texts;
}

bool ImportPreview::CanLoad() const {
    return error_.isEmpty() && !plan_.list.firstWords.empty() &&
           !choice_.firstLanguage.trimmed().isEmpty() &&
           !choice_.secondLanguage.trimmed().isEmpty();
}
