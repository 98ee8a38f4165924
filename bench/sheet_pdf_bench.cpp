// A test sheet of 100 words from a list of a million pairs saved as PDF, as
// "Als PDF speichern..." does it: the sheet as the preview recorded it,
// drawn again on an A4 page at 1200 dpi and written through the checked
// writer. Also the whole road from reading the list.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

#include "app/window_geometry.h"
#include "bench_list.h"
#include "bench_stats.h"
#include "platform/canvas_recording.h"
#include "platform/image_canvas.h"
#include "platform/outer_size.h"
#include "platform/page_output.h"
#include "platform/window_font.h"
#include "testsheet/preview_size.h"
#include "testsheet/sheet.h"
#include "testsheet/sheet_list.h"
#include "testsheet/sheet_recording.h"
#include "testsheet/word_draw.h"

namespace {

constexpr int kPairs = 1000000;
constexpr int kWords = 100;
constexpr int kRuns = 9;

// Draws a full sheet of `kWords` words from the list on `image`, recorded.
CanvasRecording PreviewSheet(const QString& listPath, QImage& image, int outerWidth) {
    Sheet sheet;
    const SheetList list(listPath);
    sheet.firstLanguage = list.firstLanguage;
    sheet.secondLanguage = list.secondLanguage;
    sheet.words = DrawWords(list.firstWords, kWords).words;
    sheet.width = image.width();
    sheet.height = image.height();
    sheet.outerWidth = outerWidth;
    sheet.heading = "Lektion 1";
    sheet.time = "12:00:00";
    sheet.totalPoints = kWords;
    sheet.gradeTable = sheet.averageLine = sheet.teacherSignature = sheet.guardianSignature = true;
    sheet.lowerBounds = {"96", "88", "75", "61", "35", "0"};
    sheet.topBound = "100";
    CanvasRecording drawing;
    ImageCanvas canvas(image, WindowFont(11));
    DrawRecordedSheet(canvas, sheet, drawing);
    return drawing;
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
    const QString pdfPath = dir.filePath("Blatt.pdf");
    WriteBenchList(listPath, kPairs);

    // A screen 1024 pixels high gives the tallest sheet of the usual ones.
    const QSize outer = PreviewOuterSize(1024);
    QImage image(ClientSizeFor(outer, kSingleFrame), QImage::Format_RGB32);
    const CanvasRecording drawing = PreviewSheet(listPath, image, outer.width());

    const Timings save = TimeRuns(kRuns, [&] { WriteDrawingPdf(pdfPath, drawing); });
    const double saveProcessor = ProcessorMs([&] { WriteDrawingPdf(pdfPath, drawing); });
    const Timings whole = TimeRuns(
        kRuns, [&] { WriteDrawingPdf(pdfPath, PreviewSheet(listPath, image, outer.width())); });

    std::printf("sheet %dx%d, %zu steps, PDF %lld bytes, %d runs:\n", image.width(), image.height(),
                drawing.steps.size(), static_cast<long long>(QFile(pdfPath).size()), kRuns);
    std::printf(
        "  PDF of the shown sheet:     median %8.1f ms (best %.1f, worst %.1f; %.1f ms "
        "processor time)\n",
        save.median, save.best, save.worst, saveProcessor);
    std::printf("  list read, drawn and saved: median %8.1f ms (best %.1f, worst %.1f)\n",
                whole.median, whole.best, whole.worst);
    GoalRow("PDF of a 100-word sheet (list of 1,000,000 pairs), median", save.median, "ms", 200);
    return 0;
}
