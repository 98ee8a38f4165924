#pragma once
// A file read as a second list is: the languages Deutsch and Englisch
// loaded, the pairs it gives and the rows it skips, or its refusal.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTest>
#include <vector>

#include "error_of.h"
#include "formats/table_import.h"
#include "lists/list_file.h"
#include "temp_data_folder.h"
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

// The check of a table of files: the row's `bytes` saved as `name`, read
// after a list, give its `pairs` and `skipped` rows, or a refusal holding
// its `error`.
inline void CompareReadAfterAList() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, pairs);
    QFETCH(QStringList, skipped);
    QFETCH(QString, error);
    TempDataFolder folder;
    const QString path = folder.path(name);
    WriteBytes(path, bytes);
    const ReadWithSkips read = ReadAfterAList(path);
    QVERIFY2(error.isEmpty() ? read.error.isEmpty() : read.error.contains(error),
             qPrintable(read.error));
    QCOMPARE(read.pairs, pairs);
    QCOMPARE(read.skipped, skipped);
}
