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

// The number of cells most rows of two or more have, 0 for none. A row
// whose cells from the third on each start with a blank has them joined by
// `separator` back into the second (a meaning with commas, written unquoted:
// "beautiful, nice") where that makes more rows agree on two cells. A longer
// row's empty cells at its end are dropped.
int FitLongRows(std::vector<QStringList>& rows, QChar separator);
