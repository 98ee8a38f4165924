#pragma once
// Loading a list in a fresh process of its own: the benchmark starts itself
// again as "PROGRAM --load PATH", so nothing of making the file counts, and
// reads back the figures the child printed.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <cstdio>
#include <cstring>

// Whether this process is such a child; its path is then argv[2].
inline bool IsLoadChild(int argc, char** argv) {
    return argc == 3 && std::strcmp(argv[1], "--load") == 0;
}

// What a child of `program` printed after loading `path`; empty, after a
// message, when it failed.
inline QByteArray RunLoadChild(const char* program, const QString& path) {
    QProcess child;
    child.start(QString::fromLocal8Bit(program), {QStringLiteral("--load"), path});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::fprintf(stderr, "loading failed\n");
        return {};
    }
    return child.readAllStandardOutput();
}

#include <algorithm>
#include <optional>
#include <vector>

#include "bench_stats.h"
#include "lists/list_file.h"

// The child's side of a timed load: reads the list at `path` with
// ReadListContents and prints its wall and processor milliseconds, the
// resident memory before and after, the peak, and the words it holds.
inline int TimedLoadChild(const char* path) {
    const long before = StatusKb("VmRSS");
    ListFileContents list;
    const double processorBefore = ProcessorMs();
    const Timings t = TimeRuns(1, [&] { list = ReadListContents(QFile::decodeName(path)); });
    std::printf("%.1f %.1f %ld %ld %ld %zu\n", t.median, ProcessorMs() - processorBefore, before,
                StatusKb("VmRSS"), StatusKb("VmHWM"),
                list.firstWords.size() + list.secondWords.size());
    return 0;
}

// The figures of `runs` timed loads, each in a fresh child (MB for memory).
struct TimedLoads {
    std::vector<double> wall;
    std::vector<double> processor;
    std::vector<double> settled;
    std::vector<double> peaks;
    double BestWall() const { return *std::min_element(wall.begin(), wall.end()); }
};

// Nothing, after a message, when a child failed or held other than
// `words` words.
inline std::optional<TimedLoads> RunTimedLoads(const char* program, const QString& path, int runs,
                                               std::size_t words) {
    TimedLoads loads;
    for (int run = 0; run < runs; ++run) {
        const QByteArray answer = RunLoadChild(program, path);
        double ms = 0;
        double cpu = 0;
        long before = 0;
        long after = 0;
        long peak = 0;
        std::size_t held = 0;
        if (std::sscanf(answer.constData(), "%lf %lf %ld %ld %ld %zu", &ms, &cpu, &before, &after,
                        &peak, &held) != 6 ||
            held != words) {
            std::fprintf(stderr, "unexpected answer from the loading process\n");
            return std::nullopt;
        }
        loads.wall.push_back(ms);
        loads.processor.push_back(cpu);
        loads.settled.push_back(static_cast<double>(after) / 1000);
        loads.peaks.push_back(static_cast<double>(peak) / 1000);
    }
    return loads;
}
