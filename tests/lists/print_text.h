#pragma once
// Lets QCOMPARE show Text and TextList when they differ: bytes outside
// printable ASCII as \xNN, so an umlaut that went wrong is visible.

#include <QTest>
#include <cstdio>

#include "platform/text.h"

namespace lists_test {

inline std::string Quoted(const Text& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\' && c != '"') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out + "\"";
}

inline std::string Listed(const TextList& list) {
    std::string out = "{";
    for (std::size_t i = 0; i < list.size(); ++i) {
        out += (i == 0 ? "" : ", ") + Quoted(list[i]);
    }
    return out + "}";
}

}  // namespace lists_test

namespace QTest {
template <>
inline char* toString(const Text& text) {
    return qstrdup(lists_test::Quoted(text).c_str());
}
template <>
inline char* toString(const TextList& list) {
    return qstrdup(lists_test::Listed(list).c_str());
}
}  // namespace QTest
