// The list editor over a million pairs: opening the file in a window,
// a keystroke in the filter box, sorting by either language, saving
// against the main window's save of the same list, and the memory the
// open window holds against the size of the file.

#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "bench_list.h"
#include "bench_stats.h"
#include "edit/edited_file.h"
#include "edit/list_editor.h"
#include "edit/list_sort.h"
#include "edit/list_table_model.h"
#include "edit/list_view.h"
#include "formats/list_formats.h"
#include "lists/total_store.h"
#include "load_child.h"
#include "platform/file_paths.h"
#include "platform/qt_dialogs.h"

namespace {

constexpr int kPairs = 1000000;
constexpr int kRuns = 5;

// The child: opens the list in a window and prints the memory it holds.
int OpenInChild(const char* path) {
    const long before = StatusKb("VmRSS");
    QtDialogs dialogs;
    ListEditor editor(dialogs, QString(), OpenListForEditing(QFile::decodeName(path)));
    editor.show();
    QApplication::processEvents();
    PrintChildMemory(before, editor.List().size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (IsLoadChild(argc, argv)) {
        return OpenInChild(argv[2]);
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString dataFolder = dir.path() + QLatin1Char('/');
    CreateFolder(StoreFolder(dataFolder));
    const QString path = dir.filePath("Gross.pauko1");
    WriteBenchList(path, kPairs);
    const double fileMb = static_cast<double>(QFile(path).size()) / 1e6;
    std::printf("list file: %d pairs, %.1f MB\n", kPairs, fileMb);
    QtDialogs dialogs;

    // Each figure: the clock on the wall, which a busy machine stretches,
    // and the processor time of the process (all its threads) beside it.
    const auto measure = [](std::vector<double>& wall, std::vector<double>& cpu, auto&& work) {
        const double from = ProcessorMs();
        wall.push_back(TimeRuns(1, work).median);
        cpu.push_back(ProcessorMs() - from);
    };

    // Opening: the file read and the window shown with its table; the
    // window goes after the clock has stopped.
    std::vector<double> opens;
    std::vector<double> openCpu;
    for (int run = 0; run < kRuns; ++run) {
        std::unique_ptr<ListEditor> opened;
        measure(opens, openCpu, [&] {
            opened = std::make_unique<ListEditor>(dialogs, dataFolder, OpenListForEditing(path));
            opened->show();
            QApplication::processEvents();
        });
    }
    const double open = Median(opens);
    std::printf("open in the editor:        %8.1f ms (processor %.1f ms)\n", open, Median(openCpu));

    ListEditor editor(dialogs, dataFolder, OpenListForEditing(path));
    editor.show();
    QApplication::processEvents();

    // A keystroke in the filter: the matching, the table reset and painted.
    std::vector<double> keystrokes;
    std::vector<double> keystrokeCpu;
    for (const char* text : {"s", "st", "sto", "stop", "stop 1", "stop 12", "stop 123"}) {
        measure(keystrokes, keystrokeCpu, [&] {
            editor.SetFilterText(QString::fromLatin1(text));
            editor.View().viewport()->repaint();
        });
    }
    const double keystroke = Median(keystrokes);
    std::printf(
        "filter keystroke:          %8.1f ms (median of 7, worst %.1f; processor %.1f ms "
        "on all cores)\n",
        keystroke, *std::max_element(keystrokes.begin(), keystrokes.end()), Median(keystrokeCpu));
    editor.SetFilterText(QString());

    // Sorting: by the first language (the numbers are ordered as text), by
    // the second, each with the table brought up to date.
    std::vector<double> sorts;
    std::vector<double> sortCpu;
    for (int run = 0; run < 3; ++run) {
        for (const int column : {0, 1}) {
            measure(sorts, sortCpu, [&] {
                editor.SortBy(column);
                editor.View().viewport()->repaint();
            });
        }
    }
    const double sort = Median(sorts);
    std::printf("sort:                      %8.1f ms (median of 6; processor %.1f ms)\n", sort,
                Median(sortCpu));

    // Saving with the merge into an empty store, against the main window's
    // save of the same words; they take turns.
    const QString storePath = StorePath(dataFolder, "Deutsch", "Englisch");
    const QString mainPath = dir.filePath("Haupt.pauko1");
    std::vector<double> editorSaves;
    std::vector<double> mainSaves;
    std::vector<double> editorCpu;
    std::vector<double> mainCpu;
    // The main window holds its words as lists.
    const TextList mainFirst = editor.List().Words().Texts(0);
    const TextList mainSecond = editor.List().Words().Texts(1);
    for (int run = 0; run < kRuns; ++run) {
        DeleteFile(storePath);
        measure(editorSaves, editorCpu, [&] { editor.Save(); });
        DeleteFile(storePath);
        measure(mainSaves, mainCpu, [&] {
            const EditedList& list = editor.List();
            WriteListAs(mainPath, *FormatOfTargetName(mainPath), "12:00:00", list.Language(0),
                        list.Language(1), mainFirst, mainSecond);
            MergeListIntoStore(dataFolder, "12:00:00", list.Language(0), list.Language(1),
                               mainFirst, mainSecond);
        });
    }
    const double editorSave = Median(editorSaves);
    const double mainSave = Median(mainSaves);
    std::printf("save + merge, editor:      %8.1f ms (processor %.1f ms)\n", editorSave,
                Median(editorCpu));
    std::printf("save + merge, main window: %8.1f ms (processor %.1f ms)\n", mainSave,
                Median(mainCpu));

    // Memory: a fresh process opens the list; the median of several.
    std::vector<double> held;
    std::vector<double> peaks;
    for (int run = 0; run < 3; ++run) {
        const std::optional<ChildMemory> memory =
            RunMemoryChild(argv[0], path, static_cast<std::size_t>(kPairs));
        if (!memory) {
            return 1;
        }
        held.push_back(static_cast<double>(memory->after - memory->before) / 1000);
        peaks.push_back(static_cast<double>(memory->peak - memory->before) / 1000);
    }
    const double heldMb = Median(held);
    std::printf("memory of the open list:   %8.1f MB (peak while opening %.1f MB)\n", heldMb,
                Median(peaks));

    GoalRow("Editor: open 1,000,000 pairs", open, "ms", 1000);
    GoalRow("Editor: filter keystroke over 1,000,000 pairs", keystroke, "ms", 50);
    GoalRow("Editor: sort 1,000,000 pairs", sort, "ms", 1000);
    GoalRow("Editor: save + merge / main window's save + merge", editorSave / mainSave, "x", 1);
    GoalRow("Editor: memory of the open list / file size", heldMb / fileMb, "x", 3);
    return 0;
}
