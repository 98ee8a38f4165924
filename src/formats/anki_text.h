#pragma once
// Anki's export of notes as plain text: header lines ("#separator:tab",
// "#html:true", "#tags column:3" ...) before the rows, and fields that may
// hold HTML.

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "formats/table_import.h"

// Whether `line` is one of Anki's header lines.
bool IsAnkiHeaderLine(QStringView line);

// What the header lines said.
class AnkiHeader {
  public:
    // Takes in one header line (IsAnkiHeaderLine) at `lineNumber`.
    void Apply(QStringView line, int lineNumber);
    bool Seen() const { return seen_; }
    // From "#separator:": a name ("tab", "Comma" ...) or the character.
    std::optional<QChar> Separator() const { return separator_; }
    // "#html:true": the fields are HTML.
    bool Html() const { return html_; }

    // The rows as the header says: HTML fields as plain text, the columns of
    // tags, note type, deck and identifier left out. The column names of
    // "#columns:" become the language row when they name two languages;
    // otherwise the file has no language row.
    // Without `plainText` HTML fields stay as written.
    void ApplyToRows(ImportTable& table, QChar separator, bool plainText = true) const;

  private:
    bool seen_ = false;
    bool html_ = false;
    std::optional<QChar> separator_;
    std::vector<int> otherColumns_;  // from 1, as Anki counts
    QString columnNames_;
    int columnNamesLine_ = 0;
};

// A field of HTML as plain text: tags removed, a line break or the border of
// a block a blank, entities decoded, runs of white space one blank.
QString HtmlToPlainText(QStringView html);
