#pragma once
// A large KVTML file's entries read in pieces on all cores at once.

#include <QString>
#include <optional>
#include <string_view>

#include "formats/list_formats.h"

// The pairs and languages of a large file read by several readers at once,
// each parsing pieces of its entries as documents of their own under an
// <entries> root; the raw bytes only show where to cut, at the end of an
// </entry> tag. Nothing where the file is small, or where one pass might read
// it differently or would refuse it: then the one pass reads it, and its
// words and refusals count. Throws only what the memory refuses.
std::optional<ImportedList> ReadKvtmlInPieces(const QString& path, std::string_view bytes);
