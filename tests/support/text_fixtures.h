#pragma once
// Texts for tests: written as Unicode in the test and turned into the
// program's bytes, and shown by QCOMPARE with bytes outside printable ASCII
// as \xNN, so an umlaut that went wrong is visible. Word lists serve as
// columns of test tables.

#include <QMetaType>
#include <QStringList>
#include <QTest>
#include <cstdio>
#include <string>

#include "platform/text.h"

namespace test_text {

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

}  // namespace test_text

inline TextList Texts(const QStringList& list) {
    TextList out;
    for (const QString& s : list) {
        out.push_back(FromQString(s));
    }
    return out;
}

inline QStringList Strings(const TextList& list) {
    QStringList out;
    for (const Text& t : list) {
        out << ToQString(t);
    }
    return out;
}

// "a; b; c" as the values of a row of boxes.
inline QStringList Row(const QString& values) {
    return values.split(QStringLiteral("; "));
}

// stem0, stem1, ...: every word says where it came from.
inline TextList Numbered(const Text& stem, int count) {
    TextList words;
    for (int i = 0; i < count; ++i) {
        words.push_back(stem + std::to_string(i));
    }
    return words;
}

Q_DECLARE_METATYPE(TextList)

namespace QTest {
template <>
inline char* toString(const Text& text) {
    return qstrdup(test_text::Quoted(text).c_str());
}
template <>
inline char* toString(const TextList& list) {
    return qstrdup(test_text::Listed(list).c_str());
}
}  // namespace QTest
