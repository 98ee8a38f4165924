// How long saving the list being built takes together with its merge into a
// total vocabulary store of a million pairs, against writing the same bytes
// plainly: one write per file, with and without syncing them to the disk.

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "bench_list.h"
#include "bench_stats.h"
#include "lists/list_file.h"
#include "lists/total_store.h"
#include "platform/file_paths.h"
#include "platform/file_read.h"
#include "platform/file_write.h"

namespace {

constexpr int kStorePairs = 1000000;
constexpr int kListPairs = 1000;
constexpr int kRuns = 5;

bool WritePlainly(const QString& path, const std::string& bytes, bool sync) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return false;
    }
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = (!sync || ::fsync(fd) == 0) && ok;
    return ::close(fd) == 0 && ok;
}

}  // namespace

int main() {
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString dataFolder = dir.path() + QLatin1Char('/');
    CreateFolder(StoreFolder(dataFolder));
    const QString storePath = StorePath(dataFolder, "Deutsch", "Englisch");
    const QString listPath = dir.filePath("Lektion.pauko1");
    WriteBenchList(storePath, kStorePairs);
    const std::string store = ReadFileBytes(storePath);
    TextList newFirst;
    TextList newSecond;
    for (int i = 0; i < kListPairs; ++i) {
        newFirst.push_back("Haltestelle " + std::to_string(i));
        newSecond.push_back("stop " + std::to_string(i));
    }

    const auto saveAndMerge = [&] {
        WriteListFile(listPath, "12:00:00", "Deutsch", "Englisch", newFirst, newSecond);
        MergeListIntoStore(dataFolder, "12:00:00", "Deutsch", "Englisch", newFirst, newSecond);
    };
    // The same bytes as the save and the merge write.
    saveAndMerge();
    const std::string listBytes = ReadFileBytes(listPath);
    const std::string mergedBytes = ReadFileBytes(storePath);
    std::printf("store: %d pairs, %.1f MB; list: %d pairs; written: %.1f MB\n", kStorePairs,
                static_cast<double>(store.size()) / 1e6, kListPairs,
                static_cast<double>(listBytes.size() + mergedBytes.size()) / 1e6);

    const QString plainList = dir.filePath("plain-list");
    const QString plainStore = dir.filePath("plain-store");
    const auto plainly = [&](bool sync) {
        if (!WritePlainly(plainList, listBytes, sync) ||
            !WritePlainly(plainStore, mergedBytes, sync)) {
            std::fprintf(stderr, "plain write failed\n");
        }
    };
    // The three take turns, so a busy moment of the machine hits them alike.
    // Like the save and the merge, the plain writes make the list file anew
    // and replace a store file of the same size; the store is back at a
    // million pairs before each run.
    plainly(false);
    const auto reset = [&] {
        WriteFileBytes(storePath, store);
        DeleteFile(listPath);
        DeleteFile(plainList);
    };
    std::vector<double> merged;
    std::vector<double> synced;
    std::vector<double> unsynced;
    for (int run = 0; run < kRuns; ++run) {
        reset();
        merged.push_back(TimeRuns(1, saveAndMerge).median);
        reset();
        synced.push_back(TimeRuns(1, [&] { plainly(true); }).median);
        reset();
        unsynced.push_back(TimeRuns(1, [&] { plainly(false); }).median);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double mergeMs = median(merged);
    const double syncedMs = median(synced);
    const double unsyncedMs = median(unsynced);
    std::printf("save + merge:                     %8.1f ms\n", mergeMs);
    std::printf("same bytes plainly, synced:       %8.1f ms  (ratio %.2f)\n", syncedMs,
                mergeMs / syncedMs);
    std::printf("same bytes plainly, not synced:   %8.1f ms  (ratio %.2f)\n", unsyncedMs,
                mergeMs / unsyncedMs);
    GoalRow("Save + merge into 1,000,000 pairs / plain synced write", mergeMs / syncedMs, "x", 2);
    return 0;
}
