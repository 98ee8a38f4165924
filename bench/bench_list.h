#pragma once
// The list the benchmarks read, search, merge and print from: long German
// words (with "ß", a byte above 0x7F) and short English ones, each with its
// number, so every pair is different.

#include <QString>
#include <string>

#include "lists/list_file.h"

// The pairs of the list: `first` and `second` get `pairs` words each.
inline void BenchWords(int pairs, TextList& first, TextList& second) {
    first.reserve(static_cast<std::size_t>(pairs));
    second.reserve(static_cast<std::size_t>(pairs));
    for (int i = 0; i < pairs; ++i) {
        const std::string number = std::to_string(i);
        first.push_back(
            "Stra\xDF"
            "enbahnhaltestelle " +
            number);
        second.push_back("tram stop " + number);
    }
}

inline void WriteBenchList(const QString& path, int pairs) {
    TextList first;
    TextList second;
    BenchWords(pairs, first, second);
    WriteListFile(path, "12:00:00", "Deutsch", "Englisch", first, second);
}
