#pragma once
// The figures of the progress window: how many cards of the loaded words are
// new, in their steps, in review and due today; how many reviews fall due
// on each of the next 30 learning days; and the true retention of each week
// (the share of answers to cards in review that were not Again). Plain
// logic: the stored cards and the review log are handed in.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "learn/learn_session.h"
#include "learn/review_export.h"
#include "learn/review_store.h"
#include "platform/text_type.h"

constexpr int kForecastDays = 30;

struct CardCounts {
    long long newCards = 0;   // never answered
    long long learning = 0;   // in the learning or relearning steps
    long long review = 0;     // in review
    long long dueToday = 0;   // answered before and due by the end of today
    long long hard = 0;       // forgotten kHardToRememberLapses times or more
    long long suspended = 0;  // taken out of learning ("Aussetzen"), in no other count
    // Day 0 is today (overdue cards included), day i the i-th learning day after.
    std::array<long long, kForecastDays> dueOnDay{};
};

// The cards of the loaded pairs, each counted once however often its pair
// was loaded. `storedCards` are the database's cards (of any languages: a
// card counts when its languages are the same as the lists' by
// CardLanguageKey and its words the same by CardWordsHash). `countedIds`,
// when given, gets the ids of the stored cards counted.
CardCounts CountCards(const TextList& firstWords, const TextList& secondWords,
                      const Text& firstLanguage, const Text& secondLanguage,
                      DirectionsAsked directions, const std::vector<StoredCard>& storedCards,
                      std::int64_t nowMs, std::vector<qint64>* countedIds = nullptr);

struct WeekRetention {
    std::int64_t weekStartMs = 0;  // Monday, 4:00 local time
    long long reviews = 0;         // answers to cards in review
    long long passed = 0;          // of those, not Again
};

// The weeks from the first answer to a card in review up to the week of
// `nowMs` (ten years at most), weeks without such answers included (reviews
// 0). Answers dated
// after `nowMs` (a clock set back) count in the last week.
std::vector<WeekRetention> RetentionByWeek(
    const std::function<void(const ReviewVisitor&)>& forEachReview, std::int64_t nowMs);

struct ProgressFigures {
    CardCounts counts;
    std::vector<WeekRetention> weeks;   // of the answers to the cards counted
    double desiredRetention = 0.9;      // as set in the learning window
    std::vector<StoredCard> suspended;  // of every language pair, as SuspendedCards
};

// Everything the progress window shows, read from `store`.
ProgressFigures ReadProgress(const ReviewStore& store, const TextList& firstWords,
                             const TextList& secondWords, const Text& firstLanguage,
                             const Text& secondLanguage, DirectionsAsked directions,
                             std::int64_t nowMs);

// Brings back every suspended card of the two languages (as CardLanguageKey
// knows them) into learning; returns how many. AppError when the database
// does not take it.
int BringBackSuspended(ReviewStore& store, const Text& firstLanguage, const Text& secondLanguage);

// Every suspended card of the database, of whatever languages, ordered by
// their language names and then by the word asked.
std::vector<StoredCard> SuspendedCards(const ReviewStore& store);
// The same, of `cards` as read from a database.
std::vector<StoredCard> SuspendedCards(std::vector<StoredCard> cards);
// The card as the learner meets it: "Deutsch → Englisch: Haus → house".
QString SuspendedCardText(const StoredCard& card);
// Brings each of `cards` back into learning (their memory as it was); one
// transaction per card, so a failure keeps those brought back before it.
// AppError when the database does not take it.
void BringBackCards(ReviewStore& store, const std::vector<StoredCard>& cards);
