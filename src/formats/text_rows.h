#pragma once
// The rows of a table as text, cell by cell: cells parted by one character,
// rows by line breaks (and by a second character where a file parts its rows
// so), quoted as RFC 4180 has it; a quoted cell may span lines.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

class TextRows {
  public:
    // `rowEnd` ends a row besides the line breaks; none when it is null.
    explicit TextRows(QStringView text, QChar rowEnd = QChar()) : text_(text), rowEnd_(rowEnd) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    QStringView Rest() const { return text_.mid(pos_); }
    // The line the next row starts on, from 1.
    int Line() const { return line_; }

    // The next line as it stands, not taken.
    QStringView PeekLine() const;
    void SkipLine();

    // The cells of the next row; `separator` null gives one cell.
    QStringList NextRow(QChar separator);

  private:
    bool AtRowEnd(qsizetype at) const;
    void SkipRowEnd();
    QString NextCell(QChar separator);

    QStringView text_;
    QChar rowEnd_;
    qsizetype pos_ = 0;
    int line_ = 1;
};
