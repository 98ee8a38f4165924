#pragma once
// What the window "Tabelle importieren" shows of a table and the learner's
// choices, kept apart from the window so it is tested without a display:
// the first rows as they will be read, what each of them becomes, the
// pairs to be loaded and the rows skipped with their reasons, and whether
// the choice can be loaded (both languages named).

#include <QString>
#include <QStringList>
#include <cstddef>

#include "formats/table_import.h"

class ImportPreview {
  public:
    // Rows shown at the top of the window.
    static constexpr std::size_t kShownRows = 12;

    // The preview keeps its own copy of `table`; `path` names its file in a refusal
    // of the choice. `preset` is the choice the window
    // starts with; `knownFirst` and `knownSecond` name the languages when the
    // learner unticks the row of language names (those of the words already
    // loaded, or empty).
    ImportPreview(const QString& path, const ImportTable& table, const TableChoice& preset,
                  const QString& knownFirst, const QString& knownSecond);

    // "Trennzeichen: Semikolon, Zeichensatz: UTF-8" and the like.
    QString SourceText() const;
    int ColumnCount() const;
    // "Spalte 2"; a KVTML document's column is its language's name.
    QString ColumnLabel(int column) const;
    // The first rows of the table, at most kShownRows.
    std::size_t ShownRows() const;
    // The row's number in the file, counted from 1; a KVTML document's
    // entry as "Eintrag 3".
    QString RowLabel(std::size_t row) const;
    QString Cell(std::size_t row, int column) const;
    enum class RowUse { Languages, Pair, Skipped };
    RowUse UseOfRow(std::size_t row) const;

    // A table as text can be read again with another separator; a sheet
    // cannot.
    bool CanChooseSeparator() const;
    // A KVTML document names its languages itself: no row is chosen for
    // them, only which two of its languages.
    bool CanChooseLanguageRow() const { return !table_.entries; }
    QChar Separator() const;
    // The cells parted anew, and the presets taken again for them.
    void SetSeparator(QChar separator);
    // Whether Anki's markup was found in the cells, to be kept or removed.
    bool FoundMarkup() const { return foundMarkup_; }
    bool KeepsMarkup() const { return choice_.keepMarkup; }
    void SetKeepMarkup(bool keep);

    // Whether a row names the languages.
    bool HeaderRow() const;
    // The row (from 0) naming the languages, -1 for none.
    int LanguageRow() const;
    // How many of the first rows may be chosen to name the languages.
    int LanguageRowChoices() const;
    // A row chosen, the names come from its chosen cells and the rows above
    // it are passed over; none (-1), they are the known languages again.
    void SetLanguageRow(int row);
    int FirstColumn() const;
    int SecondColumn() const;
    // Ticked, the names follow the columns' cells of the first row.
    void SetColumns(int first, int second);
    QString FirstLanguage() const;
    QString SecondLanguage() const;
    void SetLanguages(const QString& first, const QString& second);

    // "12 Paare werden geladen, 3 Zeilen übersprungen.", what is missing, or
    // why the choice cannot be loaded (the same column twice, a word the
    // program cannot hold).
    QString SummaryText() const;
    // "Zeile 5: …", one for each skipped row.
    QStringList SkippedTexts() const;
    bool CanLoad() const;
    const TableChoice& Choice() const { return choice_; }

  private:
    void Plan();
    void NamesFromHeaderRow();

    QString path_;
    ImportTable table_;
    TableChoice choice_;
    QString knownFirst_;
    QString knownSecond_;
    TablePlan plan_;
    QString error_;  // the refusal of the choice, if any
    bool foundMarkup_ = false;
};
