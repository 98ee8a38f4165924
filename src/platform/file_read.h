#pragma once
// Reading files: whole, and as lists of lines split at CR LF, CR or LF, cut
// at the first NUL.

#include <QString>
#include <cstddef>
#include <string>

#include "platform/text_type.h"

// Splits raw bytes into lines. A line end after the last line adds no empty
// line; an empty buffer has no lines.
TextList SplitLines(const char* data, std::size_t size);

// The whole content of a regular file, no more bytes than it had when it was
// opened. Throws "Datei %s kann nicht geöffnet werden. %s" when the file cannot
// be read, is no regular file (a FIFO, a device) or does not fit in memory.
std::string ReadFileBytes(const QString& path);

// Throws "Datei %s kann nicht geöffnet werden. %s" when the file cannot be read.
TextList ReadTextFile(const QString& path);
