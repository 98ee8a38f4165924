#pragma once
// A table of another program (a spreadsheet's CSV, TSV or text, Anki's text
// export, a sheet of LibreOffice or Excel) turned into pairs: which row names
// the languages, which two columns hold the words, and every row that gives
// no pair, with its reason. The import window shows and changes these
// choices; without a window the presets decide.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

#include "formats/imported_list.h"

// The cells of a file as its reader found them.
struct ImportTable {
    std::vector<QStringList> rows;
    // The line of the file each row starts on, from 1; empty when row i is
    // line i + 1 (a sheet's rows).
    std::vector<int> lineNumbers;
    // How the cells were parted: "Semikolon", "Tabulator", "Komma", ...;
    // empty for a sheet or a file of one column.
    QString separator;
    // "UTF-8", "Windows-1252", "UTF-16"; empty for a sheet.
    QString encoding;
    // The separator itself ('\0' for none) and how many lines before the
    // rows only describe the file (a "sep=" line, Anki's header lines): what
    // writing a text table back in its own dialect needs.
    QChar separatorChar;
    int headerLines = 0;
    // The name of the sheet read, the first of its file; empty for text.
    QString sheetName;
    // Known from the file (Anki's header lines say there is no language row,
    // a KWordQuiz export has none); otherwise it is guessed.
    std::optional<bool> firstRowNamesLanguages;

    // The line of row `index` (from 0) as the file counts it.
    int LineOf(std::size_t index) const {
        return index < lineNumbers.size() ? lineNumbers[index] : static_cast<int>(index) + 1;
    }
};

// Which cells become the list.
struct TableChoice {
    bool firstRowNamesLanguages = false;
    int firstColumn = 0;  // from 0
    int secondColumn = 1;
    QString firstLanguage;
    QString secondLanguage;
};

// A row that gives no pair.
struct SkippedRow {
    int row = 0;  // the file's line, from 1
    QString reason;
};

struct TablePlan {
    ImportedList list;
    std::vector<SkippedRow> skipped;
};

// Language names the program knows, in German or English ("Deutsch",
// "German", "Französisch", "French" ...), and language codes ("de",
// "en-US", "pt_BR"), in any letter case.
bool IsLanguageName(QStringView cell);

// The choice taken when nobody is asked. The first row names the languages
// when the file says so, or when two of its cells are language names (or
// are the languages loaded); the columns are those two cells, otherwise the
// first two columns holding anything. The languages come from the first
// row, without one from `loadedFirst` and `loadedSecond` (empty when nothing
// is loaded).
TableChoice PresetTableChoice(const ImportTable& table, const QString& loadedFirst,
                              const QString& loadedSecond);

// The pairs of `table` under `choice`: a row with both chosen cells filled is
// a pair, a row holding anything else is skipped with its reason; an empty
// row is no row. Throws the German refusals naming `path`: a table without
// two columns, the same column chosen twice, a chosen cell or language name
// Windows-1252 cannot hold or holding a line break.
TablePlan PlanTableImport(const QString& path, const ImportTable& table, const TableChoice& choice);

// A row's reason and line as one line of text, for standard error and the
// import window: "Zeile 3: Die zweite Spalte ist leer."
QString SkippedRowText(const SkippedRow& skipped);

// The rows passed over, one line each, indented by two blanks; after
// `shown` rows one line says how many more there are.
QString SkippedRowLines(const std::vector<SkippedRow>& skipped, std::size_t shown);

// The message after a file was loaded without some of its rows.
QString SkippedRowsMessage(const QString& path, const std::vector<SkippedRow>& skipped);
