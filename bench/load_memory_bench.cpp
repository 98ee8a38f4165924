// How much memory loading a list of a million pairs takes: the peak while
// ReadListFile runs against what the loaded lists keep once it is done. The
// loading runs in a fresh process of its own (this program started again),
// so nothing of making the file counts.

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "bench_list.h"
#include "bench_stats.h"
#include "lists/list_file.h"
#include "load_child.h"

namespace {

constexpr int kPairs = 1000000;

int Load(const char* path) {
    const long before = StatusKb("VmRSS");
    const ListFileContents list = ReadListContents(QFile::decodeName(path));
    PrintChildMemory(before,
                     list.firstWords.size() + list.secondWords.size() + list.repeatCounts.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (IsLoadChild(argc, argv)) {
        return Load(argv[2]);
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString path = dir.filePath("Gross.pauko1");
    WriteBenchList(path, kPairs);
    const double fileMb = static_cast<double>(QFile(path).size()) / 1e6;
    std::printf("list file: %d pairs, %.1f MB\n", kPairs, fileMb);

    // Several loads, each in a new process; the median of each figure counts.
    std::vector<double> settled;
    std::vector<double> peaks;
    std::vector<double> lists;
    for (int run = 0; run < 5; ++run) {
        const std::optional<ChildMemory> memory =
            RunMemoryChild(argv[0], path, 3 * static_cast<std::size_t>(kPairs));
        if (!memory) {
            return 1;
        }
        settled.push_back(static_cast<double>(memory->after) / 1000);
        peaks.push_back(static_cast<double>(memory->peak) / 1000);
        lists.push_back(static_cast<double>(memory->after - memory->before) / 1000);
    }
    const double settledMb = Median(settled);
    const double peakMb = Median(peaks);
    std::printf("process before loading:  %8.1f MB\n", settledMb - Median(lists));
    std::printf("loaded lists:            %8.1f MB\n", Median(lists));
    std::printf("settled (whole process): %8.1f MB\n", settledMb);
    std::printf("peak while loading:      %8.1f MB\n", peakMb);
    GoalRow("Peak memory while loading / settled size", peakMb / settledMb, "x", 1.3);
    GoalRow("Settled size / file size", settledMb / fileMb, "x", 3);
    return 0;
}
