#pragma once
// A file read as a second list is: the languages Deutsch and Englisch
// loaded, the pairs it gives and the rows it skips, or its refusal.

#include <QString>
#include <QStringList>
#include <vector>

#include "error_of.h"
#include "formats/table_import.h"
#include "lists/list_file.h"
#include "text_fixtures.h"

struct ReadWithSkips {
    QStringList pairs;    // "first|second" each
    QStringList skipped;  // "Zeile 3: ..." each
    QString error;
};

inline ReadWithSkips ReadAfterAList(const QString& path) {
    Text first = "Deutsch";
    Text second = "Englisch";
    TextList firstWords;
    TextList secondWords;
    CountList counts;
    std::vector<SkippedRow> skippedRows;
    ReadWithSkips read;
    read.error = ErrorOf(
        [&] { ReadListFile(path, first, second, firstWords, secondWords, counts, &skippedRows); });
    for (std::size_t i = 0; i < firstWords.size() && i < secondWords.size(); ++i) {
        read.pairs << ToQString(firstWords[i]) + "|" + ToQString(secondWords[i]);
    }
    for (const SkippedRow& row : skippedRows) {
        read.skipped << SkippedRowText(row);
    }
    return read;
}
