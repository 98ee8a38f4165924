#pragma once
// The scheduler of the learning mode: FSRS-6. From a card's memory state and
// a rating it computes the next state and when the card comes back. Plain
// logic on numbers: times are milliseconds since the epoch (UTC), intervals
// milliseconds, stability days. No clock and no chance of its own: the time
// and the fuzz draw are passed in.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/text_type.h"

enum class CardState : int { New = 0, Learning = 1, Review = 2, Relearning = 3 };
enum class Rating : int { Again = 1, Hard = 2, Good = 3, Easy = 4 };

constexpr std::int64_t kMsPerMinute = 60 * 1000;
constexpr std::int64_t kMsPerDay = 24 * 60 * kMsPerMinute;

// The 21 published default weights of FSRS-6.
constexpr std::array<double, 21> kFsrsDefaultWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

constexpr double kMinDesiredRetention = 0.70;
constexpr double kMaxDesiredRetention = 0.97;
constexpr double kDefaultDesiredRetention = 0.9;

struct FsrsParameters {
    std::array<double, 21> w = kFsrsDefaultWeights;
    // Share of reviews the learner wants to answer right; kept within
    // kMinDesiredRetention ... kMaxDesiredRetention by ClampDesiredRetention.
    double desiredRetention = kDefaultDesiredRetention;
    std::vector<std::int64_t> learningStepsMs = {1 * kMsPerMinute, 10 * kMsPerMinute};
    std::vector<std::int64_t> relearningStepsMs = {10 * kMsPerMinute};
    int maximumIntervalDays = 36500;
};

// The memory state of one card. A card never answered is the default value.
struct CardMemory {
    double stability = 0;   // days; 0 while new
    double difficulty = 0;  // 1 ... 10; 0 while new
    std::int64_t dueMs = 0;
    std::int64_t lastReviewMs = 0;  // meaningful once reps > 0
    int reps = 0;
    int lapses = 0;
    CardState state = CardState::New;
    int step = 0;  // index into the learning or relearning steps
};

// Pass as the fuzz draw for no fuzz (tests, previews).
constexpr double kNoFuzz = -1.0;

double ClampDesiredRetention(double retention);

// Whole days from the last review to `nowMs`, never negative (a clock set
// back counts as no time passed); 0 for a card never answered.
int ElapsedDays(const CardMemory& card, std::int64_t nowMs);

// The chance the card is recalled at `nowMs` (1 for a new card).
double Retrievability(const FsrsParameters& params, const CardMemory& card, std::int64_t nowMs);

// The card after answering it with `rating` at `nowMs`. `fuzzDraw` in [0, 1)
// spreads a review interval of 3 days and more over a few days around it
// (so cards learned together do not stay together); kNoFuzz keeps it exact.
CardMemory NextCard(const FsrsParameters& params, const CardMemory& card, Rating rating,
                    std::int64_t nowMs, double fuzzDraw);

// The interval each rating (Again, Hard, Good, Easy in this order) would give
// at `nowMs`, before fuzz: what the four buttons show.
std::array<std::int64_t, 4> PreviewIntervals(const FsrsParameters& params, const CardMemory& card,
                                             std::int64_t nowMs);

// A short German text for an interval: "1 Min", "10 Min", "5 Std", "3 Tage",
// "2 Monate", "1,5 Jahre".
Text IntervalText(std::int64_t intervalMs);

// The learning day begins at 4:00 local time: the start of the learning day
// that holds `timeMs`, and the start of the next one. Due-today counts and
// the daily limit of new cards go by these.
std::int64_t LearningDayStart(std::int64_t timeMs);
std::int64_t NextLearningDayStart(std::int64_t timeMs);
