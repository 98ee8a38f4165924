#pragma once
// A list file converted into another format from the command line.

#include <QString>
#include <vector>

#include "formats/table_import.h"
#include "platform/text_type.h"

// Reads `source` in whatever format it holds and writes it to `target` in the
// format its name ends in; nothing is written on an error. A table without a
// language row gets "Erste Sprache" and "Zweite Sprache". Never writes onto
// `source` itself, under whatever name or link; an existing `target` only
// with `overwrite`. Throws the German errors of reading and writing, and one
// for a target name of no known format. The rows of a table that gave no
// pair come back. A table as text has its cells parted by `separator`
// unless that is null.
std::vector<SkippedRow> ConvertListFile(const QString& source, const QString& target,
                                        const Text& timeStamp, bool overwrite,
                                        QChar separator = QChar());
