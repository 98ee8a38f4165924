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
#include "lists/list_file.h"
#include "lists/list_formats.h"
#include "load_child.h"

namespace {

constexpr int kPairs = 1000000;
constexpr int kRuns = 3;

int Load(const char* path) {
    const long before = StatusKb("VmRSS");
    ListFileContents list;
    const double processorBefore = ProcessorMs();
    const Timings t = TimeRuns(1, [&] { list = ReadListContents(QFile::decodeName(path)); });
    std::printf("%.1f %.1f %ld %ld %ld %zu\n", t.median, ProcessorMs() - processorBefore, before,
                StatusKb("VmRSS"), StatusKb("VmHWM"),
                list.firstWords.size() + list.secondWords.size());
    return 0;
}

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
        return Load(argv[2]);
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
        WriteListAs(path, WriteFormat::Kvtml, "", "Deutsch", "Englisch", first, second);
    }
    const double fileMb = static_cast<double>(QFile(path).size()) / 1e6;
    std::printf("KVTML file: %d pairs, %.1f MB\n", kPairs, fileMb);

    std::vector<double> wall;
    std::vector<double> processor;
    std::vector<double> peaks;
    std::vector<double> settled;
    for (int run = 0; run < kRuns; ++run) {
        const QByteArray answer = RunLoadChild(argv[0], path);
        double ms = 0;
        double cpu = 0;
        long before = 0;
        long after = 0;
        long peak = 0;
        std::size_t words = 0;
        if (std::sscanf(answer.constData(), "%lf %lf %ld %ld %ld %zu", &ms, &cpu, &before, &after,
                        &peak, &words) != 6 ||
            words != 2 * static_cast<std::size_t>(kPairs)) {
            std::fprintf(stderr, "unexpected answer from the loading process\n");
            return 1;
        }
        wall.push_back(ms);
        processor.push_back(cpu);
        peaks.push_back(static_cast<double>(peak) / 1000);
        settled.push_back(static_cast<double>(after) / 1000);
    }
    std::printf("load, wall clock:        %8.1f ms (best %.1f)\n", Median(wall),
                *std::min_element(wall.begin(), wall.end()));
    std::printf("load, processor time:    %8.1f ms\n", Median(processor));
    std::printf("settled (whole process): %8.1f MB\n", Median(settled));
    std::printf("peak while loading:      %8.1f MB\n", Median(peaks));
    std::printf("Qt's reader alone, one core, same bytes: %.1f ms processor time\n",
                ReaderAlone(path));
    GoalRow("Loading a KVTML list of 1,000,000 pairs (best wall clock)",
            *std::min_element(wall.begin(), wall.end()), "ms", 3000);
    return 0;
}
