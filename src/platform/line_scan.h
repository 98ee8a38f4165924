#pragma once
// Walking the lines of a text file's bytes without copying them: a line ends
// at CR LF, at a CR alone or at an LF alone; a line end after the last line
// adds no empty line; the text ends at its first NUL. SplitLines and the
// list readers share these rules through this file.

#include <cstddef>
#include <cstring>

// The length of the text in `data`: up to its first NUL.
inline std::size_t TextLength(const char* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const void* nul = std::memchr(data, '\0', size);
    return nul == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(nul) - data);
}

// Calls line(begin, length) for each line of the text data[0, size) in order,
// and returns the number of lines. `size` is the text's length (TextLength).
template <typename Line>
std::size_t ForEachLine(const char* data, std::size_t size, Line&& line) {
    std::size_t count = 0;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < size) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            line(data + start, i - start);
            ++count;
            i += (c == '\r' && i + 1 < size && data[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < size) {
        line(data + start, size - start);
        ++count;
    }
    return count;
}

inline std::size_t CountLines(const char* data, std::size_t size) {
    return ForEachLine(data, size, [](const char*, std::size_t) {});
}
