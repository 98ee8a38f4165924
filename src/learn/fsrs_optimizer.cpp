/*
 * Fits the 21 scheduler weights to a learner's own answers. Reviews are grouped per card into
 * histories of rating and learning days since the previous answer. Model replays a history with
 * the scheduler's formulas and scores every answer given a day or more after the one before it
 * against the predicted recall. EvaluateWeights runs the model on doubles to get log loss and
 * binned RMSE. OptimizeWeights first fits the four first stabilities by a one-dimensional search,
 * then runs Adam on the mean log loss, takes gradients by running the same model on Dual numbers,
 * clamps the weights after each step and keeps them only if they beat the defaults.
 */
#include "learn/fsrs_optimizer.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <map>

#include "learn/fsrs_dual.h"

namespace {

using std::exp;
using std::log;
using std::pow;

constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500.0;
// Upper bound for w0 to w3 in WeightBounds and the top of the grid that FitInitialStability
// searches.
constexpr double kMaxInitialStability = 100.0;
// Predictions are kept off 0 and 1 so one surprise cannot dominate the loss.
constexpr double kMinPrediction = 0.0001;
constexpr double kMaxPrediction = 0.9999;

// How far each weight may stray from its default before the pull back
// equals the evidence of one answer (the spread of weights among learners).
constexpr FsrsWeights kWeightSpread = {6.43, 9.66, 17.58, 27.85, 0.57, 0.28, 0.6,
                                       0.12, 0.39, 0.18,  0.33,  0.3,  0.09, 0.16,
                                       0.57, 0.25, 1.03,  0.31,  0.32, 0.14, 0.27};

template <class T>
using Weights = std::array<T, 21>;

// The memory model of the scheduler on any number type, so doubles evaluate
// and duals differentiate the very same formulas.
template <class T>
struct Model {
    // Held by reference, so a Model must not outlive the weights array it was built from.
    const Weights<T>& w;
    // Worked out once per set of weights, not once per answer.
    T decay;
    T factor;        // makes the curve pass 90 % at t = S
    T easyStart;     // the difficulty a first Easy gives, unclamped
    T sameDayLapse;  // the most a lapse keeps: 1 / exp(w17 * w18)

    // easyStart calls InitialDifficulty, which reads w; this works only because w is declared, and
    // so initialised, before the T members.
    explicit Model(const Weights<T>& weights)
        : w(weights),
          decay(-weights[20]),
          factor(pow(0.9, 1.0 / decay) - 1.0),
          easyStart(InitialDifficulty(4)),
          sameDayLapse(1.0 / exp(weights[17] * weights[18])) {}

    // Worked number with the defaults: decay is -0.1542 and factor is about 0.9804, so days equal
    // to s give 1.9804^-0.1542 ≈ 0.9.
    T Recall(double days, const T& s) const { return pow(1.0 + factor * days / s, decay); }
    T InitialDifficulty(int rating) const { return w[4] - exp(w[5] * double(rating - 1)) + 1.0; }
    T NextDifficulty(const T& d, int rating) const {
        // 3 - rating raises difficulty by 2·w6 on Again and lowers it by w6 on Easy; the factor
        // (10 - d)/9 shrinks the step to nothing as d nears 10.
        const T damped = d + w[6] * double(3 - rating) * (10.0 - d) / 9.0;
        // Mean reversion toward easyStart by the share w7 comes before the clamp; a Dual clamped
        // at 1 or 10 loses its derivatives.
        return ClampValue(w[7] * easyStart + (1.0 - w[7]) * damped, 1.0, 10.0);
    }
    T RecallStability(const T& d, const T& s, const T& r, int rating) const {
        // There is no growth when r is 1, because exp(0) - 1 is 0. Lower recall, lower difficulty
        // and lower stability all raise the factor.
        T factorUp = exp(w[8]) * (11.0 - d) * pow(s, -w[9]) * (exp((1.0 - r) * w[10]) - 1.0);
        // The ratings are the Rating enum values, so 2 is Hard, scaled by w15, and 4 is Easy,
        // scaled by w16.
        if (rating == 2)
            factorUp = factorUp * w[15];
        if (rating == 4)
            factorUp = factorUp * w[16];
        return s * (1.0 + factorUp);
    }
    T ForgetStability(const T& d, const T& s, const T& r) const {
        const T forgotten =
            w[11] * pow(d, -w[12]) * (pow(s + 1.0, w[13]) - 1.0) * exp((1.0 - r) * w[14]);
        const T sameDay = s * sameDayLapse;
        // MinValue returns one of the two operands, so the gradient flows only through the smaller
        // one.
        return MinValue(forgotten, sameDay);
    }
    T ShortTermStability(const T& s, int rating) const {
        // There is no forgetting term on the same day. With the defaults, Good on s = 1 gives
        // exp(0.5425 · 0.0912) ≈ 1.051.
        T increase = exp(w[17] * (double(rating - 3) + w[18])) * pow(s, -w[19]);
        // A floored increase is the constant 1, so that answer's stability then carries no
        // gradient through the increase.
        if (rating > 1 && Value(increase) < 1.0)
            increase = T(1.0);
        return s * increase;
    }

    // Walks one card's history and hands each scored answer's prediction
    // and outcome to `score`.
    template <class Score>
    void Walk(const CardHistory& history, Score&& score) const {
        if (history.empty())
            return;
        // The first answer only sets the start state, w[rating - 1] and its initial difficulty; it
        // is never scored, since nothing earlier predicts it.
        const int first = std::clamp(history[0].rating, 1, 4);
        T s = ClampValue(w[first - 1], kMinStability, kMaxStability);
        T d = ClampValue(InitialDifficulty(first), 1.0, 10.0);
        for (std::size_t i = 1; i < history.size(); ++i) {
            const int rating = std::clamp(history[i].rating, 1, 4);
            const int days = history[i].deltaDays;
            T next;
            // Only answers a day or more after the previous one are scored. ScoredReviewCount
            // counts the same condition, and FitQuality.predictions counts these scores.
            if (days > 0) {
                const T r = Recall(days, s);
                // Any rating above Again counts as recalled.
                score(r, rating > 1);
                next = rating == 1 ? ForgetStability(d, s, r) : RecallStability(d, s, r, rating);
            } else {
                next = ShortTermStability(s, rating);
            }
            // Difficulty changes on every answer, same-day ones included, and only after next has
            // used the old d.
            d = NextDifficulty(d, rating);
            s = ClampValue(next, kMinStability, kMaxStability);
        }
    }
};

template <class T>
T CrossEntropy(const T& prediction, bool recalled) {
    // The clamp limits one answer's share of the loss to -log(0.0001) ≈ 9.21; a Dual clamped here
    // carries no gradient.
    const T p = ClampValue(prediction, kMinPrediction, kMaxPrediction);
    return recalled ? -log(p) : -log(T(1.0) - p);
}

// The share of answers recalled against the mean prediction, in 20 bins of
// the prediction that grow finer toward 1, weighted by their answers.
double RmseBins(const std::vector<std::pair<double, bool>>& predictions) {
    constexpr int kBins = 20;
    std::array<double, kBins> predicted{}, actual{}, count{};
    const double logBase = std::log(double(kBins + 1));
    for (const auto& [p, recalled] : predictions) {
        // The bin is floor(21^p) - 1, so bins are wide near 0 and narrow near 1. For example, p =
        // 0.5 gives 4.58 and bin 3, p = 0.9 gives 15.49 and bin 14, and p = 0.9999 gives 20.99 and
        // bin 19.
        const int bin =
            std::clamp(static_cast<int>(std::floor(std::exp(p * logBase)) - 1.0), 0, kBins - 1);
        predicted[bin] += p;
        actual[bin] += recalled ? 1.0 : 0.0;
        count[bin] += 1.0;
    }
    double sum = 0, total = 0;
    for (int b = 0; b < kBins; ++b) {
        if (count[b] == 0)
            continue;
        const double gap = (predicted[b] - actual[b]) / count[b];
        // Squaring the mean gap and multiplying by the count weights each bin by its number of
        // answers.
        sum += gap * gap * count[b];
        total += count[b];
    }
    return total > 0 ? std::sqrt(sum / total) : 0.0;
}

// Log loss of one first stability against the (days, recalled) answers that
// followed, with a faint pull toward its default.
double InitialLoss(double s, double decay, double fallback,
                   const std::map<int, std::pair<double, double>>& byDays) {
    const double factor = std::pow(0.9, 1.0 / decay) - 1.0;
    double loss = 0;
    for (const auto& [days, counts] : byDays) {
        const double p =
            std::clamp(std::pow(1.0 + factor * days / s, decay), kMinPrediction, kMaxPrediction);
        // counts.first is the number recalled and counts.second the total, so this adds one
        // weighted term pair per distinct day gap rather than per answer.
        loss -= counts.first * std::log(p) + (counts.second - counts.first) * std::log(1.0 - p);
    }
    // Example: moving w0 from 0.212 to 1.812 adds 1.6 / 16 = 0.1 to the loss.
    return loss + std::abs(s - fallback) / 16.0;
}

double FitInitialStability(double decay, double fallback,
                           const std::map<int, std::pair<double, double>>& byDays) {
    // A grid in log space, then golden-section search around its best point.
    const double lowLog = std::log(kMinStability);
    const double highLog = std::log(kMaxInitialStability);
    // 121 points from 0.001 to 100, spaced evenly in log space, about a factor of 1.1 apart.
    constexpr int kGrid = 120;
    int best = 0;
    double bestLoss = 1e300;
    for (int i = 0; i <= kGrid; ++i) {
        const double loss =
            InitialLoss(std::exp(lowLog + (highLog - lowLog) * i / kGrid), decay, fallback, byDays);
        if (loss < bestLoss) {
            bestLoss = loss;
            best = i;
        }
    }
    // The bracket runs from the best point's neighbours, clipped at the grid ends.
    double a = lowLog + (highLog - lowLog) * std::max(best - 1, 0) / kGrid;
    double b = lowLog + (highLog - lowLog) * std::min(best + 1, kGrid) / kGrid;
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    // Each round keeps 0.618 of the bracket, so 60 rounds shrink its log width by about 3e-13.
    // Both losses are recomputed every round.
    for (int i = 0; i < 60; ++i) {
        const double c = b - ratio * (b - a);
        const double e = a + ratio * (b - a);
        if (InitialLoss(std::exp(c), decay, fallback, byDays) <
            InitialLoss(std::exp(e), decay, fallback, byDays))
            b = e;
        else
            a = c;
    }
    return std::exp((a + b) / 2.0);
}

// Mean log loss and its gradient (with the pull toward `anchor`).
double LossAndGradient(const FsrsWeights& w, const FsrsWeights& anchor,
                       const std::vector<CardHistory>& histories, long long scored,
                       FsrsWeights& gradient) {
    // Each weight becomes a variable with derivative 1 at its own index, so total.d collects the
    // partial derivatives of the summed loss.
    Weights<Dual> dw;
    for (int i = 0; i < 21; ++i)
        dw[i] = Dual::Variable(w[i], i);
    const Model<Dual> model(dw);
    Dual total(0.0);
    for (const CardHistory& history : histories) {
        model.Walk(history, [&](const Dual& r, bool recalled) {
            const Dual loss = CrossEntropy(r, recalled);
            total.v += loss.v;
            for (int i = 0; i < Dual::kSize; ++i)
                total.d[i] += loss.d[i];
        });
    }
    // Dividing by at least 1 keeps an empty set of answers from dividing by zero.
    const double n = double(std::max<long long>(scored, 1));
    double penalty = 0;
    for (int i = 0; i < 21; ++i) {
        // z is the weight's distance from the anchor in units of its spread. It adds z² to the
        // loss and 2z / spread to the gradient.
        const double z = (w[i] - anchor[i]) / kWeightSpread[i];
        penalty += z * z;
        gradient[i] = (total.d[i] + 2.0 * z / kWeightSpread[i]) / n;
    }
    return (total.v + penalty) / n;
}

}  // namespace

// Gives the Julian day of the date on which the learning day starts, so the difference of two
// numbers counts learning days that begin at 4:00.
std::int64_t LearningDayNumber(std::int64_t timeMs) {
    return QDateTime::fromMSecsSinceEpoch(LearningDayStart(timeMs)).date().toJulianDay();
}

std::vector<CardHistory> BuildHistories(std::vector<TimedReview> reviews,
                                        const std::function<std::int64_t(std::int64_t)>& dayOf) {
    // Sorts by card, then by time. Reviews with the same card and time keep their input order.
    std::stable_sort(reviews.begin(), reviews.end(),
                     [](const TimedReview& a, const TimedReview& b) {
                         return a.cardId != b.cardId ? a.cardId < b.cardId : a.timeMs < b.timeMs;
                     });
    std::vector<CardHistory> histories;
    std::int64_t lastCard = 0;
    std::int64_t lastDay = 0;
    for (std::size_t i = 0; i < reviews.size(); ++i) {
        const TimedReview& review = reviews[i];
        const std::int64_t day = dayOf(review.timeMs);
        // The first review always opens a history, so a card id of 0 does not merge with the
        // initial lastCard.
        if (i == 0 || review.cardId != lastCard) {
            histories.emplace_back();
            histories.back().push_back({review.rating, 0});
        } else {
            // A clock set back counts as the same day, and the upper clamp keeps the narrowing to
            // int in range.
            const std::int64_t days = std::clamp<std::int64_t>(day - lastDay, 0, 100000);
            histories.back().push_back({review.rating, static_cast<int>(days)});
        }
        lastCard = review.cardId;
        lastDay = day;
    }
    return histories;
}

// Counts what Model::Walk scores: never the first answer of a history, nor any same-day answer.
long long ScoredReviewCount(const std::vector<CardHistory>& histories) {
    long long count = 0;
    for (const CardHistory& history : histories)
        for (std::size_t i = 1; i < history.size(); ++i)
            count += history[i].deltaDays > 0 ? 1 : 0;
    return count;
}

FitQuality EvaluateWeights(const FsrsWeights& w, const std::vector<CardHistory>& histories) {
    const Model<double> model(w);
    std::vector<std::pair<double, bool>> predictions;
    double loss = 0;
    for (const CardHistory& history : histories) {
        model.Walk(history, [&](double r, bool recalled) {
            loss += CrossEntropy(r, recalled);
            predictions.emplace_back(r, recalled);
        });
    }
    FitQuality quality;
    quality.predictions = static_cast<long long>(predictions.size());
    // With nothing scored, logLoss and rmseBins keep the values of a default FitQuality.
    if (!predictions.empty()) {
        quality.logLoss = loss / double(predictions.size());
        quality.rmseBins = RmseBins(predictions);
    }
    return quality;
}

const std::array<std::array<double, 2>, 21>& WeightBounds() {
    // Built once on the first call. Each row holds the low and high bound of the weight at that
    // index, and the last row keeps w20, the decay, within 0.1 to 0.8.
    static const std::array<std::array<double, 2>, 21> bounds = {{
        {kMinStability, kMaxInitialStability},
        {kMinStability, kMaxInitialStability},
        {kMinStability, kMaxInitialStability},
        {kMinStability, kMaxInitialStability},
        {1.0, 10.0},
        {0.001, 4.0},
        {0.001, 4.0},
        {0.001, 0.75},
        {0.0, 4.5},
        {0.0, 0.8},
        {0.001, 3.5},
        {0.001, 5.0},
        {0.001, 0.25},
        {0.001, 0.9},
        {0.0, 4.0},
        {0.0, 1.0},
        {1.0, 6.0},
        {0.0, 2.0},
        {0.0, 2.0},
        {0.0, 0.8},
        {0.1, 0.8},
    }};
    return bounds;
}

FsrsWeights ClampWeights(FsrsWeights w) {
    const auto& bounds = WeightBounds();
    for (int i = 0; i < 21; ++i) {
        // A NaN or infinite weight is replaced by its default instead of being clamped.
        w[i] = std::isfinite(w[i]) ? std::clamp(w[i], bounds[i][0], bounds[i][1])
                                   : kFsrsDefaultWeights[i];
    }
    return w;
}

FsrsWeights PretrainInitialStabilities(const std::vector<CardHistory>& histories) {
    FsrsWeights w = kFsrsDefaultWeights;
    const double decay = -w[20];
    // Per first rating: days to the first answer a day or more later ->
    // (recalled, answers).
    std::array<std::map<int, std::pair<double, double>>, 4> byRating;
    std::array<double, 4> answers{};
    for (const CardHistory& history : histories) {
        if (history.empty())
            continue;
        const int first = std::clamp(history[0].rating, 1, 4);
        // Per card, only the first answer a day or more after the first one counts. Same-day
        // answers before it are skipped, and the break stops after it.
        for (std::size_t i = 1; i < history.size(); ++i) {
            if (history[i].deltaDays <= 0)
                continue;
            auto& counts = byRating[first - 1][history[i].deltaDays];
            counts.first += history[i].rating > 1 ? 1.0 : 0.0;
            counts.second += 1.0;
            answers[first - 1] += 1.0;
            break;
        }
    }
    // A rating seen too rarely takes the fitted value of the nearest one
    // scaled as the defaults are; with none at all the defaults stay.
    constexpr double kMinAnswers = 8;
    std::array<bool, 4> fitted{};
    for (int r = 0; r < 4; ++r) {
        // A rating seen in fewer than 8 such answers is left unfitted here.
        if (answers[r] >= kMinAnswers) {
            w[r] = FitInitialStability(decay, kFsrsDefaultWeights[r], byRating[r]);
            fitted[r] = true;
        }
    }
    for (int r = 0; r < 4; ++r) {
        if (fitted[r])
            continue;
        for (int distance = 1; distance < 4; ++distance) {
            // Checks the lower neighbour first, then the higher one, one step further each round.
            // Example: if only Good (index 2) was fitted, index 0 gets w2 · 0.212 / 2.3065 at
            // distance 2.
            const int near = fitted[std::max(r - distance, 0)] && r - distance >= 0
                                 ? r - distance
                                 : (r + distance < 4 && fitted[r + distance] ? r + distance : -1);
            if (near >= 0) {
                w[r] = w[near] * kFsrsDefaultWeights[r] / kFsrsDefaultWeights[near];
                break;
            }
        }
    }
    // A better first answer never leaves the word less stable.
    for (int r = 1; r < 4; ++r)
        w[r] = std::max(w[r], w[r - 1]);
    // w0 to w3 share the same bounds, so clamping keeps the ordering made above.
    return ClampWeights(w);
}

OptimizerResult OptimizeWeights(const std::vector<CardHistory>& histories,
                                const OptimizerOptions& options) {
    OptimizerResult result;
    result.before = EvaluateWeights(kFsrsDefaultWeights, histories);
    result.after = result.before;
    // This count depends only on the day gaps, so it is the same under any weights.
    const long long scored = result.before.predictions;
    // With too few answers, result.weights is left as constructed and after equals before.
    if (scored < kMinScoredReviews)
        return result;

    // The pretrained weights are both the starting point and the anchor the penalty pulls toward.
    const FsrsWeights start = PretrainInitialStabilities(histories);
    FsrsWeights w = start;
    FsrsWeights m{}, v{}, gradient{};
    constexpr double kBeta1 = 0.9, kBeta2 = 0.999, kEpsilon = 1e-8;
    // Without a given count, one step per 128 scored answers, kept within 10 to 250. Example: 1392
    // answers give 10 steps and 12800 give 100.
    const int steps = options.steps > 0
                          ? options.steps
                          : static_cast<int>(std::clamp<long long>(scored / 128, 10, 250));
    for (int t = 1; t <= steps; ++t) {
        LossAndGradient(w, start, histories, scored, gradient);
        // The step shrinks along a half cosine to a tenth of its start.
        const double progress = double(t - 1) / steps;
        // The first step uses the full learning rate; the last comes close to a tenth of it.
        const double rate =
            options.learningRate * (0.1 + 0.9 * 0.5 * (1.0 + std::cos(progress * M_PI)));
        // Bias corrections for the zero-initialised moments m and v.
        const double fix1 = 1.0 - std::pow(kBeta1, t);
        const double fix2 = 1.0 - std::pow(kBeta2, t);
        for (int i = 0; i < 21; ++i) {
            m[i] = kBeta1 * m[i] + (1.0 - kBeta1) * gradient[i];
            v[i] = kBeta2 * v[i] + (1.0 - kBeta2) * gradient[i] * gradient[i];
            w[i] -= rate * (m[i] / fix1) / (std::sqrt(v[i] / fix2) + kEpsilon);
        }
        // Clamping after every step keeps the next gradient inside WeightBounds.
        w = ClampWeights(w);
        // Returning false from progress stops the fit with cancelled set; weights stay unset and
        // after stays equal to before.
        if (options.progress && !options.progress(t, steps)) {
            result.cancelled = true;
            return result;
        }
    }
    const FitQuality fitted = EvaluateWeights(w, histories);
    // Weights that predict worse than the defaults are not worth keeping.
    if (fitted.logLoss < result.before.logLoss) {
        result.weights = w;
        result.after = fitted;
    }
    return result;
}
