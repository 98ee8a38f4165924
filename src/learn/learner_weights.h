#pragma once
// The weights fitted to the learner's own log: one set for every language
// pair with enough answers of its own and one for all pairs together, which
// the pairs with too few answers use. What is kept, and which weights a
// pair's cards are scheduled with.

#include <QString>
#include <array>
#include <vector>

#include "learn/fsrs_optimizer.h"
#include "learn/review_store.h"
#include "platform/text_type.h"

struct PairFit {
    Text firstLanguage;  // as the cards keep them
    Text secondLanguage;
    OptimizerResult result;
};

struct LearnerFit {
    OptimizerResult all;  // over the whole log
    std::vector<PairFit> pairs;
    long long scored = 0;  // answers that can be scored, all pairs
    bool cancelled = false;
};

// Fits the sets for the log of `store`. With fewer than kMinScoredReviews
// scored answers in all nothing is fitted (see MissingReviews).
LearnerFit FitLearnerWeights(const ReviewStore& store, const OptimizerOptions& options = {});
// How many more scored answers the fit needs; 0 when there are enough.
long long MissingReviews(long long scored);

// The sets worth keeping: the one for all (with empty names) and each pair's
// own, when fitted; empty when nothing was fitted.
std::vector<FittedWeights> WeightsToKeep(const LearnerFit& fit);

// The weights for cards of the pair `first`/`second` (either order): the
// pair's own set, else the one for all, else the defaults.
std::array<double, 21> WeightsForPair(const std::vector<FittedWeights>& kept, const Text& first,
                                      const Text& second);

// The same for the learner's own database in `dataFolder`: the fit of its
// log (read only; nothing is made where there is none), keeping a fit's
// sets (AppError when the database cannot take them, e.g. while another
// program learns with it), going back to the defaults, and the kept sets.
LearnerFit FitOwnLog(const QString& dataFolder, const OptimizerOptions& options = {});
void KeepFit(const QString& dataFolder, const LearnerFit& fit);
void RestoreDefaultWeights(const QString& dataFolder);
std::vector<FittedWeights> KeptWeights(const QString& dataFolder);
