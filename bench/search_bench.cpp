// How long one keystroke of the search takes over a million loaded pairs, and
// how long the results box needs for a hundred thousand lines.

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>

#include "platform/text.h"
#include "search/results_box.h"
#include "search/word_match.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Best of `runs`, in ms: the figure least disturbed by whatever else runs.
double BestOf(int runs, const std::function<void()>& work) {
    double best = 1e300;
    for (int n = 0; n < runs; ++n) {
        const auto start = Clock::now();
        work();
        best = std::min(best, Milliseconds(start, Clock::now()));
    }
    return best;
}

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
    for (const Case& c : cases) {
        std::size_t found = 0;
        const double ms =
            BestOf(7, [&] { found = MatchingPairs(first, second, c.needle, c.mode).size(); });
        std::printf("MatchingPairs, %-30s %8.2f ms  (%zu pairs)\n", c.label, ms, found);
    }

    // About 100,000 result lines: the first matches of a common letter.
    std::vector<std::size_t> pairs = MatchingPairs(first, second, "k", MatchCase::FoldAtoZ);
    pairs.resize(std::min<std::size_t>(pairs.size(), 100000));
    TextList lines;
    QString text;
    const double linesMs =
        BestOf(5, [&] { lines = ResultLines("Deutsch", "Englisch", first, second, pairs); });
    const double textMs = BestOf(5, [&] { text = ResultsText(lines); });
    std::printf("ResultLines, %zu lines %25s %8.2f ms\n", lines.size(), "", linesMs);
    std::printf("ResultsText, %zu characters %19s %8.2f ms\n",
                static_cast<std::size_t>(text.size()), "", textMs);

    // What the window does with them: the results box, shown, its lines
    // replaced and the events that follow handled.
    ResultsBox box;
    box.resize(321, 113);
    box.show();
    QApplication::processEvents();
    const double boxMs = BestOf(3, [&] {
        TextList copy = lines;
        box.SetLines(std::move(copy));
        QApplication::processEvents();
    });
    std::printf("ResultsBox, %zu lines replaced + events %11s %8.2f ms\n", lines.size(), "", boxMs);

    // A whole keystroke of the worst kind: one common letter over a million
    // pairs, every match shown.
    std::size_t shown = 0;
    const double keystrokeMs = BestOf(3, [&] {
        const std::vector<std::size_t> all = MatchingPairs(first, second, "e", MatchCase::FoldAtoZ);
        box.SetLines(ResultLines("Deutsch", "Englisch", first, second, all));
        QApplication::processEvents();
        shown = box.Lines().size();
    });
    std::printf("Keystroke 'e': match, %zu lines, box + events %3s %8.2f ms\n", shown, "",
                keystrokeMs);
    return 0;
}
