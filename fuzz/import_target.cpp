// Fuzz target: any bytes read as KVTML and as spreadsheet rows. What a
// reader takes is whole pairs of words the program can hold; written again
// as KVTML, CSV and TSV, every file reads back to the same names and pairs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "formats/import_reading.h"
#include "formats/list_formats.h"
#include "fuzz_check.h"
#include "lists/list_file.h"
#include "platform/errors.h"

namespace {

bool HoldsLineBreak(const Text& text) {
    return text.find_first_of("\r\n") != Text::npos;
}

void CheckList(const ImportedList& list) {
    FUZZ_CHECK(list.firstWords.size() == list.secondWords.size());
    FUZZ_CHECK(!HoldsLineBreak(list.firstLanguage) && !HoldsLineBreak(list.secondLanguage));
    for (std::size_t i = 0; i < list.firstWords.size(); ++i) {
        FUZZ_CHECK(!list.firstWords[i].empty() && !list.secondWords[i].empty());
        FUZZ_CHECK(!HoldsLineBreak(list.firstWords[i]) && !HoldsLineBreak(list.secondWords[i]));
    }
}

void CheckWrittenReadsBack(const QString& folder, const ImportedList& list) {
    for (const char* name : {"zurueck.kvtml", "zurueck.csv", "zurueck.tsv"}) {
        const QString path = folder + QLatin1String(name);
        const ListFormatRow& format = *FormatOfTargetName(path);
        try {
            WriteListAs(path, format, "12:00:00", list.firstLanguage, list.secondLanguage,
                        list.firstWords, list.secondWords);
        } catch (const AppError&) {
            // XML carries no control characters: such a list is not written.
            FUZZ_CHECK(path.endsWith(QLatin1String(".kvtml")));
            continue;
        }
        ListFileContents back;
        try {
            back = ReadListContents(path);
        } catch (const AppError&) {
            FUZZ_CHECK(!"a list just written cannot be read");
        }
        FUZZ_CHECK(back.firstLanguage == list.firstLanguage &&
                   back.secondLanguage == list.secondLanguage);
        FUZZ_CHECK(back.firstWords == list.firstWords && back.secondWords == list.secondWords);
        FUZZ_CHECK(back.repeatCounts.size() == back.firstWords.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString folder = ScratchFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const QString path = folder + QStringLiteral("liste.csv");
    // Read as KVTML and as a table, whatever the bytes hold.
    for (const char* ending : {".kvtml", ".csv"}) {
        const ListFormatRow& format = *ListFormatOfName(QLatin1String(ending));
        ImportedList list;
        try {
            std::string spent = bytes;
            list = ReadImportedList(path, spent, format, QString(), QString()).list;
        } catch (const AppError&) {
            continue;
        }
        CheckList(list);
        CheckWrittenReadsBack(folder, list);
    }
    return 0;
}
