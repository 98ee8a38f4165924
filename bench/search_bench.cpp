// How long one keystroke in the search box takes over a million loaded
// pairs: the matching alone, and the whole keystroke in the main window from
// the changed text to the results box laid out and painted.

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>

#include "app/main_window.h"
#include "bench_stats.h"
#include "control.h"
#include "main_window_seams.h"
#include "platform/qt_dialogs.h"
#include "platform/text.h"
#include "search/parallel_match.h"
#include "search/results_box.h"

namespace {

// Word-like text: a capital now and then, mostly lower case, some umlauts.
Text MakeWord(std::mt19937& random) {
    static const Text letters = "eeeeennnnniiiisssrrraaattdhulcgmobwfkz\xE4\xF6\xFC\xDF";
    std::uniform_int_distribution<int> length(4, 14);
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    Text word;
    const int n = length(random);
    for (int i = 0; i < n; ++i) {
        word.push_back(letters[letter(random)]);
    }
    if (random() % 3 == 0) {
        word[0] =
            static_cast<char>(word[0] >= 'a' && word[0] <= 'z' ? word[0] - 'a' + 'A' : word[0]);
    }
    return word;
}

}  // namespace

int main(int argc, char** argv) {
    // The window's data folder goes to a folder of its own, not the home.
    QTemporaryDir home;
    qputenv("USERPROFILE", QFile::encodeName(home.path()));
    QApplication app(argc, argv);

    constexpr std::size_t kPairs = 1000000;
    std::mt19937 random(12345);
    TextList first;
    TextList second;
    first.reserve(kPairs);
    second.reserve(kPairs);
    for (std::size_t i = 0; i < kPairs; ++i) {
        first.push_back(MakeWord(random));
        second.push_back(MakeWord(random));
    }
    std::printf("%zu pairs generated\n", kPairs);

    struct Case {
        const char* needle;
        MatchCase mode;
        const char* label;
    };
    const Case cases[] = {
        {"e", MatchCase::FoldAtoZ, "1 letter, A-Z folded"},
        {"e", MatchCase::Exact, "1 letter, exact"},
        {"Sch", MatchCase::FoldAtoZ, "3 letters, A-Z folded"},
        {"Sch", MatchCase::Exact, "3 letters, exact"},
        {"xqy", MatchCase::FoldAtoZ, "no match, A-Z folded"},
        {"xqy", MatchCase::Exact, "no match, exact"},
        {"\xC4u", MatchCase::FoldAtoZ, "umlaut + letter, A-Z folded"},
    };
    std::printf("MatchingPairs, median of 9 ms     one part   all cores  (processor ms)\n");
    double oneLetter = 0;
    for (const Case& c : cases) {
        std::size_t found = 0;
        const Timings one =
            TimeRuns(9, [&] { found = MatchingPairs(first, second, c.needle, c.mode, 1).size(); });
        const Timings all =
            TimeRuns(9, [&] { found = MatchingPairs(first, second, c.needle, c.mode).size(); });
        const double processor =
            ProcessorMs([&] { found = MatchingPairs(first, second, c.needle, c.mode).size(); });
        std::printf("  %-30s %10.2f  %10.2f  (%.2f; %zu pairs)\n", c.label, one.median, all.median,
                    processor, found);
        if (&c == &cases[0]) {
            oneLetter = all.median;
        }
    }

    // The whole keystroke, as the window runs it: the search box's text
    // changes, the handler matches and fills the results box, and the events
    // that follow (layout, painting) are handled.
    QtDialogs dialogs;
    TForm1 window(dialogs);
    dialogs.SetParent(&window);
    window.show();
    QApplication::processEvents();
    AppState& state = MainWindowSeams::Arrange(window);
    state.FirstLanguage = "Deutsch";
    state.SecondLanguage = "Englisch";
    state.FirstWords = std::move(first);
    state.SecondWords = std::move(second);
    state.SearchLanguagesAsked = true;
    QLineEdit* box = Control<QLineEdit>(window, "Edit3");
    const auto keystroke = [&](const char* text) {
        return TimeRuns(1, [&] {
            box->setText(QString::fromLatin1(text));
            QApplication::processEvents();
        });
    };
    // Letters that most pairs contain, one after the other, so every
    // keystroke replaces a box of most of a million lines.
    const char* const letters[] = {"e", "K", "a", "n", "s"};
    constexpr int kRounds = 7;
    std::vector<std::vector<double>> ms(std::size(letters));
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t l = 0; l < std::size(letters); ++l) {
            ms[l].push_back(keystroke(letters[l]).median);
        }
    }
    double worstMedian = 0;
    double slowest = 0;
    std::printf("Keystroke in the window, ms       median     slowest   (lines shown)\n");
    for (std::size_t l = 0; l < std::size(letters); ++l) {
        box->setText(QString::fromLatin1(letters[l]));
        const std::size_t shown = Control<ResultsBox>(window, "RichEdit1")->model()->rowCount();
        std::sort(ms[l].begin(), ms[l].end());
        const double median = ms[l][ms[l].size() / 2];
        std::printf("  '%s'%30s %10.2f  %10.2f  (%zu)\n", letters[l], "", median, ms[l].back(),
                    shown);
        worstMedian = std::max(worstMedian, median);
        slowest = std::max(slowest, ms[l].back());
    }
    // Typing a word and taking it back letter by letter.
    const char* const typing[] = {"k", "ka", "kat", "katz", "katze", "katz", "kat", "ka", "k"};
    double typingWorst = 0;
    for (const char* text : typing) {
        typingWorst = std::max(typingWorst, keystroke(text).median);
    }
    std::printf("  typing \"katze\" and back, slowest %10.2f\n", typingWorst);
    std::printf("  slowest single keystroke         %10.2f\n", slowest);

    GoalRow("One search keystroke matching most pairs (worst median)", worstMedian, "ms", 50);
    GoalRow("Matching alone, one letter, A-Z folded", oneLetter, "ms", 15);
    return 0;
}
