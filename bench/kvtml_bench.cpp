// Loading a KVTML list of a million pairs, as the KDE trainers and this
// program write it (about 230 MB with its lesson): the time ReadListFile
// takes, and the memory while it runs against what the loaded lists keep.
// Each load runs in a fresh process of its own (this program started
// again), so nothing of making the file counts.
//
// As a yardstick, Qt's XML reader alone goes through the same bytes once on
// one core, doing nothing with what it reads: no load can take less
// processor time than that, and how long it takes shows how fast the
// machine is at the moment.

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_list.h"
#include "bench_stats.h"
#include "formats/list_formats.h"
#include "lists/list_file.h"
#include "load_child.h"

namespace {

constexpr int kPairs = 1000000;
constexpr int kRuns = 3;

// Milliseconds of one pass of Qt's reader over the file, every token read.
double ReaderAlone(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    QXmlStreamReader reader(&file);
    reader.setNamespaceProcessing(false);
    return ProcessorMs([&] {
        while (!reader.atEnd()) {
            reader.readNext();
        }
    });
}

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
    const QString path = dir.filePath("Gross.kvtml");
    {
        TextList first;
        TextList second;
        BenchWords(kPairs, first, second);
        WriteListAs(path, *FormatOfTargetName(path), "", "Deutsch", "Englisch", first, second);
    }
    const double fileMb = static_cast<double>(QFile(path).size()) / 1e6;
    std::printf("KVTML file: %d pairs, %.1f MB\n", kPairs, fileMb);

    const std::optional<TimedLoads> loads =
        RunTimedLoads(argv[0], path, kRuns, 2 * static_cast<std::size_t>(kPairs));
    if (!loads) {
        return 1;
    }
    loads->Print();
    std::printf("Qt's reader alone, one core, same bytes: %.1f ms processor time\n",
                ReaderAlone(path));
    GoalRow("Loading a KVTML list of 1,000,000 pairs (best wall clock)", loads->BestWall(), "ms",
            3000);
    return 0;
}
