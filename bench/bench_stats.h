#pragma once
// Timing helpers shared by the benchmarks: several runs of the same work, of
// which the median is the figure (one slow or lucky run does not move it),
// and the goal rows that scripts/bench gathers into one table.

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

struct Timings {
    double best = 0;
    double median = 0;
    double worst = 0;
};

// Milliseconds of `runs` runs of `work`.
template <typename Work>
Timings TimeRuns(int runs, Work&& work) {
    std::vector<double> ms;
    for (int n = 0; n < runs; ++n) {
        QElapsedTimer timer;
        timer.start();
        work();
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

// The middle one of `values` (not empty).
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of processor time the whole process (all its threads) has
// spent so far: unlike the clock on the wall, this hardly changes with how
// busy the machine is.
inline double ProcessorMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The same for one run of `work`.
template <typename Work>
double ProcessorMs(Work&& work) {
    const double from = ProcessorMs();
    work();
    return ProcessorMs() - from;
}

// One row of the goal table: "GOAL | figure | measured | goal | ratio", the
// ratio being measured / goal, so 1.00 or less meets the goal.
inline void GoalRow(const char* figure, double measured, const char* unit, double goal) {
    std::printf("GOAL | %-58s | %10.2f %-2s | <= %8.2f %-2s | %5.2f |\n", figure, measured, unit,
                goal, unit, measured / goal);
}

// A figure of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 where there is none.
inline long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            return std::stol(line.substr(prefix.size()));
        }
    }
    return 0;
}
