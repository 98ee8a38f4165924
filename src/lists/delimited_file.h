#pragma once
// Rows of a spreadsheet as text (CSV, TSV): the first row names the two
// languages, every further row with two non-empty cells is a pair. Cells are
// parted by a tab, a semicolon or a comma, found from the first row, and may
// be quoted as RFC 4180 has it. UTF-8 with or without a byte-order mark,
// UTF-16 with one, otherwise Windows-1252.

#include <QString>
#include <string>
#include <string_view>

#include "lists/list_formats.h"

// The separator of the first row, '\0' when it has none: a tab before a
// semicolon before a comma, each counted outside quotes only.
char SeparatorOfFirstRow(std::string_view bytes);

// Throws the German refusals of import_text.
ImportedList ReadDelimited(const QString& path, const std::string& bytes);

// The rows as written: UTF-8 with a byte-order mark, cells parted by
// `separator`, quoted where they hold it, a quote or a line break, CR LF
// after every row; the first row names the languages.
std::string DelimitedBytes(char separator, const Text& firstLanguage, const Text& secondLanguage,
                           const TextList& firstWords, const TextList& secondWords);
