#pragma once
// Rows of a table as text (CSV, TSV, a spreadsheet's text, Anki's text
// export). Cells are parted by a tab, a semicolon or a comma, found from the
// first row unless a "sep=;" line or Anki's "#separator:" names it, and may
// be quoted as RFC 4180 has it. UTF-8 with or without a byte-order mark,
// UTF-16 with one, otherwise Windows-1252.

#include <QString>
#include <string>
#include <string_view>

#include "formats/table_import.h"

// The separator of the first row, '\0' when it has none: a tab before a
// semicolon before a comma, each counted outside quotes only.
char SeparatorOfFirstRow(std::string_view bytes);

// Whether the first line makes the file a table: a separator in it, a
// "sep=" line or one of Anki's header lines.
bool LooksLikeTable(std::string_view bytes);

// The cells of every row, after the lines that only describe the file
// ("sep=;", Anki's header lines, KWordQuiz's title and author). The cells
// are parted by `chosenSeparator` unless it is null; then by the character
// those lines name, else by the one the rows agree on (SniffSeparators).
// Anki's sounds, cloze deletions and HTML fields are taken out where its
// header lines say so, and with `ankiName` (a .txt file, as Anki names its
// exports) where the fields look like them; with `keepMarkup` never. A
// word of a list the program wrote (.csv, .tsv) stays as written.
ImportTable ReadDelimitedTable(const std::string& bytes, QChar chosenSeparator = QChar(),
                               bool keepMarkup = false, bool ankiName = false);

// The rows as written: UTF-8 with a byte-order mark, cells parted by
// `separator`, quoted where they hold it, a quote or a line break, CR LF
// after every row; the first row names the languages, unless both names are
// empty, its cells always quoted: read back, they are the names again
// whatever they say.
std::string DelimitedBytes(char separator, const Text& firstLanguage, const Text& secondLanguage,
                           const TextList& firstWords, const TextList& secondWords);
