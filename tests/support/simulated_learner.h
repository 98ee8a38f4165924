#pragma once
// A simulated learner for the optimiser's tests and benchmark: cards are
// scheduled with the default weights, as the program does before fitting,
// while the learner's memory follows other weights. Each day's sitting
// starts at 10:00 UTC (well inside the learning day in any time zone from
// UTC-6 to UTC+13); learning steps are answered when due within the sitting.
// Deterministic: the same settings give the same log on every machine.

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "learn/fsrs.h"
#include "learn/fsrs_optimizer.h"
#include "learn/review_store.h"

struct SimulatedLearner {
    FsrsWeights memoryWeights = kFsrsDefaultWeights;  // how the learner forgets
    int cards = 100;
    int days = 60;
    int newPerDay = 10;
    // Of the answers recalled: Hard below this draw, Easy above 1 - easyShare.
    double hardShare = 0.15;
    double easyShare = 0.10;
    std::uint64_t seed = 1;
};

// 2026-01-01 00:00 UTC.
constexpr std::int64_t kSimulationStartMs = 1767225600000;

// The learning day of a simulated answer, with days starting at 4:00 UTC.
inline std::int64_t SimulatedDay(std::int64_t timeMs) {
    return (timeMs - 4 * 3600000LL) / kMsPerDay;
}

inline std::vector<ReviewLogEntry> SimulateReviewLog(const SimulatedLearner& learner) {
    std::mt19937_64 random(learner.seed);
    const auto draw = [&random] { return double(random() >> 11) * (1.0 / 9007199254740992.0); };
    FsrsParameters scheduler;
    FsrsParameters memory;
    memory.w = learner.memoryWeights;
    struct Card {
        CardMemory scheduled;
        CardMemory remembered;
        bool started = false;
    };
    std::vector<Card> cards(static_cast<std::size_t>(learner.cards));
    std::vector<ReviewLogEntry> log;
    int introduced = 0;
    for (int day = 0; day < learner.days; ++day) {
        std::int64_t now = kSimulationStartMs + day * kMsPerDay + 10 * 3600000LL;
        const std::int64_t sittingEnd = now + 6 * 3600000LL;
        for (int n = 0; n < learner.newPerDay && introduced < learner.cards; ++n, ++introduced) {
            cards[static_cast<std::size_t>(introduced)].started = true;
            cards[static_cast<std::size_t>(introduced)].scheduled.dueMs = now;
        }
        for (;;) {
            // The card due first, if it falls within the sitting.
            Card* next = nullptr;
            for (Card& card : cards) {
                if (card.started && (!next || card.scheduled.dueMs < next->scheduled.dueMs))
                    next = &card;
            }
            if (!next || next->scheduled.dueMs > sittingEnd)
                break;
            now = std::max(now, next->scheduled.dueMs);
            const double recall = Retrievability(memory, next->remembered, now);
            Rating rating = Rating::Again;
            if (next->scheduled.reps == 0 ? draw() < 0.7 : draw() < recall) {
                const double grade = draw();
                rating = grade < learner.hardShare         ? Rating::Hard
                         : grade > 1.0 - learner.easyShare ? Rating::Easy
                                                           : Rating::Good;
            }
            ReviewLogEntry entry;
            entry.cardId = static_cast<qint64>(next - cards.data()) + 1;
            entry.reviewTime = now;
            entry.rating = rating;
            entry.stateBefore = next->scheduled.state;
            entry.durationMs = 3000 + static_cast<qint64>(draw() * 5000);
            log.push_back(entry);
            next->scheduled = NextCard(scheduler, next->scheduled, rating, now, draw());
            next->remembered = NextCard(memory, next->remembered, rating, now, kNoFuzz);
            now += 15000;
        }
    }
    return log;
}

// The first `most` answers of `log` recorded in `store` as the learning
// window records them, the cards of the language pair `first`/`second`
// ("Wort 7"/"word 7" for card 7).
inline void RecordLog(ReviewStore& store, const std::vector<ReviewLogEntry>& log, const Text& first,
                      const Text& second, std::size_t most = SIZE_MAX) {
    FsrsParameters params;
    std::map<qint64, CardMemory> memories;
    for (std::size_t i = 0; i < std::min(most, log.size()); ++i) {
        const ReviewLogEntry& entry = log[i];
        const CardKey key{first, second, "Wort " + std::to_string(entry.cardId),
                          "word " + std::to_string(entry.cardId), CardDirection::FirstToSecond};
        CardMemory& memory = memories[entry.cardId];
        memory = NextCard(params, memory, entry.rating, entry.reviewTime, kNoFuzz);
        store.RecordAnswer(key, memory, entry);
    }
}

inline std::vector<TimedReview> TimedReviews(const std::vector<ReviewLogEntry>& log) {
    std::vector<TimedReview> reviews;
    reviews.reserve(log.size());
    for (const ReviewLogEntry& entry : log)
        reviews.push_back({entry.cardId, entry.reviewTime, static_cast<int>(entry.rating)});
    return reviews;
}

// The two learners the reference figures were taken on: one who forgets
// faster than the defaults say and finds Hard costly, one who keeps words
// longer with a flatter forgetting curve.
inline SimulatedLearner ForgetfulLearner() {
    SimulatedLearner learner;
    learner.memoryWeights = {0.1, 0.6, 1.2, 5.0, 7.0, 0.6, 2.0, 0.01, 1.4, 0.2, 1.0,
                             1.8, 0.1, 0.3, 1.2, 0.3, 2.5, 0.4, 0.2,  0.1, 0.3};
    learner.cards = 300;
    learner.days = 60;
    learner.newPerDay = 10;
    learner.seed = 11;
    return learner;
}

inline SimulatedLearner SteadyLearner() {
    SimulatedLearner learner;
    learner.memoryWeights = {0.5, 2.5,  5.0, 15.0, 5.5, 1.0, 1.5, 0.005, 2.2,  0.1, 0.6,
                             1.2, 0.05, 0.2, 2.0,  0.7, 1.5, 0.6, 0.1,   0.05, 0.12};
    learner.cards = 400;
    learner.days = 80;
    learner.newPerDay = 12;
    learner.hardShare = 0.1;
    learner.easyShare = 0.2;
    learner.seed = 23;
    return learner;
}

// What the published reference optimiser (fsrs-rs 0.5.0 through its Node
// binding, short-term answers on, days starting at 4:00 UTC) made of the
// same logs. The log losses are the plain mean over the scored answers of
// the predictions its own scheduler gives with the default and with its
// fitted weights (our evaluator gives the very same figure for the
// defaults); its own report weighs later answers more, so those figures
// and its RMSE (bins) are kept beside them only for the record. Time: the
// median of five fits on the machine that runs the benchmarks, on the clock
// on the wall (its Node binding waits for the result in steps of about half
// a second) and in processor time (its own work, all threads).
struct ReferenceFit {
    double defaultLogLoss;
    double logLoss;
    double reportedLogLoss;
    double reportedRmseBins;
    double milliseconds;
    double processorMs;
};
constexpr ReferenceFit kForgetfulReference = {0.39752, 0.39154, 0.37706, 0.03603, 513, 6};
constexpr ReferenceFit kSteadyReference = {0.27795, 0.27230, 0.27536, 0.03963, 516, 6};
