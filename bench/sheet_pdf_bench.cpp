// A test sheet of 100 and of 1,000 words from a list of a million pairs
// saved as PDF, as "Als PDF speichern..." does it: the sheet's content laid
// out for A4 paper, made into a PDF and written through the checked writer.
// Also the whole road from reading the list.

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_list.h"
#include "bench_stats.h"
#include "platform/file_write.h"
#include "platform/paper_pdf.h"
#include "testsheet/paper_sheet.h"
#include "testsheet/sheet.h"
#include "testsheet/sheet_list.h"
#include "testsheet/word_draw.h"

namespace {

constexpr int kPairs = 1000000;
constexpr int kRuns = 9;

// The content of a full sheet of `words` words drawn from the list.
Sheet SheetContent(const QString& listPath, int words) {
    Sheet sheet;
    const SheetList list(listPath);
    sheet.firstLanguage = list.firstLanguage;
    sheet.secondLanguage = list.secondLanguage;
    sheet.words = DrawWords(list.firstWords, words).words;
    sheet.heading = "Lektion 1";
    sheet.time = "12:00:00";
    sheet.totalPoints = words;
    sheet.gradeTable = sheet.averageLine = sheet.teacherSignature = sheet.guardianSignature = true;
    sheet.lowerBounds = {"96", "88", "75", "61", "35", "0"};
    sheet.topBound = "100";
    return sheet;
}

void SavePdf(const QString& path, const Sheet& sheet) {
    PaperFontMeasure measure;
    const PaperDocument paper = LayOutPaperSheet(sheet, FormatOf(PaperSize::A4), measure);
    WriteFileBytes(path, PaperPdf(paper).toStdString());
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

    for (const int words : {100, 1000}) {
        const Sheet sheet = SheetContent(listPath, words);
        const Timings save = TimeRuns(kRuns, [&] { SavePdf(pdfPath, sheet); });
        const double saveProcessor = ProcessorMs([&] { SavePdf(pdfPath, sheet); });
        const Timings whole =
            TimeRuns(kRuns, [&] { SavePdf(pdfPath, SheetContent(listPath, words)); });
        std::printf("sheet of %d words, PDF %lld bytes, %d runs:\n", words,
                    static_cast<long long>(QFile(pdfPath).size()), kRuns);
        std::printf(
            "  laid out and saved as PDF:  median %8.1f ms (best %.1f, worst %.1f; %.1f ms "
            "processor time)\n",
            save.median, save.best, save.worst, saveProcessor);
        std::printf("  list read, drawn and saved: median %8.1f ms (best %.1f, worst %.1f)\n",
                    whole.median, whole.best, whole.worst);
        const QByteArray figure =
            QStringLiteral("PDF of a %1-word sheet laid out, median")
                .arg(words == 1000 ? QStringLiteral("1,000") : QString::number(words))
                .toUtf8();
        GoalRow(figure.constData(), save.median, "ms", words == 1000 ? 1000 : 200);
    }
    return 0;
}
