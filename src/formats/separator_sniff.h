#pragma once
// Which character parts the cells of a table as text, found as spreadsheets
// find it: the one under which the rows agree on their number of cells, not
// the first row's; and what becomes of a row with more cells than the rest.

#include <QChar>
#include <QStringList>
#include <QStringView>
#include <vector>

struct TableSeparators {
    QChar cell;  // null: no character gives two cells
    QChar row;   // ends a row besides the line breaks; null for none
};

// Tries a tab, a semicolon, a comma and a vertical bar between cells with
// rows on lines of their own, then a tab and a comma between cells with a
// semicolon after each row (as Quizlet may export). Takes the one under
// which the most of the first rows have the same number of cells, two or
// more; a tie goes to the earlier.
TableSeparators SniffSeparators(QStringView text);

// The number of cells most rows have, 0 for a table without rows. Where that
// is two, a row with more cells has its cells from the second on joined by
// `separator` back into the second: a meaning with a comma in it, written
// unquoted. A longer row's empty cells at its end are dropped either way.
int FitLongRows(std::vector<QStringList>& rows, QChar separator);
