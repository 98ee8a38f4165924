#pragma once
// A table of another program (a spreadsheet's CSV, TSV or text, Anki's text
// export, a sheet of LibreOffice or Excel) turned into pairs: which row names
// the languages, which two columns hold the words, and every row that gives
// no pair, with its reason. The import window shows and changes these
// choices; without a window the presets decide.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

#include "formats/imported_list.h"

// A cell of a sheet whose formula gives an error: its row (from 0), its
// columns (from 0, `columns` side by side) and what it shows ("#WERT!").
struct TableCellError {
    std::size_t row = 0;
    int column = 0;
    int columns = 1;
    QString shown;
};

// The cells of a file as its reader found them.
struct ImportTable {
    std::vector<QStringList> rows;
    // The line of the file each row starts on, from 1; empty when row i is
    // line i + 1 (a sheet's rows).
    std::vector<int> lineNumbers;
    // How the cells were parted: "Semikolon", "Tabulator", "Komma", ...;
    // empty for a sheet or a file of one column.
    QString separator;
    // The character itself; null for a sheet or a file of one column.
    QChar separatorChar;
    // The number of cells most rows have; a row with more filled cells is
    // skipped, unless it names the languages. 0 where rows are taken as they
    // are (a sheet, Anki).
    int cellsPerRow = 0;
    // Anki's sounds, cloze deletions or HTML were taken out of the cells.
    bool markupRemoved = false;
    // "UTF-8", "Windows-1252", "UTF-16"; empty for a sheet.
    QString encoding;
    // How many lines before the rows only describe the file (a "sep=" line,
    // Anki's header lines): with the separator, what writing a text table
    // back in its own dialect needs.
    int headerLines = 0;
    // A sheet's cells showing an error, in the order of their rows; a row
    // with one in a chosen column gives no pair.
    std::vector<TableCellError> cellErrors;
    // The name of the sheet read, the first of its file; empty for text.
    QString sheetName;
    // The rows are a KVTML document's entries, numbered as such from 1
    // (lineNumbers), below the row of its languages.
    bool entries = false;
    // The file names more languages than two: the learner chooses which
    // two, also for a file named at start.
    bool chooseLanguages = false;
    // Known from the file (Anki's header lines say there is no language row,
    // a KWordQuiz export has none); otherwise it is guessed.
    std::optional<bool> firstRowNamesLanguages;

    // Reads the same text again with its cells parted by another character;
    // empty for a sheet. Valid while the bytes it was read from live.
    std::function<ImportTable(QChar separator, bool keepMarkup)> readAgain;

    // The line of row `index` (from 0) as the file counts it.
    int LineOf(std::size_t index) const {
        return index < lineNumbers.size() ? lineNumbers[index] : static_cast<int>(index) + 1;
    }
};

// Which cells become the list.
struct TableChoice {
    // A row names the languages: `languageRow` below (from 0).
    bool firstRowNamesLanguages = false;
    int firstColumn = 0;  // from 0
    int secondColumn = 1;
    QString firstLanguage;
    QString secondLanguage;
    // The character parting a text's cells; null for the one it was read with.
    QChar separator;
    // Anki's HTML, sounds and cloze deletions left in the words.
    bool keepMarkup = false;
    // The row naming the languages, one of the first kLanguageRowChoices
    // rows; rows above it, a title say, are passed over.
    int languageRow = 0;
};

// How many of the first rows may name the languages.
inline constexpr int kLanguageRowChoices = 5;

// A row that gives no pair.
struct SkippedRow {
    int row = 0;  // the file's line, from 1
    QString reason;
    bool entry = false;  // `row` numbers a KVTML entry, not a line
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
// first two columns holding anything. Below rows of one cell each (a
// title), a row of the first few names the languages just so. The languages come from the first
// row, without one from `loadedFirst` and `loadedSecond` (empty when nothing
// is loaded).
TableChoice PresetTableChoice(const ImportTable& table, const QString& loadedFirst,
                              const QString& loadedSecond);

// The pairs of `table` under `choice`: rows above the row of language names
// are passed over, each listed; a row with both chosen cells filled is
// a pair, a row holding anything else is skipped with its reason; an empty
// row is no row, and so is a row with a word Windows-1252 cannot hold or
// holding a line break. Throws the German refusals naming `path`: a table
// without two columns, the same column chosen twice, a language name the
// program cannot hold.
TablePlan PlanTableImport(const QString& path, const ImportTable& table, const TableChoice& choice);

// Throws the refusal of a file whose rows were all skipped, listing them;
// a table of no rows but the language row is an empty list and passes.
void RefuseTableWithoutPairs(const QString& path, const TablePlan& plan);

// Why a KVTML entry gives no pair when it lacks the word of a language, or
// of both: "Das Wort der Sprache "Englisch" fehlt.".
QString MissingEntryWordReason(const QString& firstLanguage, const QString& secondLanguage,
                               bool firstMissing, bool secondMissing);

// A row's reason and line as one line of text, for standard error and the
// import window: "Zeile 3: Die zweite Spalte ist leer.", "Eintrag 7: ...".
QString SkippedRowText(const SkippedRow& skipped);

// The rows passed over, one line each, indented by two blanks; after
// `shown` rows one line says how many more there are.
QString SkippedRowLines(const std::vector<SkippedRow>& skipped, std::size_t shown);

// The message after a file was loaded without some of its rows.
QString SkippedRowsMessage(const QString& path, const std::vector<SkippedRow>& skipped);
