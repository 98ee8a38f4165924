/*
 * Converts between the program's one-byte Windows-1252 text and QString, folds A to Z, parses and
 * prints integers and checks list access. Both conversion directions share one 32-entry table for
 * the bytes 0x80 to 0x9F. Every other byte equals its own code point, so bytes turned into a
 * QString and back come out unchanged.
 */
#include "platform/text.h"

#include <array>
#include <limits>

#include "platform/errors.h"

namespace {

// Unicode code points of the bytes 0x80 to 0x9F. The unassigned ones keep
// their own value so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kCodePointsOf80To9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t ByteToUnicode(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) {
        // The byte 0x85, say, reads entry 5 of the table.
        return kCodePointsOf80To9F[b - 0x80];
    }
    return b;
}

// -1 when the character has no byte.
int UnicodeToByte(char16_t c) {
    // ASCII and 0xA0 to 0xFF are their own byte, so only the remaining characters need the table
    // search.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return c;
    }
    // A linear search over the 32 entries. The unassigned bytes sit in the table as their own code
    // point, so they are found too.
    for (std::size_t i = 0; i < kCodePointsOf80To9F.size(); ++i) {
        if (kCodePointsOf80To9F[i] == c) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

}  // namespace

QString ToQString(const Text& text) {
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* dst = out.data();
    for (unsigned char b : text) {
        *dst++ = QChar(ByteToUnicode(b));
    }
    return out;
}

bool IsCp1252(const QString& s) {
    for (QChar c : s) {
        if (UnicodeToByte(c.unicode()) < 0) {
            return false;
        }
    }
    return true;
}

Text FromQString(const QString& s) {
    // Sized once and written in place: every word of a table read passes here.
    Text out(static_cast<std::size_t>(s.size()), '\0');
    char* dst = out.data();
    for (QChar c : s) {
        // A character beyond the basic plane takes two UTF-16 units, and neither is in the table,
        // so it becomes two question marks.
        const int b = UnicodeToByte(c.unicode());
        *dst++ = static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

Text FoldAtoZ(Text text) {
    for (char& c : text) {
        c = FoldLetter(c);
    }
    return text;
}

bool EqualFoldAtoZ(const Text& a, const Text& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldLetter(a[i]) != FoldLetter(b[i])) {
            return false;
        }
    }
    return true;
}

Text IntToStr(long long value) {
    return std::to_string(value);
}

int StrToInt(const Text& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // An empty text, or a lone sign, has no digits and throws here.
    if (i == text.size()) {
        throw IntegerError(text);
    }
    // The negative limit is one larger. For "-2147483648" the digits reach 2147483648, which
    // passes, and negating it gives INT_MIN; "2147483648" throws.
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            throw IntegerError(text);
        }
        value = value * 10 + (c - '0');
        // Checking after each digit keeps value inside long long, since it never exceeds about ten
        // times the int limit.
        if (value > limit) {
            throw IntegerError(text);
        }
    }
    return static_cast<int>(negative ? -value : value);
}

const Text& At(const TextList& list, std::size_t index) {
    if (index >= list.size()) {
        throw ListIndexError(static_cast<long long>(index));
    }
    return list[index];
}
