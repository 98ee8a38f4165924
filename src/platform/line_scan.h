#pragma once
// Walking the lines of a text file's bytes without copying them: a line ends
// at CR LF, at a CR alone or at an LF alone; a line end after the last line
// adds no empty line; the text ends at its first NUL. SplitLines and the
// list readers share these rules through this file.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/eight_bytes.h"

// The length of the text in `data`: up to its first NUL.
inline std::size_t TextLength(const char* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const void* nul = std::memchr(data, '\0', size);
    return nul == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(nul) - data);
}

// The first CR or LF in data[from, size), or size when there is none. Eight
// bytes are tested at a time: the lines of a list are short, and this is
// where reading a large file spends its time.
inline std::size_t NextLineEnd(const char* data, std::size_t from, std::size_t size) {
    using namespace eight_bytes;
    constexpr std::uint64_t kLf = Broadcast('\n');
    constexpr std::uint64_t kCr = Broadcast('\r');
    std::size_t i = from;
    for (; i + 8 <= size; i += 8) {
        const std::uint64_t chunk = Load8(data + i);
        const std::uint64_t ends = EqualBytes(chunk, kLf) | EqualBytes(chunk, kCr);
        if (ends != 0) {
            return i + FirstMarked(ends);
        }
    }
    while (i < size && data[i] != '\r' && data[i] != '\n') {
        ++i;
    }
    return i;
}

// Calls line(begin, length) for each line of the text data[0, size) in order.
// A `line` that returns bool stops the walk by returning false. `size` is the text's length
// (TextLength).
template <typename Line>
void ForEachLine(const char* data, std::size_t size, Line&& line) {
    std::size_t start = 0;
    while (start < size) {
        const std::size_t end = NextLineEnd(data, start, size);
        if constexpr (std::is_same_v<decltype(line(data, end)), bool>) {
            if (!line(data + start, end - start)) {
                break;
            }
        } else {
            line(data + start, end - start);
        }
        if (end == size) {
            break;
        }
        start = end + ((data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ? 2 : 1);
    }
}

// The CRs and LFs in data[from, to) of a text, and its line ends counted
// where each begins: every CR, and every LF that does not follow a CR. The
// loop has no branch, so the compiler can test many bytes at once; a caller
// that does not read a field does not pay for it.
struct LineEndCount {
    std::size_t ends = 0;
    std::size_t crs = 0;
    std::size_t lfs = 0;
};

inline LineEndCount CountLineEnds(const char* data, std::size_t from, std::size_t to) {
    LineEndCount count;
    if (from == 0 && to > 0) {
        count.crs += data[0] == '\r';
        count.lfs += data[0] == '\n';
        count.ends += count.crs + count.lfs;
        from = 1;
    }
    for (std::size_t i = from; i < to; ++i) {
        const char c = data[i];
        count.crs += c == '\r';
        count.lfs += c == '\n';
        count.ends += static_cast<std::size_t>((c == '\r') | ((c == '\n') & (data[i - 1] != '\r')));
    }
    return count;
}

inline std::size_t CountLines(const char* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char last = data[size - 1];
    return CountLineEnds(data, 0, size).ends + (last != '\r' && last != '\n' ? 1 : 0);
}

// The line ends of a text counted once, in steps of a few thousand bytes, so
// that the start of any line is found without walking the lines before it.
class LineMap {
  public:
    // `size` is the text's length (TextLength); the text must outlive the map.
    LineMap(const char* data, std::size_t size);

    std::size_t Lines() const { return lines_; }
    // Every line end of the text is a CR LF.
    bool AllCrLf() const { return allCrLf_; }
    // Where line `line` starts; the text's size for a line beyond the last.
    std::size_t LineStart(std::size_t line) const;

  private:
    static constexpr std::size_t kStep = 4096;
    const char* data_;
    std::size_t size_;
    std::size_t lines_ = 0;
    bool allCrLf_ = true;
    std::vector<std::size_t> endsBefore_;  // line ends before each step
};
