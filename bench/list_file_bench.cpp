// How much ReadListFile costs on top of reading the file and splitting its
// lines, for a current-format list of a million pairs.

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "bench_list.h"
#include "lists/list_file.h"
#include "platform/file_read.h"

namespace {

constexpr int kPairs = 1000000;
constexpr int kRuns = 7;

// Milliseconds of one run; `run` returns a line count so the work cannot be
// left out.
template <typename Run>
double Timed(Run run, std::size_t& lines) {
    QElapsedTimer timer;
    timer.start();
    lines = run();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main() {
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString path = dir.filePath("Gross.pauko1");
    WriteBenchList(path, kPairs);
    std::printf("list file: %d pairs, %lld bytes\n", kPairs,
                static_cast<long long>(QFile(path).size()));

    // The two take turns, so a busy moment of the machine hits both alike;
    // the best run of each counts.
    const auto plainRead = [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return std::size_t(0);
        }
        const QByteArray bytes = file.readAll();
        const TextList lines =
            SplitLines(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return lines.size();
    };
    const auto listRead = [&] {
        const ListFileContents list = ReadListContents(path);
        return 3 + list.firstWords.size() + list.secondWords.size() + list.repeatCounts.size();
    };
    // The platform's reading alone: what ReadListFile adds beyond it is the
    // handing over of the lines into the three lists.
    const auto textRead = [&] { return ReadTextFile(path).size(); };
    std::size_t plainLines = 0;
    std::size_t textLines = 0;
    std::size_t readLines = 0;
    double plain = std::numeric_limits<double>::max();
    double text = std::numeric_limits<double>::max();
    double read = std::numeric_limits<double>::max();
    for (int i = 0; i < kRuns; ++i) {
        plain = std::min(plain, Timed(plainRead, plainLines));
        text = std::min(text, Timed(textRead, textLines));
        read = std::min(read, Timed(listRead, readLines));
    }

    std::printf("read and split lines: %8.1f ms (%zu lines)\n", plain, plainLines);
    std::printf("ReadTextFile:         %8.1f ms (%zu lines)\n", text, textLines);
    std::printf("ReadListFile:         %8.1f ms (%zu lines)\n", read, readLines);
    std::printf("ratio:                %8.2f\n", read / plain);
    return plainLines == readLines && textLines == readLines ? 0 : 1;
}
