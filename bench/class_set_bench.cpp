// A class set as a teacher prints it each week: a 40-word test drawn from a
// list of a million pairs, versions A and B with their answer keys, for 30
// pupils: laid out, made into one PDF of 32 pages and written through the
// checked writer. Also the PDF that "Als PDF speichern" writes (A, B, keys).

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_list.h"
#include "bench_stats.h"
#include "platform/file_write.h"
#include "platform/paper_pdf.h"
#include "testsheet/class_set.h"
#include "testsheet/sheet.h"
#include "testsheet/sheet_list.h"
#include "testsheet/word_draw.h"

namespace {

constexpr int kPairs = 1000000;
constexpr int kRuns = 9;
constexpr int kWords = 40;
constexpr int kPupils = 30;

Sheet TestContent(const QString& listPath) {
    Sheet sheet;
    const SheetList list(listPath);
    sheet.firstLanguage = list.firstLanguage;
    sheet.secondLanguage = list.secondLanguage;
    sheet.words = DrawWords(list.firstWords, kWords).words;
    sheet.answers = list.AnswersOf(sheet.words);
    sheet.heading = "Lektion 1";
    sheet.time = "12:00:00";
    sheet.totalPoints = kWords;
    sheet.gradeTable = sheet.averageLine = sheet.teacherSignature = sheet.guardianSignature = true;
    sheet.lowerBounds = {"38", "33", "28", "22", "14", "0"};
    sheet.topBound = "40";
    return sheet;
}

// The class set laid out; printed: every pupil's test and the keys.
void WritePdf(const QString& path, const Sheet& sheet, bool printed) {
    PaperFontMeasure measure;
    const ClassSetPaper set =
        LayOutClassSet(sheet, {true, true, kPupils}, FormatOf(PaperSize::A4), measure);
    const PaperDocument document = printed ? PrintedPages(set, kPupils) : set.document;
    WriteFileBytes(path, PaperPdf(document).toStdString());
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
    const QString pdfPath = dir.filePath("Klasse.pdf");
    WriteBenchList(listPath, kPairs);
    const Sheet sheet = TestContent(listPath);

    for (const bool printed : {true, false}) {
        const Timings runs = TimeRuns(kRuns, [&] { WritePdf(pdfPath, sheet, printed); });
        const double processor = ProcessorMs([&] { WritePdf(pdfPath, sheet, printed); });
        std::printf("%s, %d words, PDF %lld bytes, %d runs:\n",
                    printed ? "class set of 30 printed (A/B, keys)" : "saved as PDF (A, B, keys)",
                    kWords, static_cast<long long>(QFile(pdfPath).size()), kRuns);
        std::printf(
            "  laid out and written: median %8.1f ms (best %.1f, worst %.1f; %.1f ms "
            "processor time)\n",
            runs.median, runs.best, runs.worst, processor);
        GoalRow(printed ? "class set of 30, 40 words, A/B and keys, median"
                        : "A, B and keys of 40 words as PDF, median",
                runs.median, "ms", 1000);
    }
    // The list read and its answers looked up, as a preview does.
    const Timings answers = TimeRuns(kRuns, [&] { TestContent(listPath); });
    std::printf("list read, 40 words drawn with their answers: median %8.1f ms\n", answers.median);
    return 0;
}
