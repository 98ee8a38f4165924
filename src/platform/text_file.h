#pragma once
// Text files as lists of lines: read whole, split at CR LF, CR or LF, cut at
// the first NUL; written with CR LF after every line, atomically.

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

// Splits raw bytes into lines. A line end after the last line adds no empty
// line; an empty buffer has no lines.
TextList SplitLines(const char* data, std::size_t size);

// The whole content of a regular file, no more bytes than it had when it was
// opened. Throws "Datei %s kann nicht geöffnet werden. %s" when the file cannot
// be read, is no regular file (a FIFO, a device) or does not fit in memory.
std::string ReadFileBytes(const QString& path);

// Throws "Datei %s kann nicht geöffnet werden. %s" when the file cannot be read.
TextList ReadTextFile(const QString& path);

// Replaces the file as a whole: the bytes go to a temporary file beside it,
// every write is checked and the data synced before the rename, so a crash or
// a full disk leaves the old file or the new one, never half of one. Throws
// "Datei "%s" kann nicht erstellt werden. %s" on failure, also for a line that
// holds CR, LF or NUL (it would shift or cut the file on reading).
void WriteTextFile(const QString& path, const TextList& lines);
// The lines with CR LF after each, as a text file holds them. Throws the
// create error for `path` when a line holds CR, LF or NUL: a line break
// inside a line would shift every later line of the file by one, and a NUL
// would end the file there on reading.
std::string CrLfBytes(const QString& path, const TextList& lines);
// The same for bytes of any kind (a picture, say).
void WriteFileBytes(const QString& path, const std::string& bytes);
// The same for bytes given in pieces, written one after the other, so a
// large file made of parts need not be joined in memory first.
void WriteFilePieces(const QString& path, const std::vector<std::string_view>& pieces);

// A file, not a folder, is at the path.
bool FileExists(const QString& path);
// Anything at all is at the path.
bool PathExists(const QString& path);
bool FolderExists(const QString& path);
// Creates the last level of a folder; a failure is not reported.
void CreateFolder(const QString& path);
// Returns false when the file was there and could not be removed.
bool DeleteFile(const QString& path);
