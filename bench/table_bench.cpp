// Loading a table of a million pairs as a spreadsheet saves it (UTF-8 CSV,
// semicolons, a row of languages and a third column of notes): the time
// ReadListFile takes from the file to the loaded words, through the cells
// of every row and the choice of the two columns. Each load runs in a fresh
// process of its own, so nothing of making the file counts.

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_list.h"
#include "bench_stats.h"
#include "lists/list_file.h"
#include "load_child.h"
#include "platform/file_write.h"
#include "platform/text.h"

namespace {

constexpr int kPairs = 1000000;
constexpr int kRuns = 3;

}  // namespace

int main(int argc, char** argv) {
    if (IsLoadChild(argc, argv)) {
        return TimedLoadChild(argv[2]);
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString path = dir.filePath("Gross.csv");
    {
        TextList first;
        TextList second;
        BenchWords(kPairs, first, second);
        std::string bytes =
            "\xEF\xBB\xBF"
            "Deutsch;Englisch;Notiz\r\n";
        for (int i = 0; i < kPairs; ++i) {
            const std::size_t at = static_cast<std::size_t>(i);
            bytes += ToQString(first[at]).toStdString() + ';' + second[at] + ";Lektion 1\r\n";
        }
        WriteFileBytes(path, bytes);
    }
    std::printf("CSV file: %d pairs, %.1f MB\n", kPairs,
                static_cast<double>(QFile(path).size()) / 1e6);

    const std::optional<TimedLoads> loads =
        RunTimedLoads(argv[0], path, kRuns, 2 * static_cast<std::size_t>(kPairs));
    if (!loads) {
        return 1;
    }
    loads->Print();
    GoalRow("Loading a CSV table of 1,000,000 pairs (best wall clock)", loads->BestWall(), "ms",
            3000);
    return 0;
}
