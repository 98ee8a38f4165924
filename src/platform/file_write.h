#pragma once
// Writing files atomically and checked: text files with CR LF after every
// line, and bytes of any kind.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_type.h"

// Replaces the file as a whole: the bytes go to a temporary file beside it,
// every write is checked and the data synced before the rename, so a crash or
// a full disk leaves the old file or the new one, never half of one. Throws
// "Datei "%s" kann nicht erstellt werden. %s" on failure, also for a line that
// holds CR, LF or NUL (it would shift or cut the file on reading).
void WriteTextFile(const QString& path, const TextList& lines);
// The same for bytes of any kind (a picture, say).
void WriteFileBytes(const QString& path, const std::string& bytes);
// The same for bytes given in pieces, written one after the other, so a
// large file made of parts need not be joined in memory first.
void WriteFilePieces(const QString& path, const std::vector<std::string_view>& pieces);
// The lines with CR LF after each, as a text file holds them. Throws the
// create error for `path` when a line holds CR, LF or NUL: a line break
// inside a line would shift every later line of the file by one, and a NUL
// would end the file there on reading.
std::string CrLfBytes(const QString& path, const TextList& lines);
// One such line appended to `bytes`, with the same refusal.
void AppendCrLfLine(const QString& path, std::string_view line, std::string& bytes);
