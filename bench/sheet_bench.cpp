// A test sheet of 100 words from a list of a million pairs, as "Als Bitmap
// speichern" makes it: read the list, draw the words, draw the sheet, encode
// the bitmap and write it. Also a draw where few new texts hide among many
// entries.

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_geometry.h"
#include "bench_list.h"
#include "bench_stats.h"
#include "lists/list_file.h"
#include "platform/bitmap_file.h"
#include "platform/image_canvas.h"
#include "platform/outer_size.h"
#include "platform/random.h"

#include "platform/window_font.h"
#include "testsheet/preview_size.h"
#include "testsheet/sheet.h"
#include "testsheet/sheet_list.h"
#include "testsheet/word_draw.h"

namespace {

constexpr int kPairs = 1000000;
constexpr int kWords = 100;
constexpr int kRuns = 7;

// Each figure starts at the largest double so the first run's std::min replaces it. Every step
// keeps its own best over the runs, so the step bests may come from different runs and need not
// add up to the total.
struct Best {
    double read = std::numeric_limits<double>::max();
    double words = std::numeric_limits<double>::max();
    double draw = std::numeric_limits<double>::max();
    double save = std::numeric_limits<double>::max();
    double total = std::numeric_limits<double>::max();
    double processor = std::numeric_limits<double>::max();
};

double Since(const QElapsedTimer& timer, qint64& last) {
    const qint64 now = timer.nsecsElapsed();
    const double ms = static_cast<double>(now - last) / 1e6;
    last = now;
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString listPath = dir.filePath("Gross.pauko1");
    const QString sheetPath = dir.filePath("Blatt.bmp");
    WriteBenchList(listPath, kPairs);
    std::printf("list file: %d pairs, %lld bytes\n", kPairs,
                static_cast<long long>(QFile(listPath).size()));

    // The image is made once at the client size and reused by every run, so each run draws over
    // the previous one's pixels instead of allocating a new image.
    const QSize outer = PreviewOuterSize(1024);
    const QSize client = ClientSizeFor(outer, kSingleFrame);
    QImage image(client, QImage::Format_RGB32);
    const QFont font = WindowFont(11);

    Best best;
    std::size_t drawn = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Starting the mark at zero makes the first step, reading the list, count from the timer's
        // start.
        qint64 last = 0;
        // Processor time is the difference of two readings around the whole run, taken apart from
        // the wall clock's steps.
        const double processorStart = ProcessorMs();

        Sheet sheet;
        const SheetList list(listPath);
        sheet.firstLanguage = list.firstLanguage;
        sheet.secondLanguage = list.secondLanguage;
        best.read = std::min(best.read, Since(timer, last));

        // Only the first-language column is handed to the draw; `drawn` keeps the count actually
        // returned for the report.
        sheet.words = DrawWords(list.firstWords, kWords).words;
        drawn = sheet.words.size();
        best.words = std::min(best.words, Since(timer, last));

        sheet.width = image.width();
        sheet.height = image.height();
        sheet.outerWidth = outer.width();
        sheet.heading = "Lektion 1";
        sheet.time = "12:00:00";
        sheet.totalPoints = kWords;
        sheet.gradeTable = sheet.averageLine = sheet.teacherSignature = sheet.guardianSignature =
            true;
        sheet.lowerBounds = {"96", "88", "75", "61", "35", "0"};
        sheet.topBound = "100";
        {
            ImageCanvas canvas(image, font);
            DrawSheet(canvas, sheet);
        }
        best.draw = std::min(best.draw, Since(timer, last));

        WriteBitmapFile(sheetPath, image);
        best.save = std::min(best.save, Since(timer, last));
        // The total is read from the timer's start, not summed from the step bests.
        best.total = std::min(best.total, static_cast<double>(timer.nsecsElapsed()) / 1e6);
        best.processor = std::min(best.processor, ProcessorMs() - processorStart);
    }
    std::printf("sheet %dx%d, %zu words, best of %d runs:\n", image.width(), image.height(), drawn,
                kRuns);
    std::printf("  read the list:     %8.1f ms\n", best.read);
    std::printf("  draw the words:    %8.1f ms\n", best.words);
    std::printf("  draw the sheet:    %8.1f ms\n", best.draw);
    std::printf("  encode and write:  %8.1f ms\n", best.save);
    std::printf("  whole sheet:       %8.1f ms (%.1f ms processor time)\n", best.total,
                best.processor);

    // 999,990 entries of one text and ten others: once the common text is
    // drawn, random picks almost never find a new one.
    TextList crowded(kPairs - 10, Text("immer dasselbe"));
    for (int i = 0; i < 10; ++i) {
        crowded.push_back("selten " + std::to_string(i));
    }
    // The views point into `crowded`'s strings, which must stay alive and unchanged while the
    // views are used.
    const std::vector<std::string_view> crowdedEntries(crowded.begin(), crowded.end());
    double crowdedBest = std::numeric_limits<double>::max();
    for (int run = 0; run < kRuns; ++run) {
        SeedRandom(static_cast<std::uint32_t>(run));
        QElapsedTimer timer;
        timer.start();
        drawn = DrawWords(crowdedEntries, 11).words.size();
        crowdedBest = std::min(crowdedBest, static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("11 words among %d entries of 11 texts: %8.1f ms\n", kPairs, crowdedBest);
    // The exit code is 0 only when the last crowded run returned all 11 words. A draw that returns
    // fewer makes the benchmark fail.
    return drawn == 11 ? 0 : 1;
}
