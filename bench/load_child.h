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

// What a child tells of its memory: resident kB before its work and after
// it, the peak, and how many things (words, lines, pairs) it holds.
struct ChildMemory {
    long before = 0;
    long after = 0;
    long peak = 0;
    std::size_t held = 0;
};

// The child's side: the figures as the end of its answer line.
inline void PrintChildMemory(long before, std::size_t held) {
    std::printf("%ld %ld %ld %zu\n", before, StatusKb("VmRSS"), StatusKb("VmHWM"), held);
}

// The parent's side: the figures at the end of `answer`; nothing, after a
// message, when they are not there or the child held other than `expected`.
inline std::optional<ChildMemory> ParseChildMemory(const char* answer, std::size_t expected) {
    ChildMemory memory;
    if (std::sscanf(answer, "%ld %ld %ld %zu", &memory.before, &memory.after, &memory.peak,
                    &memory.held) != 4 ||
        memory.held != expected) {
        std::fprintf(stderr, "unexpected answer from the child process\n");
        return std::nullopt;
    }
    return memory;
}

// A fresh child's memory for the list at `path` (RunLoadChild).
inline std::optional<ChildMemory> RunMemoryChild(const char* program, const QString& path,
                                                 std::size_t expected) {
    return ParseChildMemory(RunLoadChild(program, path).constData(), expected);
}

// The child's side of a timed load: reads the list at `path` with
// ReadListContents and prints its wall and processor milliseconds before
// its memory, counting the words it holds.
inline int TimedLoadChild(const char* path) {
    const long before = StatusKb("VmRSS");
    ListFileContents list;
    const double processorBefore = ProcessorMs();
    const Timings t = TimeRuns(1, [&] { list = ReadListContents(QFile::decodeName(path)); });
    std::printf("%.1f %.1f ", t.median, ProcessorMs() - processorBefore);
    PrintChildMemory(before, list.firstWords.size() + list.secondWords.size());
    return 0;
}

// The figures of `runs` timed loads, each in a fresh child (MB for memory).
struct TimedLoads {
    std::vector<double> wall;
    std::vector<double> processor;
    std::vector<double> settled;
    std::vector<double> peaks;
    double BestWall() const { return *std::min_element(wall.begin(), wall.end()); }
    // The medians (and the best wall clock), a line each.
    void Print() const {
        std::printf("load, wall clock:        %8.1f ms (best %.1f)\n", Median(wall), BestWall());
        std::printf("load, processor time:    %8.1f ms\n", Median(processor));
        std::printf("settled (whole process): %8.1f MB\n", Median(settled));
        std::printf("peak while loading:      %8.1f MB\n", Median(peaks));
    }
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
        int times = 0;
        if (std::sscanf(answer.constData(), "%lf %lf %n", &ms, &cpu, &times) != 2) {
            std::fprintf(stderr, "unexpected answer from the loading process\n");
            return std::nullopt;
        }
        const std::optional<ChildMemory> memory =
            ParseChildMemory(answer.constData() + times, words);
        if (!memory) {
            return std::nullopt;
        }
        loads.wall.push_back(ms);
        loads.processor.push_back(cpu);
        loads.settled.push_back(static_cast<double>(memory->after) / 1000);
        loads.peaks.push_back(static_cast<double>(memory->peak) / 1000);
    }
    return loads;
}
