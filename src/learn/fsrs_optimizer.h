#pragma once
// Fits the scheduler's 21 weights to a learner's own answers. The review log
// becomes one history per card, one answer per learning day (later answers
// on the same day count as short-term reviews with 0 days between them).
// Each answer given after at least a day is a prediction to score: the
// chance of recall the weights give it against whether the learner knew the
// word. The first stabilities are fitted from the second answers alone, then
// all weights descend the log loss of those predictions (Adam, the weights
// kept within their bounds and pulled gently toward the defaults). Plain
// logic, deterministic: the same log always gives the same weights.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "learn/fsrs.h"

using FsrsWeights = std::array<double, 21>;

// One answer of a card's history: its rating and the learning days since
// the card's previous answer (0 for the first and for same-day answers).
struct HistoryReview {
    int rating = 3;  // 1 ... 4
    int deltaDays = 0;
};
using CardHistory = std::vector<HistoryReview>;

struct TimedReview {
    std::int64_t cardId = 0;
    std::int64_t timeMs = 0;
    int rating = 3;
};

// The learning day of a time (a day number; 4:00 local time starts a day).
std::int64_t LearningDayNumber(std::int64_t timeMs);

// The histories of the cards in `reviews` (any order; sorted by card and
// time here). `dayOf` gives an answer's learning day.
std::vector<CardHistory> BuildHistories(
    std::vector<TimedReview> reviews,
    const std::function<std::int64_t(std::int64_t)>& dayOf = LearningDayNumber);

struct FitQuality {
    double logLoss = 0;
    double rmseBins = 0;
    long long predictions = 0;  // answers scored
};

// How well `w` predicts the answers given after a day or more.
FitQuality EvaluateWeights(const FsrsWeights& w, const std::vector<CardHistory>& histories);

// The answers that can be scored (given a day or more after the previous).
long long ScoredReviewCount(const std::vector<CardHistory>& histories);

// Fewer scored answers than this give too little to fit.
constexpr long long kMinScoredReviews = 400;

struct OptimizerOptions {
    // Steps of descent over the whole log; 0: one per 128 scored answers,
    // at least 10 and at most 250 (a bigger log earns more steps, as it
    // tells the weights more).
    int steps = 0;
    double learningRate = 0.04;
    // Called after every step with the steps done; returning false stops
    // early (the weights found so far are then dropped: the result is the
    // defaults).
    std::function<bool(int done, int total)> progress;
};

struct OptimizerResult {
    FsrsWeights weights = kFsrsDefaultWeights;
    FitQuality before;  // with the default weights
    FitQuality after;
    bool cancelled = false;
};

// Fits the weights to `histories`. With fewer than kMinScoredReviews scored
// answers the defaults come back unchanged.
OptimizerResult OptimizeWeights(const std::vector<CardHistory>& histories,
                                const OptimizerOptions& options = {});

// The first stabilities (w0 ... w3) fitted from the cards' second answers,
// the others' defaults kept; exposed for tests.
FsrsWeights PretrainInitialStabilities(const std::vector<CardHistory>& histories);

// Each weight's lowest and highest value.
const std::array<std::array<double, 2>, 21>& WeightBounds();
FsrsWeights ClampWeights(FsrsWeights w);
