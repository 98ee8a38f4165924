// The learning mode over a million loaded pairs with a database on disk:
// opening the learning window, choosing the next card (with the counts the
// window shows), and an answer scheduled and stored in its transaction;
// and the memory a sitting takes for cards never answered.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "bench_list.h"
#include "bench_stats.h"
#include "learn/learn_session.h"
#include "learn/learn_window.h"
#include "platform/qt_dialogs.h"

namespace {

constexpr int kPairs = 1000000;
constexpr int kAnswers = 400;
constexpr std::int64_t kNow = 1'800'000'000'000;

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // On the disk the benchmark runs from, not in a memory file system.
    QTemporaryDir folder(QDir::currentPath() + "/learn_bench-XXXXXX");
    const QString path = ReviewStore::DatabasePath(folder.path() + "/");
    TextList first;
    TextList second;
    BenchWords(kPairs, first, second);
    std::printf("%d pairs, database in %s\n", kPairs, qPrintable(folder.path()));

    // Answers: new cards of the list, each scheduled and stored; the clock
    // moves a few seconds per answer.
    const auto sharedFirst = std::make_shared<const TextList>(first);
    const auto sharedSecond = std::make_shared<const TextList>(second);
    std::vector<double> answerMs;
    std::vector<double> nextMs;
    long sittingKb = 0;
    {
        ReviewStore store(path, ReviewStore::Access::Learn);
        store.SetDailyNewLimit(kMaxDailyNewLimit);
        const long before = StatusKb("VmRSS");
        LearnSession session(store, sharedFirst, sharedSecond, "Deutsch", "Englisch",
                             DirectionsAsked::Both, kNow);
        sittingKb = StatusKb("VmRSS") - before;
        std::int64_t now = kNow;
        for (int i = 0; i < kAnswers; ++i) {
            std::optional<LearnCard> card;
            nextMs.push_back(TimeRuns(1, [&] {
                                 card = session.Next(now);
                                 session.Counts(now);
                             }).median);
            if (!card) {
                break;
            }
            const Rating rating = i % 5 == 0   ? Rating::Again
                                  : i % 3 == 0 ? Rating::Easy
                                               : Rating::Good;
            answerMs.push_back(
                TimeRuns(1, [&] { session.Answer(*card, rating, now, 3000, 0.5); }).median);
            now += 5000;
        }
    }
    std::printf("answers stored: %zu, median %.2f ms, worst %.2f ms\n", answerMs.size(),
                Median(answerMs), *std::max_element(answerMs.begin(), answerMs.end()));
    std::printf("next card and counts: median %.3f ms, worst %.3f ms\n", Median(nextMs),
                *std::max_element(nextMs.begin(), nextMs.end()));
    std::printf("memory of a sitting over %d pairs: %ld kB\n", kPairs, sittingKb);

    // Opening: the database, the sitting (one pass over the pairs to find
    // the cards learned) and the window shown with its first card.
    QtDialogs dialogs;
    const Timings open = TimeRuns(5, [&] {
        auto store = std::make_unique<ReviewStore>(path, ReviewStore::Access::Learn);
        // The window gets a copy of the loaded words, as from the main window.
        const LearnWords words{std::make_shared<const TextList>(first),
                               std::make_shared<const TextList>(second),
                               "Deutsch",
                               "Englisch",
                               DirectionsAsked::Both,
                               true,
                               1};
        LearnWindow window(std::move(store), words, dialogs, nullptr,
                           [] { return kNow + kMsPerDay; });
        window.show();
        QApplication::processEvents();
    });
    std::printf("window opened: median %.1f ms, worst %.1f ms\n", open.median, open.worst);

    GoalRow("learning window opens over 1,000,000 pairs", open.median, "ms", 1000);
    GoalRow("next card chosen (1,000,000 pairs)", Median(nextMs), "ms", 5);
    GoalRow("answer scheduled and stored on disk, median", Median(answerMs), "ms", 10);
    GoalRow("memory of a sitting, cards never answered", static_cast<double>(sittingKb) / 1024.0,
            "MB", 16);
    return 0;
}
