#include "testsheet/sheet_list.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "lists/list_file.h"
#include "platform/errors.h"
#include "platform/text_file.h"

namespace {

std::string_view BeforeNul(std::string_view bytes) {
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size())) {
        return bytes.substr(0,
                            static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
    }
    return bytes;
}

// Where the first CR or LF among the eight bytes at `p` stands, 8 when none
// does. A byte of x ^ c is zero exactly where x holds c, and
// (v - 0x01..) & ~v & 0x80.. marks zero bytes; the lowest mark is exact.
int FirstLineEnd(const char* p) {
    // Read little-endian, so the first byte is the lowest on every machine.
    const std::uint64_t x = qFromLittleEndian<quint64>(p);
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    const std::uint64_t cr = x ^ (kOnes * '\r');
    const std::uint64_t lf = x ^ (kOnes * '\n');
    const std::uint64_t marks = (((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHighs;
    if (marks == 0) {
        return 8;
    }
    return __builtin_ctzll(marks) / 8;
}

}  // namespace

std::size_t LineCount(std::string_view bytes) {
    bytes = BeforeNul(bytes);
    if (bytes.empty()) {
        return 0;
    }
    // Every CR and every LF ends a line, except the LF of a CR LF. Counted
    // in runs of 255 bytes with byte-sized sums, which the compiler turns
    // into vector code.
    std::size_t ends = 0;
    const std::size_t size = bytes.size();
    const char* const data = bytes.data();
    for (std::size_t at = 0; at < size; at += 255) {
        const std::size_t stop = std::min(size, at + 255);
        unsigned char run = 0;
        for (std::size_t i = at; i < stop; ++i) {
            run += static_cast<unsigned char>((data[i] == '\r') | (data[i] == '\n'));
        }
        unsigned char pairs = 0;
        const std::size_t pairStop = std::min(stop, size - 1);
        for (std::size_t i = at; i < pairStop; ++i) {
            pairs += static_cast<unsigned char>((data[i] == '\r') & (data[i + 1] == '\n'));
        }
        ends += run;
        ends -= pairs;
    }
    const char last = bytes[size - 1];
    const bool open = last != '\r' && last != '\n';
    return ends + (open ? 1 : 0);
}

std::vector<std::string_view> LineViews(std::string_view bytes, std::size_t limit) {
    bytes = BeforeNul(bytes);
    std::vector<std::string_view> lines;
    // Room for lines of about eight bytes, so the list rarely has to grow;
    // pages never touched cost nothing.
    lines.reserve(std::min(limit, bytes.size() / 8));
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    const char* start = p;
    // Eight bytes at a time: up to the first CR or LF among them, or past
    // all eight; the last few bytes one by one.
    while (p < end && lines.size() < limit) {
        if (end - p >= 8) {
            const int skip = FirstLineEnd(p);
            p += skip;
            if (skip == 8) {
                continue;
            }
        } else if (*p != '\r' && *p != '\n') {
            ++p;
            continue;
        }
        const char c = *p;
        lines.emplace_back(start, static_cast<std::size_t>(p - start));
        p += (c == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
        start = p;
    }
    if (start < end && lines.size() < limit) {
        lines.emplace_back(start, static_cast<std::size_t>(end - start));
    }
    return lines;
}

namespace {

const std::string_view& LineAt(const std::vector<std::string_view>& lines, std::size_t index) {
    if (index >= lines.size()) {
        throw ListIndexError(static_cast<long long>(index));
    }
    return lines[index];
}

}  // namespace

SheetList::SheetList(const QString& path) : bytes_(ReadFileBytes(path)) {
    if (IsOldFormatPath(path)) {
        const std::vector<std::string_view> lines = LineViews(bytes_);
        firstLanguage = Text(LineAt(lines, 0));
        secondLanguage = Text(LineAt(lines, 1));
        firstWords.reserve((lines.size() - 1) / 2);
        for (std::size_t i = 2; i < lines.size(); i += 2) {
            firstWords.push_back(lines[i]);
        }
        return;
    }
    // No line says how long the blocks are: the line count decides, and only
    // the lines up to the end of the first block are taken apart.
    const std::size_t count = LineCount(bytes_);
    const std::size_t n = count < 3 ? 0 : (count - 3) / 3;
    const std::vector<std::string_view> lines = LineViews(bytes_, 3 + n);
    LineAt(lines, 0);
    firstLanguage = Text(LineAt(lines, 1));
    secondLanguage = Text(LineAt(lines, 2));
    firstWords.assign(lines.begin() + 3, lines.end());
}
