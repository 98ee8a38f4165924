#pragma once
// List files: the current format (time stamp, two language names, the first
// words, the second words, one repeat count per pair) and the old format (two
// names, then the pairs line by line), which is still read but never written.

#include <QString>

#include "platform/text.h"

// Only the path tells the formats apart: the old format exactly when the sixth
// character from the end is a full stop (".pauko", but not ".pauko1").
bool IsOldFormatPath(const QString& path);

// Reads a list file and appends its words and repeat counts behind what the
// lists already hold; the names are replaced. The old format gives one "3" per
// entry of `firstWords` as it stands afterwards, older entries included.
// Throws the file-open error, or the list-index error for a file too short for
// its header; whatever was taken before the missing line stays.
void ReadListFile(const QString& path, Text& firstLanguage, Text& secondLanguage,
                  TextList& firstWords, TextList& secondWords, TextList& repeatCounts);

// Writes a list in the current format, one "3" per pair, replacing any file at
// the path. Throws the file-create error.
void WriteListFile(const QString& path, const Text& timeStamp, const Text& firstLanguage,
                   const Text& secondLanguage, const TextList& firstWords,
                   const TextList& secondWords);

// The two word blocks of a current-format list of N lines: with
// n = (N - 3) div 3, appends lines 3 .. n+2 to `firstBlock` and
// n+3 .. 2n+2 to `secondBlock`. Fewer than six lines give nothing.
void AppendWordBlocks(const TextList& lines, TextList& firstBlock, TextList& secondBlock);

// The same straight from the current-format file at `path`, without holding
// its lines: `header` receives the file's lines 0 to 2, as many as it has.
// Throws the file-open error.
void ReadWordBlocks(const QString& path, TextList& header, TextList& firstBlock,
                    TextList& secondBlock);
