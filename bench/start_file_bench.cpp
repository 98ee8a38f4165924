// Opening a list named on the command line, as "paukomat LISTE" does: the
// application and its three windows started, the main window shown, the
// file loaded once the window is up. Each opening runs in a fresh process
// of its own (this program started again with "--open PATH"), which quits
// as soon as the list is loaded, so the figures are those of the whole
// process from its start: a million pairs of KVTML 2.0 and KVTML 1.0, a
// CSV table and the program's own format.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include <sys/resource.h>

#include "app/windows.h"
#include "bench_list.h"
#include "bench_stats.h"
#include "formats/list_formats.h"
#include "main_window_seams.h"
#include "platform/text.h"

namespace {

constexpr int kPairs = 1000000;
constexpr int kRuns = 3;

// The child: main()'s steps for one file named at start, then quit. Prints
// the words loaded.
int OpenChild(int argc, char** argv) {
    // The window's data folder goes to a folder of its own, not the home.
    const QTemporaryDir home;
    qputenv("USERPROFILE", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    const ShownWindows shown;
    TForm1& form1 = shown.Main();
    const QStringList files{QFile::decodeName(argv[2])};
    QTimer::singleShot(0, &form1, [&form1, &files] {
        form1.LoadStartFiles(files);
        // Leaving the loop, not closing the window, which would ask first.
        QCoreApplication::exit(0);
    });
    QApplication::exec();
    const AppState& state = MainWindowSeams::State(form1);
    std::printf("%zu\n", state.FirstWords.size() + state.SecondWords.size());
    return 0;
}

// A list of KVTML 1.0 as the older KDE trainers wrote it: languages in the
// root's attributes, each pair an <e> with its <o> and <t>.
void WriteKvtml1(const QString& path, const TextList& first, const TextList& second) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    file.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE kvtml SYSTEM \"kvoctrain.dtd\">\n"
        "<kvtml encoding=\"UTF-8\" generator=\"kvoctrain v0.8.3\" cols=\"2\" "
        "lines=\"1000000\" title=\"Gross\">\n");
    QByteArray entry;
    for (std::size_t i = 0; i < first.size(); ++i) {
        entry = " <e>\n  <o l=\"Deutsch\">";
        entry += ToQString(first[i]).toUtf8();
        entry += "</o>\n  <t l=\"Englisch\">";
        entry += ToQString(second[i]).toUtf8();
        entry += "</t>\n </e>\n";
        file.write(entry);
    }
    file.write("</kvtml>\n");
}

// Processor milliseconds of every child reaped so far, all their threads.
double ChildrenProcessorMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Opened {
    double wallMs = 0;
    double processorMs = 0;
};

// One opening of `path` in a fresh child, whole process: wall clock and the
// processor time of the child and its threads. Nothing, after a message,
// when it failed or loaded other than `words` words.
std::optional<Opened> OpenInChild(const char* program, const QString& path, std::size_t words) {
    QProcess child;
    QElapsedTimer wall;
    const double childrenBefore = ChildrenProcessorMs();
    wall.start();
    child.start(QString::fromLocal8Bit(program), {QStringLiteral("--open"), path});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::fprintf(stderr, "opening failed\n");
        return std::nullopt;
    }
    const double wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
    if (child.readAllStandardOutput().trimmed().toULongLong() != words) {
        std::fprintf(stderr, "the child loaded other words than expected\n");
        return std::nullopt;
    }
    return Opened{wallMs, ChildrenProcessorMs() - childrenBefore};
}

bool Report(const char* program, const char* kind, const QString& path, double goalMs) {
    std::vector<double> wall;
    std::vector<double> processor;
    for (int run = 0; run < kRuns; ++run) {
        const std::optional<Opened> opened = OpenInChild(program, path, 2 * std::size_t{kPairs});
        if (!opened) {
            return false;
        }
        wall.push_back(opened->wallMs);
        processor.push_back(opened->processorMs);
    }
    std::printf("%-10s %6.1f MB: wall clock %8.1f ms (best %.1f), processor %8.1f ms\n", kind,
                static_cast<double>(QFile(path).size()) / 1e6, Median(wall),
                *std::min_element(wall.begin(), wall.end()), Median(processor));
    if (goalMs > 0) {
        GoalRow("Opening a KVTML list of 1,000,000 pairs at start (median wall)", Median(wall),
                "ms", goalMs);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0) {
        return OpenChild(argc, argv);
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString kvtml = dir.filePath("Gross.kvtml");
    const QString kvtml1 = dir.filePath("Gross1.kvtml");
    const QString csv = dir.filePath("Gross.csv");
    const QString own = dir.filePath("Gross.pauko1");
    {
        TextList first;
        TextList second;
        BenchWords(kPairs, first, second);
        WriteListAs(kvtml, *ListFormatOfName(kvtml), "", "Deutsch", "Englisch", first, second);
        WriteListAs(csv, *ListFormatOfName(csv), "", "Deutsch", "Englisch", first, second);
        WriteListAs(own, OwnListFormat(OwnFormat::Current), "12:00:00", "Deutsch", "Englisch",
                    first, second);
        WriteKvtml1(kvtml1, first, second);
    }
    std::printf("Opening a list of %d pairs named at start, each in a fresh process:\n", kPairs);
    const bool ok = Report(argv[0], "KVTML 2.0", kvtml, 3000) &&
                    Report(argv[0], "KVTML 1.0", kvtml1, 0) && Report(argv[0], "CSV", csv, 0) &&
                    Report(argv[0], ".pauko1", own, 0);
    return ok ? 0 : 1;
}
