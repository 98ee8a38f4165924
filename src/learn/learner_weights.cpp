/*
 * Fits scheduler weights to the review log. FitLearnerWeights files each stored card under its
 * language pair, with the languages in one fixed order. It fits one set over all reviews and, when
 * at least two pairs have reviews, one set for each pair with enough scored answers. WeightsToKeep
 * turns a fit into the sets to store, with the set for all under empty names. WeightsForPair picks
 * a pair's own set from those, else the set for all, else the defaults. The folder-level functions
 * open the database read only to fit or to list sets, and for learning to store or clear them.
 */
#include "learn/learner_weights.h"

#include <algorithm>
#include <map>
#include <utility>

#include "learn/card_identity.h"
#include "learn/review_log_reader.h"

namespace {

using Pair = std::pair<Text, Text>;

// A language pair in one order whatever the order and spelling of its
// languages ("en" and "English" are one), with its names as written.
struct OrderedPair {
    Pair keys;
    Pair names;
};

// Comparing the keys makes both orders give one key pair. The names swap along with the keys, so
// each name stays beside its own key. Equal keys keep the order given.
OrderedPair Ordered(const Text& first, const Text& second) {
    const Text a = CardLanguageKey(first);
    const Text b = CardLanguageKey(second);
    return b >= a ? OrderedPair{{a, b}, {first, second}} : OrderedPair{{b, a}, {second, first}};
}

bool Changed(const OptimizerResult& result) {
    // A fit counts only when it finished and moved away from the defaults. A finished fit that
    // comes back as exactly the defaults stores nothing.
    return !result.cancelled && result.weights != kFsrsDefaultWeights;
}

}  // namespace

LearnerFit FitLearnerWeights(const ReviewStore& store, const OptimizerOptions& options) {
    LearnerFit fit;
    // Maps a card id to its ordered key pair. Reviews of cards missing here stay out of the
    // per-pair groups but still enter the fit for all.
    std::map<qint64, Pair> pairOfCard;
    std::map<Pair, Pair> namesOf;  // the names the pair's first card gives
    for (const StoredCard& card : store.AllCards()) {
        const OrderedPair pair = Ordered(card.key.firstLanguage, card.key.secondLanguage);
        pairOfCard[card.id] = pair.keys;
        // emplace keeps the first card's spelling for a pair; later cards with other spellings do
        // not replace it.
        namesOf.emplace(pair.keys, pair.names);
    }
    const std::vector<TimedReview> reviews = StoredReviews(store);
    std::map<Pair, std::vector<TimedReview>> byPair;
    for (const TimedReview& review : reviews) {
        const auto found = pairOfCard.find(review.cardId);
        if (found != pairOfCard.end()) {
            byPair[found->second].push_back(review);
        }
    }
    const std::vector<CardHistory> histories = BuildHistories(reviews);
    fit.scored = ScoredReviewCount(histories);
    // Before and after both start as the defaults' score, so a log with too few answers still
    // reports its figures.
    fit.all.before = fit.all.after = EvaluateWeights(kFsrsDefaultWeights, histories);
    if (fit.scored < kMinScoredReviews) {
        return fit;
    }
    fit.all = OptimizeWeights(histories, options);
    fit.cancelled = fit.all.cancelled;
    // A pair of its own only when another pair has answers too: otherwise
    // its weights are the ones for all.
    if (byPair.size() < 2 || fit.cancelled) {
        return fit;
    }
    for (auto& [pair, pairReviews] : byPair) {
        // The group can be moved because byPair is not read again after this loop.
        const std::vector<CardHistory> pairHistories = BuildHistories(std::move(pairReviews));
        if (ScoredReviewCount(pairHistories) < kMinScoredReviews) {
            continue;
        }
        // Every key of byPair was also put into namesOf from the same cards, so operator[] adds
        // nothing here.
        const Pair& names = namesOf[pair];
        PairFit pairFit{names.first, names.second, OptimizeWeights(pairHistories, options)};
        // A cancel during any pair marks the whole fit cancelled, and WeightsToKeep then keeps
        // nothing of it.
        if (pairFit.result.cancelled) {
            fit.cancelled = true;
            return fit;
        }
        fit.pairs.push_back(std::move(pairFit));
    }
    return fit;
}

long long MissingReviews(long long scored) {
    // Enough answers or more gives 0, and one answer short gives 1.
    return std::max(kMinScoredReviews - scored, 0LL);
}

std::vector<FittedWeights> WeightsToKeep(const LearnerFit& fit) {
    std::vector<FittedWeights> kept;
    // If the set for all did not change, nothing is kept, even when a pair's own set differs.
    if (fit.cancelled || !Changed(fit.all)) {
        return kept;
    }
    // Empty names mark the set for all, which is what WeightsForPair looks for.
    kept.push_back({Text(), Text(), fit.all.weights});
    for (const PairFit& pair : fit.pairs) {
        if (Changed(pair.result)) {
            kept.push_back({pair.firstLanguage, pair.secondLanguage, pair.result.weights});
        }
    }
    return kept;
}

std::array<double, 21> WeightsForPair(const std::vector<FittedWeights>& kept, const Text& first,
                                      const Text& second) {
    const Pair wanted = Ordered(first, second).keys;
    const FittedWeights* forAll = nullptr;
    for (const FittedWeights& set : kept) {
        // The set for all is noted and the search goes on, so a pair's own set wins wherever it
        // stands in the list.
        if (set.firstLanguage.empty() && set.secondLanguage.empty()) {
            forAll = &set;
        } else if (Ordered(set.firstLanguage, set.secondLanguage).keys == wanted) {
            // Stored sets are clamped before use, while the defaults are returned as they are.
            return ClampWeights(set.weights);
        }
    }
    return forAll ? ClampWeights(forAll->weights) : kFsrsDefaultWeights;
}

LearnerFit FitOwnLog(const QString& dataFolder, const OptimizerOptions& options) {
    const ReviewStore store(ReviewStore::DatabasePath(dataFolder), ReviewStore::Access::Read);
    return FitLearnerWeights(store, options);
}

void KeepFit(const QString& dataFolder, const LearnerFit& fit) {
    ReviewStore store(ReviewStore::DatabasePath(dataFolder), ReviewStore::Access::Learn);
    store.SetFittedWeights(WeightsToKeep(fit));
}

void RestoreDefaultWeights(const QString& dataFolder) {
    const QString path = ReviewStore::DatabasePath(dataFolder);
    // The check goes through a read-only open, so a folder with no database or no kept sets gets
    // none made.
    if (KeptWeights(dataFolder).empty()) {
        return;  // nothing to undo; no database made for it
    }
    ReviewStore store(path, ReviewStore::Access::Learn);
    store.SetFittedWeights({});
}

std::vector<FittedWeights> KeptWeights(const QString& dataFolder) {
    const ReviewStore store(ReviewStore::DatabasePath(dataFolder), ReviewStore::Access::Read);
    return store.AllFittedWeights();
}
