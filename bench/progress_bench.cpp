// The learning mode's figures over a million loaded pairs: the progress
// window's figures read from a database of 20,000 answered cards (both
// directions asked, two million cards), the window made and drawn, and the
// scheduler's part of one answer.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_list.h"
#include "bench_stats.h"
#include "learn/fsrs.h"
#include "learn/progress.h"
#include "learn/progress_window.h"
#include "learn/review_store.h"

namespace {

constexpr int kPairs = 1000000;
constexpr int kAnswered = 20000;

// Every 50th pair answered in both directions over the last 60 days, in
// every state, each with one answer in the log.
void FillDatabase(const QString& path, const TextList& first, const TextList& second,
                  std::int64_t now) {
    ReviewStore store(path, ReviewStore::Access::Learn);
    for (int i = 0; i < kAnswered; ++i) {
        const std::size_t pair = static_cast<std::size_t>(i / 2) * 100;
        const CardKey key{"Deutsch", "Englisch", first[pair], second[pair],
                          i % 2 ? CardDirection::SecondToFirst : CardDirection::FirstToSecond};
        CardMemory memory;
        memory.state = static_cast<CardState>(1 + i % 3);
        memory.reps = 3;
        memory.stability = 1 + i % 40;
        memory.difficulty = 5;
        memory.lastReviewMs = now - (i % 60) * kMsPerDay;
        memory.dueMs =
            memory.lastReviewMs + static_cast<std::int64_t>(memory.stability * kMsPerDay);
        store.RecordAnswer(
            key, memory,
            ReviewLogEntry{0, memory.lastReviewMs, i % 7 ? Rating::Good : Rating::Again,
                           CardState::Review, 0, 2000});
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Thousands of answers, each synced, are written in memory where there
    // is a folder in memory; reading them is what is measured.
    QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                          ? QStringLiteral("/dev/shm/paukomat-bench-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/paukomat-bench-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("lernstand.sqlite"));
    TextList first;
    TextList second;
    BenchWords(kPairs, first, second);
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    FillDatabase(path, first, second, now);
    std::printf("%d pairs, %d answered cards\n", kPairs, kAnswered);

    ProgressFigures figures;
    const Timings read = TimeRuns(5, [&] {
        const ReviewStore store(path, ReviewStore::Access::Read);
        figures =
            ReadProgress(store, first, second, "Deutsch", "Englisch", DirectionsAsked::Both, now);
    });
    std::printf("figures: new %lld, learning %lld, review %lld, due today %lld\n",
                figures.counts.newCards, figures.counts.learning, figures.counts.review,
                figures.counts.dueToday);
    std::printf("progress figures read: best %.1f ms, median %.1f ms\n", read.best, read.median);
    // Where the time goes: the database's cards, the count over the pairs,
    // the review log by weeks.
    {
        const ReviewStore store(path, ReviewStore::Access::Read);
        std::vector<StoredCard> stored;
        const Timings cards =
            TimeRuns(5, [&] { stored = store.CardsOfLanguages("Deutsch", "Englisch"); });
        const Timings count = TimeRuns(5, [&] {
            CountCards(first, second, "Deutsch", "Englisch", DirectionsAsked::Both, stored, now);
        });
        const Timings weeks = TimeRuns(5, [&] {
            RetentionByWeek([&](const ReviewVisitor& visit) { store.ForEachReview(visit); }, now);
        });
        std::printf("  stored cards read %.1f ms, pairs counted %.1f ms, weeks %.1f ms (medians)\n",
                    cards.median, count.median, weeks.median);
    }

    const Timings drawn = TimeRuns(5, [&] {
        ProgressWindow window(figures, now);
        window.show();
        const QPixmap picture = window.grab();
        if (picture.isNull())
            std::printf("nothing drawn\n");
    });
    std::printf("progress window made and drawn: best %.1f ms, median %.1f ms\n", drawn.best,
                drawn.median);

    // The scheduler's part of an answer: the four buttons' intervals and
    // the card after the rating, for a card in review.
    const FsrsParameters params;
    CardMemory card;
    card.state = CardState::Review;
    card.reps = 5;
    card.stability = 12;
    card.difficulty = 5;
    card.lastReviewMs = now - 11 * kMsPerDay;
    constexpr int kAnswers = 10000;
    double sink = 0;
    const Timings scheduled = TimeRuns(5, [&] {
        for (int i = 0; i < kAnswers; ++i) {
            const auto intervals = PreviewIntervals(params, card, now + i);
            const CardMemory next = NextCard(params, card, Rating::Good, now + i, 0.5);
            sink += static_cast<double>(intervals[2]) + next.stability;
        }
    });
    const double perAnswerMs = scheduled.median / kAnswers;
    if (sink < 0)
        std::printf("impossible\n");  // keeps the work from being optimised away
    std::printf("scheduling one answer (buttons and next card): %.4f ms\n", perAnswerMs);

    GoalRow("learning: progress figures, 1M pairs both ways (median)", read.median, "ms", 1000);
    GoalRow("learning: progress window made and drawn (median)", drawn.median + read.median, "ms",
            1000);
    GoalRow("learning: scheduling one answer, logic (median)", perAnswerMs, "ms", 1);
    return 0;
}
