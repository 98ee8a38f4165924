// Fuzz target: any bytes as a list file, read in both formats, each result
// merged into a total vocabulary store (see StoreBytes), which the current
// format finds under the other orientation's name.

#include <QDir>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "lists/list_file.h"
#include "lists/list_layout.h"
#include "lists/total_store.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/file_read.h"
#include "platform/file_write.h"

namespace {

// After a merge the store under the list's own orientation starts with the
// list's pairs.
void CheckStore(const QString& data, const Text& first, const Text& second,
                const TextList& firstWords, const TextList& secondWords) {
    TextList lines;
    try {
        lines = ReadTextFile(StorePath(data, first, second));
    } catch (const AppError&) {
        FUZZ_CHECK(!"the store just written cannot be read");
    }
    FUZZ_CHECK(lines.size() >= 3);
    FUZZ_CHECK(lines[1] == first && lines[2] == second);
    // The old format may give one first word more than second words; the
    // store then takes the misaligned blocks as they fall.
    if (firstWords.size() != secondWords.size()) {
        return;
    }
    const ListLayout layout(lines.size());
    FUZZ_CHECK(layout.pairs >= firstWords.size());
    for (std::size_t i = 0; i < firstWords.size(); ++i) {
        FUZZ_CHECK(lines[layout.FirstWords() + i] == firstWords[i]);
        FUZZ_CHECK(lines[layout.SecondWords() + i] == secondWords[i]);
    }
    if (first + '.' + second != second + '.' + first) {
        FUZZ_CHECK(!FileExists(StorePath(data, second, first)));
    }
}

// The store a merge finds. A list file ends at its first NUL, so what follows
// a NUL is free to be the store; without one the store is the input less its
// first line, one line out of step with the list.
std::string StoreBytes(const std::string& bytes) {
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string::npos) {
        return bytes.substr(nul + 1);
    }
    const std::size_t end = bytes.find_first_of("\r\n");
    return end == std::string::npos ? std::string() : bytes.substr(end + 1);
}

// Reads the list and merges it into the store; a store not there yet is
// first put under the other orientation's name or the list's own.
void ReadAndMerge(const QString& data, const QString& listPath, const std::string& bytes,
                  bool storeUnderOtherName) {
    Text first;
    Text second;
    TextList firstWords;
    TextList secondWords;
    CountList counts;
    try {
        ReadListFile(listPath, first, second, firstWords, secondWords, counts);
    } catch (const AppError&) {
        return;
    }
    if (!IsOldFormatPath(listPath)) {
        FUZZ_CHECK(firstWords.size() == secondWords.size());
    }
    const QString pathA = StorePath(data, first, second);
    const QString pathB = StorePath(data, second, first);
    if (IsSafeStoreName(first) && IsSafeStoreName(second) && !FileExists(pathA) &&
        !FileExists(pathB)) {
        QDir().mkpath(StoreFolder(data));
        try {
            WriteFileBytes(storeUnderOtherName ? pathB : pathA, StoreBytes(bytes));
        } catch (const AppError&) {
            // A name too long for the file system, say.
        }
    }
    try {
        MergeListIntoStore(data, "12:00:00", first, second, firstWords, secondWords);
    } catch (const AppError&) {
        return;
    }
    CheckStore(data, first, second, firstWords, secondWords);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString folder = ScratchFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    QDir(StoreFolder(folder)).removeRecursively();
    // The path alone decides the format, so the same bytes serve both.
    const QString current = folder + QStringLiteral("liste.pauko1");
    const QString old = folder + QStringLiteral("liste.pauko");
    WriteFileBytes(current, bytes);
    WriteFileBytes(old, bytes);
    ReadAndMerge(folder, current, bytes, true);
    // Into the store the first merge left, or a new one under its own name.
    ReadAndMerge(folder, old, bytes, false);
    return 0;
}
