#pragma once
// A KVTML document of more than two languages (Parley keeps any number side
// by side) read as a table, so the learner chooses which two become the
// list: the first row names every language, each entry is a row with its
// word in each, counted as the entry it is. An entry missing a word of the
// two chosen is listed with its number and reason, as a table's row is.

#include <QString>
#include <optional>
#include <string>

#include "formats/table_import.h"

// The table of `bytes`, a KVTML document, when it names more than two
// languages before its entries; none for one of two (read by ReadKvtml as
// it is) and for a document broken before its end (whose refusal ReadKvtml
// words).
std::optional<ImportTable> ReadKvtmlTable(const std::string& bytes);
