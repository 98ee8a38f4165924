#pragma once
// Rows between the editor and a spreadsheet, through the clipboard: copied
// as tab-separated text with the two languages as columns, pasted from
// tab- or semicolon-separated text, quoted cells as spreadsheets write them.

#include <QString>
#include <cstddef>
#include <vector>

#include "edit/edited_list.h"

struct PastedRows {
    std::vector<EditedPair> pairs;
    bool headerSkipped = false;
    // The header named the languages the other way round, so the columns
    // were taken the other way round too.
    bool swapped = false;
};

// The pairs in `text`: one row a line, cells parted by tabs when the first
// line has one, else by semicolons. A first row naming the list's two
// languages (A to Z regardless of case), or naming a column of repeat
// counts ("Wiederholungen", "Anzahl", "Count" ...), is a header and is
// skipped; the repeat count is a whole number 0 to 999 in that column, "3"
// without one or where it holds anything else.
// Rows of blanks only are passed over; a line break inside a quoted cell becomes a
// blank. Throws a German refusal, and nothing is taken, for a character
// the list cannot hold.
PastedRows ParsePastedRows(const QString& text, const Text& firstLanguage,
                           const Text& secondLanguage);

// The rows (in the order given) under a header naming the two languages,
// cells parted by tabs, a line end after each row; a cell holding a tab, a
// quote or a line end is quoted.
QString CopiedRowsText(const EditedList& list, const std::vector<std::size_t>& rows);

// Pasted pairs that were copied or cut in the same window (`copied`, each
// with the row of the list as opened it came from) take back that origin
// and their repeat count where no row of `list` holds the origin now: a
// pair cut and pasted back keeps what another program's file held beside
// its words (its row's other columns, its entry's lessons and grades).
// Matched by both words; each origin is taken once.
void TakeBackOrigins(std::vector<EditedPair>& pasted, const std::vector<EditedPair>& copied,
                     const EditedList& list);

// The reason a character typed or pasted cannot go into a list, or an
// empty text when it can.
QString RefusalOfCharacter(QChar c);
