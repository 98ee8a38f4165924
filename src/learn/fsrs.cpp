#include "learn/fsrs.h"

#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500.0;
constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr int kDayStartHour = 4;

double Decay(const FsrsParameters& params) {
    return -params.w[20];
}

// The factor that makes the forgetting curve pass 90 % at t = S.
double CurveFactor(const FsrsParameters& params) {
    return std::pow(0.9, 1.0 / Decay(params)) - 1.0;
}

double ForgettingCurve(const FsrsParameters& params, double elapsedDays, double stability) {
    return std::pow(1.0 + CurveFactor(params) * elapsedDays / stability, Decay(params));
}

double ClampDifficulty(double d) {
    return std::clamp(d, 1.0, 10.0);
}
double ClampStability(double s) {
    return std::clamp(s, kMinStability, kMaxStability);
}

int Grade(Rating rating) {
    return static_cast<int>(rating);
}

// The difficulty a first answer gives, not yet clamped (the mean reversion
// pulls towards the unclamped value of Easy).
double InitialDifficulty(const FsrsParameters& params, Rating rating) {
    const auto& w = params.w;
    return w[4] - std::exp(w[5] * (Grade(rating) - 1)) + 1.0;
}

double NextDifficulty(const FsrsParameters& params, double d, Rating rating) {
    const auto& w = params.w;
    const double delta = -w[6] * (Grade(rating) - 3);
    const double damped = d + delta * (10.0 - d) / 9.0;
    const double reverted = w[7] * InitialDifficulty(params, Rating::Easy) + (1.0 - w[7]) * damped;
    return ClampDifficulty(reverted);
}

double RecallStability(const FsrsParameters& params, double d, double s, double r, Rating rating) {
    const auto& w = params.w;
    const double hardPenalty = rating == Rating::Hard ? w[15] : 1.0;
    const double easyBonus = rating == Rating::Easy ? w[16] : 1.0;
    return s * (1.0 + std::exp(w[8]) * (11.0 - d) * std::pow(s, -w[9]) *
                          (std::exp((1.0 - r) * w[10]) - 1.0) * hardPenalty * easyBonus);
}

double ForgetStability(const FsrsParameters& params, double d, double s, double r) {
    const auto& w = params.w;
    const double forgotten = w[11] * std::pow(d, -w[12]) * (std::pow(s + 1.0, w[13]) - 1.0) *
                             std::exp((1.0 - r) * w[14]);
    // Forgetting never leaves a card more stable than a same-day lapse would.
    return std::min(forgotten, s / std::exp(w[17] * w[18]));
}

// A second answer on the same learning day: no time for forgetting has
// passed, so only the rating moves the stability, and an answer other than
// Again never lowers it.
double ShortTermStability(const FsrsParameters& params, double s, Rating rating) {
    const auto& w = params.w;
    double increase = std::exp(w[17] * (Grade(rating) - 3 + w[18])) * std::pow(s, -w[19]);
    if (rating != Rating::Again)
        increase = std::max(increase, 1.0);
    return s * increase;
}

struct Memory {
    double stability;
    double difficulty;
};

Memory NextMemory(const FsrsParameters& params, const CardMemory& card, Rating rating,
                  std::int64_t nowMs) {
    if (card.state == CardState::New || card.reps == 0 || card.stability <= 0) {
        return {ClampStability(params.w[Grade(rating) - 1]),
                ClampDifficulty(InitialDifficulty(params, rating))};
    }
    const int elapsed = ElapsedDays(card, nowMs);
    const double s = card.stability;
    const double d = card.difficulty;
    double next;
    if (elapsed == 0) {
        next = ShortTermStability(params, s, rating);
    } else {
        const double r = ForgettingCurve(params, elapsed, s);
        next = rating == Rating::Again ? ForgetStability(params, d, s, r)
                                       : RecallStability(params, d, s, r, rating);
    }
    return {ClampStability(next), NextDifficulty(params, d, rating)};
}

// Whole days to wait for the desired retention, 1 ... maximum.
int IntervalDays(const FsrsParameters& params, double stability) {
    const double retention = ClampDesiredRetention(params.desiredRetention);
    const double days =
        stability / CurveFactor(params) * (std::pow(retention, 1.0 / Decay(params)) - 1.0);
    const double rounded = std::round(days);
    return static_cast<int>(std::clamp(rounded, 1.0, double(params.maximumIntervalDays)));
}

// Hard on any step: halfway between the first two steps (5.5 minutes with
// steps of 1 and 10), or half as long again as the only step (at most a day
// longer). The step stays where it was.
std::int64_t HardStepMs(const std::vector<std::int64_t>& steps) {
    if (steps.size() >= 2)
        return (steps[0] + steps[1]) / 2;
    return std::min(steps[0] * 3 / 2, steps[0] + kMsPerDay);
}

// The outcome of one rating before fuzz: the new card and, when it goes to
// (or stays in) review, its interval in days.
struct Outcome {
    CardMemory card;
    std::int64_t intervalMs = 0;
    int reviewDays = 0;  // 0 while in steps
};

void ToSteps(Outcome& out, CardState state, int step, std::int64_t delayMs) {
    out.card.state = state;
    out.card.step = step;
    out.intervalMs = delayMs;
    out.reviewDays = 0;
}

void ToReview(Outcome& out, int days) {
    out.card.state = CardState::Review;
    out.card.step = 0;
    out.intervalMs = days * kMsPerDay;
    out.reviewDays = days;
}

// All four outcomes at once, since the intervals of Hard, Good and Easy
// are kept in order.
std::array<Outcome, 4> Outcomes(const FsrsParameters& params, const CardMemory& card,
                                std::int64_t nowMs) {
    std::array<Outcome, 4> out;
    for (int g = 1; g <= 4; ++g) {
        const auto rating = static_cast<Rating>(g);
        const Memory memory = NextMemory(params, card, rating, nowMs);
        Outcome& o = out[g - 1];
        o.card = card;
        o.card.stability = memory.stability;
        o.card.difficulty = memory.difficulty;
        o.card.lastReviewMs = nowMs;
        o.card.reps = card.reps + 1;
    }
    Outcome& again = out[0];
    Outcome& hard = out[1];
    Outcome& good = out[2];
    Outcome& easy = out[3];
    auto days = [&](const Outcome& o) { return IntervalDays(params, o.card.stability); };

    if (card.state == CardState::Review) {
        again.card.lapses = card.lapses + 1;
        if (params.relearningStepsMs.empty()) {
            ToReview(again, days(again));
        } else {
            ToSteps(again, CardState::Relearning, 0, params.relearningStepsMs[0]);
        }
        int hardDays = days(hard);
        int goodDays = days(good);
        hardDays = std::min(hardDays, goodDays);
        goodDays = std::max(goodDays, hardDays + 1);
        const int easyDays = std::max(days(easy), goodDays + 1);
        ToReview(hard, hardDays);
        ToReview(good, std::min(goodDays, params.maximumIntervalDays));
        ToReview(easy, std::min(easyDays, params.maximumIntervalDays));
        return out;
    }

    // New, learning and relearning cards walk their steps.
    const bool relearning = card.state == CardState::Relearning;
    const auto& steps = relearning ? params.relearningStepsMs : params.learningStepsMs;
    const CardState stepState = relearning ? CardState::Relearning : CardState::Learning;
    if (steps.empty()) {
        ToReview(again, days(again));
        ToReview(hard, days(hard));
        ToReview(good, days(good));
        ToReview(easy, days(easy));
        return out;
    }
    const int lastStep = static_cast<int>(steps.size()) - 1;
    const int step = card.state == CardState::New ? 0 : std::clamp(card.step, 0, lastStep);
    ToSteps(again, stepState, 0, steps[0]);
    ToSteps(hard, stepState, step, HardStepMs(steps));
    const bool goodGraduates = step >= lastStep;
    if (goodGraduates) {
        ToReview(good, days(good));
    } else {
        ToSteps(good, stepState, step + 1, steps[step + 1]);
    }
    // Easy leaves the steps with the interval of its own stability.
    ToReview(easy, days(easy));
    return out;
}

// Spreads a review interval of three days and more: ±15 % of the part
// between 2.5 and 7 days, ±10 % up to 20 days, ±5 % beyond, plus a day;
// never below 2 days, nor at or below the days already waited.
int FuzzedDays(const FsrsParameters& params, int days, int elapsedDays, double draw) {
    if (days < 3 || draw < 0)
        return days;
    struct Range {
        double start, end, factor;
    };
    constexpr Range ranges[] = {{2.5, 7.0, 0.15}, {7.0, 20.0, 0.1}, {20.0, 1e12, 0.05}};
    double delta = 1.0;
    for (const Range& range : ranges) {
        delta += range.factor * std::max(std::min(double(days), range.end) - range.start, 0.0);
    }
    int low = std::max(2, static_cast<int>(std::round(days - delta)));
    const int high =
        std::min(static_cast<int>(std::round(days + delta)), params.maximumIntervalDays);
    if (days > elapsedDays)
        low = std::max(low, elapsedDays + 1);
    low = std::min(low, high);
    const double unit = std::clamp(draw, 0.0, std::nextafter(1.0, 0.0));
    // A draw just below 1 can round up to high + 1.
    return std::min(high, static_cast<int>(std::floor(unit * (high - low + 1) + low)));
}

// The learning day of a time: its local date, taken back a day before 4:00.
QDate LearningDate(std::int64_t timeMs) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(timeMs);
    const QDate date = local.date();
    return local.time().hour() < kDayStartHour ? date.addDays(-1) : date;
}

std::int64_t DayStartOf(QDate date) {
    return QDateTime(date, QTime(kDayStartHour, 0)).toMSecsSinceEpoch();
}

}  // namespace

double ClampDesiredRetention(double retention) {
    if (!(retention == retention))
        return kDefaultDesiredRetention;  // NaN
    return std::clamp(retention, kMinDesiredRetention, kMaxDesiredRetention);
}

int ElapsedDays(const CardMemory& card, std::int64_t nowMs) {
    if (card.reps == 0 || card.state == CardState::New)
        return 0;
    const qint64 days = LearningDate(card.lastReviewMs).daysTo(LearningDate(nowMs));
    return static_cast<int>(std::clamp<qint64>(days, 0, 1000000));
}

double Retrievability(const FsrsParameters& params, const CardMemory& card, std::int64_t nowMs) {
    if (card.state == CardState::New || card.reps == 0 || card.stability <= 0)
        return 1.0;
    const double elapsed = std::max<std::int64_t>(nowMs - card.lastReviewMs, 0) / double(kMsPerDay);
    return ForgettingCurve(params, elapsed, card.stability);
}

CardMemory NextCard(const FsrsParameters& params, const CardMemory& card, Rating rating,
                    std::int64_t nowMs, double fuzzDraw) {
    const int g = std::clamp(Grade(rating), 1, 4);
    Outcome outcome = Outcomes(params, card, nowMs)[g - 1];
    if (outcome.reviewDays > 0) {
        const int days = FuzzedDays(params, outcome.reviewDays, ElapsedDays(card, nowMs), fuzzDraw);
        outcome.intervalMs = days * kMsPerDay;
    }
    outcome.card.dueMs = nowMs + outcome.intervalMs;
    return outcome.card;
}

std::array<std::int64_t, 4> PreviewIntervals(const FsrsParameters& params, const CardMemory& card,
                                             std::int64_t nowMs) {
    const auto outcomes = Outcomes(params, card, nowMs);
    std::array<std::int64_t, 4> intervals{};
    for (int i = 0; i < 4; ++i)
        intervals[i] = outcomes[i].intervalMs;
    return intervals;
}

Text IntervalText(std::int64_t intervalMs) {
    const auto show = [](double value, const char* one, const char* many) {
        const double tenths = std::round(value * 10.0);
        char buffer[64];
        if (static_cast<long long>(tenths) % 10 == 0) {
            const long long whole = static_cast<long long>(tenths) / 10;
            std::snprintf(buffer, sizeof buffer, "%lld %s", whole, whole == 1 ? one : many);
        } else {
            const long long t = static_cast<long long>(tenths);
            std::snprintf(buffer, sizeof buffer, "%lld,%lld %s", t / 10, t % 10, many);
        }
        return Text(buffer);
    };
    // Rounded to the minute first, so 59.7 minutes read "1 Std", not "60 Min".
    const long long minutes = std::max<long long>(
        1, std::llround(std::max<std::int64_t>(intervalMs, 0) / double(kMsPerMinute)));
    if (minutes < 60)
        return std::to_string(minutes) + " Min";
    const long long hours = std::llround(minutes / 60.0);
    if (hours < 24)
        return std::to_string(hours) + " Std";
    const double days = minutes / (24.0 * 60.0);
    if (std::llround(days) < 30) {
        const long long whole = std::llround(days);
        return std::to_string(whole) + (whole == 1 ? " Tag" : " Tage");
    }
    if (days < 365)
        return show(days / 30.0, "Monat", "Monate");
    return show(days / 365.0, "Jahr", "Jahre");
}

std::int64_t LearningDayStart(std::int64_t timeMs) {
    return DayStartOf(LearningDate(timeMs));
}

std::int64_t NextLearningDayStart(std::int64_t timeMs) {
    return DayStartOf(LearningDate(timeMs).addDays(1));
}
