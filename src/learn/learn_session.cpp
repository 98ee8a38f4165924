/*
 * Runs a learning session over the loaded pairs. Each card answered or suspended before has a slot
 * holding its memory. Slots of the directions asked sit in two queues ordered by due time, one for
 * learning steps and one for reviews, while cards never answered are walked in a fixed order from
 * a cursor. Next picks the card to show, Answer stores it before moving slots, queues and cursor,
 * and Counts reports what is left today. Once one direction of a pair is answered in a learning
 * day, the other waits for the next day.
 */
#include "learn/learn_session.h"

#include <algorithm>
#include <unordered_set>

#include "learn/card_identity.h"
#include "learn/learn_session_parts.h"

using namespace learn_session_parts;

namespace {

CardDirection Other(CardDirection direction) {
    return direction == CardDirection::FirstToSecond ? CardDirection::SecondToFirst
                                                     : CardDirection::FirstToSecond;
}

// The range is half-open, [dayStart, dayEnd), and a card still in state New never counts, whatever
// its lastReviewMs holds.
bool AnsweredIn(const CardMemory& memory, std::int64_t dayStart, std::int64_t dayEnd) {
    return memory.state != CardState::New && memory.lastReviewMs >= dayStart &&
           memory.lastReviewMs < dayEnd;
}

}  // namespace

// With one direction asked, the two equalities match exactly when the direction is the one asked.
bool LearnSession::Asked(CardDirection direction) const {
    return asked_ == DirectionsAsked::Both || (asked_ == DirectionsAsked::FirstToSecond) ==
                                                  (direction == CardDirection::FirstToSecond);
}

// Only the cards of the directions asked are in the queues; the others are
// known for their days of answering.
void LearnSession::Enqueue(int slot) {
    const Slot& s = slots_[static_cast<std::size_t>(slot)];
    // Slots with pair -1, which are bound to no loaded pair, and suspended slots stay out of both
    // queues.
    if (s.pair >= 0 && !s.suspended && Asked(s.direction)) {
        (IsLearningStep(s.memory.state) ? learningQueue_ : reviewQueue_)
            .emplace(s.memory.dueMs, slot);
    }
}

// The queue and key come from the current memory, so this must run before the slot's memory is
// replaced, as Answer does.
void LearnSession::Dequeue(int slot) {
    const CardMemory& memory = slots_[static_cast<std::size_t>(slot)].memory;
    (IsLearningStep(memory.state) ? learningQueue_ : reviewQueue_).erase({memory.dueMs, slot});
}

// A card waits when the other direction of its pair was answered in this learning day and the card
// itself was not; an empty day range never waits.
bool LearnSession::Waits(int pair, CardDirection direction, const CardMemory* own,
                         std::int64_t dayStart, std::int64_t dayEnd) const {
    if (dayEnd <= dayStart || (own && AnsweredIn(*own, dayStart, dayEnd))) {
        return false;
    }
    // No slot for the other direction means it was never answered or suspended, so nothing waits.
    const int other = FindSlot(pair, Other(direction));
    return other >= 0 &&
           AnsweredIn(slots_[static_cast<std::size_t>(other)].memory, dayStart, dayEnd);
}

bool LearnSession::NewWaits(int pair, CardDirection direction, std::int64_t dayStart,
                            std::int64_t dayEnd) const {
    if (dayEnd <= dayStart) {
        return false;
    }
    const int other = FindSlot(pair, Other(direction));
    if (other < 0) {
        return false;
    }
    // Due today, the other direction is asked before any new card; once
    // answered, this one waits, so it is neither asked nor counted today.
    const Slot& s = slots_[static_cast<std::size_t>(other)];
    return AnsweredIn(s.memory, dayStart, dayEnd) ||
           (!s.suspended && Asked(s.direction) && s.memory.dueMs < dayEnd);
}

// Walks the queue in due order and returns the first entry that does not wait, or null. Only a due
// time past `latest` ends the walk early.
const std::pair<std::int64_t, int>* LearnSession::FirstFree(const Queue& queue, std::int64_t latest,
                                                            std::int64_t nowMs) const {
    const std::int64_t dayStart = LearningDayStart(nowMs);
    const std::int64_t dayEnd = NextLearningDayStart(nowMs);
    for (const auto& entry : queue) {
        if (entry.first > latest) {
            break;
        }
        const Slot& s = slots_[static_cast<std::size_t>(entry.second)];
        // The card just rated comes again when its time has come, not before.
        if (entry.second == justRated_ && (entry.first > nowMs || nowMs == justRatedMs_)) {
            // At the very millisecond of its rating the card is skipped even if already due, and
            // while learning ahead it is skipped as long as its due time lies in the future.
            continue;
        }
        // A waiting card is passed over, so a later card can be offered before an earlier one.
        if (!Waits(s.pair, s.direction, &s.memory, dayStart, dayEnd)) {
            return &entry;
        }
    }
    return nullptr;
}

// Example: a limit of 20 with 7 new cards answered today leaves 13; with 25 answered, 0, never
// negative.
int LearnSession::NewLeftToday(std::int64_t nowMs) const {
    const std::int64_t day = LearningDayStart(nowMs);
    // The store is asked only when the learning day changes. Within a day, Answer raises the
    // cached count itself.
    if (day != newCountedDay_) {
        // The limit is a language pair's: other pairs' new cards are theirs.
        const Text first = CardLanguageKey(firstLanguage_);
        const Text second = CardLanguageKey(secondLanguage_);
        newAnsweredToday_ = store_.NewCardsAnsweredSince(day, [&](const Text& a, const Text& b) {
            const Text keyA = CardLanguageKey(a);
            const Text keyB = CardLanguageKey(b);
            // The languages match in either order, so first-second and second-first count as the
            // same pair.
            return (keyA == first && keyB == second) || (keyA == second && keyB == first);
        });
        newCountedDay_ = day;
        // A new day changes which cards wait, so the cached ahead count is dropped too.
        aheadCount_ = -1;
    }
    return std::max(0, dailyNewLimit_ - newAnsweredToday_);
}

std::size_t LearnSession::NewTotal() const {
    return asked_ == DirectionsAsked::Both ? 2 * pairCount_ : pairCount_;
}

std::pair<int, CardDirection> LearnSession::NewAt(std::size_t index) const {
    if (asked_ != DirectionsAsked::Both) {
        return {static_cast<int>(index), asked_ == DirectionsAsked::FirstToSecond
                                             ? CardDirection::FirstToSecond
                                             : CardDirection::SecondToFirst};
    }
    // Pair by pair; every other pair begins with the second direction.
    const std::size_t pair = index / 2;
    // Example with both directions: indices 0 and 1 are pair 0 first-to-second, then
    // second-to-first; 2 and 3 are pair 1 second-to-first, then first-to-second.
    const CardDirection begin =
        pair % 2 == 0 ? CardDirection::FirstToSecond : CardDirection::SecondToFirst;
    return {static_cast<int>(pair), index % 2 == 0 ? begin : Other(begin)};
}

// Returns pair -1 when no card is free. The cursor only moves past a leading run of cards that
// already have slots, because a card that waits today must be looked at again tomorrow.
std::pair<int, CardDirection> LearnSession::PeekNew(std::int64_t dayStart, std::int64_t dayEnd) {
    const std::size_t total = NewTotal();
    for (std::size_t i = cursor_; i < total; ++i) {
        const auto [pair, direction] = NewAt(i);
        if (FindSlot(pair, direction) >= 0) {
            if (i == cursor_) {
                ++cursor_;  // learned: no need to look at it again
            }
            continue;
        }
        if (!NewWaits(pair, direction, dayStart, dayEnd)) {
            return {pair, direction};
        }
    }
    return {-1, CardDirection::FirstToSecond};
}

int LearnSession::NewCardsAhead(int limit, std::int64_t dayStart, std::int64_t dayEnd) const {
    // Distinct cards not answered yet, from the cursor on; a pair loaded
    // twice, in another case or order, is one card, and in a learning day
    // one card of a pair is asked.
    const bool oneDay = dayEnd > dayStart;
    const std::size_t total = NewTotal();
    std::unordered_set<std::size_t> seen;
    int count = 0;
    // Stops as soon as `limit` cards are counted, so the walk is bounded by what can be shown.
    for (std::size_t i = cursor_; i < total && count < limit; ++i) {
        const auto [pair, direction] = NewAt(i);
        if (FindSlot(pair, direction) >= 0 || NewWaits(pair, direction, dayStart, dayEnd)) {
            continue;
        }
        // Within one learning day both directions of a pair give the same id, so pair 3 in both
        // directions counts once; an id already seen is not counted again.
        const std::size_t id = HashOf(pair, oneDay ? CardDirection::FirstToSecond : direction);
        if (seen.insert(id).second) {
            ++count;
        }
    }
    return count;
}

// Order: the most overdue of the due steps and today's reviews, then a new card if the daily limit
// allows, then, when learning ahead, a step due within kLearnAheadMs. A new card comes with slot
// -1 and a default memory.
std::optional<LearnCard> LearnSession::Next(std::int64_t nowMs, bool learnAhead) {
    const std::int64_t dayStart = LearningDayStart(nowMs);
    const std::int64_t dayEnd = NextLearningDayStart(nowMs);
    // Due now: steps whose time has come and reviews of this learning day,
    // the most overdue first.
    const auto* due = FirstFree(learningQueue_, nowMs, nowMs);
    // Reviews are due for the whole learning day, up to its last millisecond; steps only once
    // their time has come.
    const auto* review = FirstFree(reviewQueue_, dayEnd - 1, nowMs);
    // On equal due times the learning step is taken.
    if (review && (!due || review->first < due->first)) {
        due = review;
    }
    if (!due && NewLeftToday(nowMs) > 0) {
        const auto [pair, direction] = PeekNew(dayStart, dayEnd);
        if (pair >= 0) {
            return LearnCard{-1, KeyOf(pair, direction), CardMemory{}, std::nullopt};
        }
    }
    if (!due && learnAhead) {
        due = FirstFree(learningQueue_, nowMs + kLearnAheadMs, nowMs);
    }
    if (!due) {
        return std::nullopt;
    }
    const Slot& s = slots_[static_cast<std::size_t>(due->second)];
    return LearnCard{due->second, KeyOf(s.pair, s.direction), s.memory, s.stored};
}

bool LearnSession::CanLearnAhead(std::int64_t nowMs) const {
    return FirstFree(learningQueue_, nowMs + kLearnAheadMs, nowMs) != nullptr;
}

// Returns 0 when both queues are empty.
std::int64_t LearnSession::NextDueMs(std::int64_t nowMs) const {
    // A card that waits for its other direction's day is due the next day.
    const std::int64_t dayStart = LearningDayStart(nowMs);
    const std::int64_t dayEnd = NextLearningDayStart(nowMs);
    std::int64_t next = 0;
    for (const Queue* queue : {&learningQueue_, &reviewQueue_}) {
        for (const auto& [dueMs, slot] : *queue) {
            const Slot& s = slots_[static_cast<std::size_t>(slot)];
            const std::int64_t when =
                Waits(s.pair, s.direction, &s.memory, dayStart, dayEnd) ? dayEnd : dueMs;
            if (next == 0 || when < next) {
                next = when;
            }
            // Entries before dayEnd must all be checked, since a waiting one moves to dayEnd. The
            // first at or after dayEnd is the queue's earliest such entry, so it ends the walk.
            if (dueMs >= dayEnd) {
                break;  // the rest are later still
            }
        }
    }
    return next;
}

std::array<std::int64_t, 4> LearnSession::Intervals(const LearnCard& card,
                                                    std::int64_t nowMs) const {
    return PreviewIntervals(params_, card.memory, nowMs);
}

void LearnSession::Answer(const LearnCard& card, Rating rating, std::int64_t nowMs,
                          std::int64_t durationMs, double fuzzDraw) {
    const CardMemory after = NextCard(params_, card.memory, rating, nowMs, fuzzDraw);
    ReviewLogEntry entry;
    entry.reviewTime = nowMs;
    entry.rating = rating;
    entry.stateBefore = card.memory.state;
    entry.elapsedDays = ElapsedDays(card.memory, nowMs);
    entry.durationMs = std::max<std::int64_t>(0, durationMs);
    // Refreshes the cache before the store changes. After a day change the recount then excludes
    // this answer, and the increment below adds it exactly once.
    NewLeftToday(nowMs);
    // Store first: if it throws, slots, queues and cursor stay as they were.
    store_.RecordAnswer(card.StoredKey(), after, entry);  // throws: nothing changed here

    const std::size_t cursorBefore = cursor_;
    int slot = card.slot;
    if (slot < 0) {
        const auto [pair, direction] =
            PeekNew(LearningDayStart(nowMs), NextLearningDayStart(nowMs));
        // The card shown is the first new one (nothing else moves them).
        const int p = pair >= 0 && KeyOf(pair, direction) == card.key ? pair : -1;
        // p is -1 unless the card answered is still the first new card. Such a slot joins neither
        // a queue nor the hash.
        slots_.push_back(Slot{p, card.key.direction, after, card.stored, false});
        slot = static_cast<int>(slots_.size()) - 1;
        if (p >= 0) {
            slotsByHash_.emplace(HashOf(p, card.key.direction), slot);
        }
        // Counted only while the cache holds today; otherwise the next recount reads it from the
        // store.
        if (card.memory.state == CardState::New && LearningDayStart(nowMs) == newCountedDay_) {
            ++newAnsweredToday_;
        }
    } else {
        Dequeue(slot);
        slots_[static_cast<std::size_t>(slot)].memory = after;
    }
    Enqueue(slot);
    // An answer may make the other direction of its pair wait.
    aheadCount_ = -1;
    // Remembered so that FirstFree does not offer the same card again at once.
    justRated_ = slot;
    justRatedMs_ = nowMs;
    answers_.push_back(GivenAnswer{card, slot, cursorBefore});
}

// Counts cards due before the day ends. One answered today always counts. Of the rest, only the
// first not-waiting direction of a pair counts, across both queues, because pairsDue is shared.
TodayCounts LearnSession::Counts(std::int64_t nowMs) const {
    TodayCounts counts;
    const std::int64_t dayStart = LearningDayStart(nowMs);
    const std::int64_t dayEnd = NextLearningDayStart(nowMs);
    // Of a pair's two cards due today, one is asked unless both were
    // answered today already.
    std::unordered_set<std::size_t> pairsDue;
    for (const auto& [queue, count] :
         {std::pair{&learningQueue_, &counts.learning}, std::pair{&reviewQueue_, &counts.review}}) {
        for (auto it = queue->begin(); it != queue->end() && it->first < dayEnd; ++it) {
            const Slot& s = slots_[static_cast<std::size_t>(it->second)];
            if (AnsweredIn(s.memory, dayStart, dayEnd) ||
                (!Waits(s.pair, s.direction, &s.memory, dayStart, dayEnd) &&
                 pairsDue.insert(HashOf(s.pair, CardDirection::FirstToSecond)).second)) {
                ++*count;
            }
        }
    }
    const int left = NewLeftToday(nowMs);
    // Recounts only when the cache was dropped or was counted under a smaller cap. A count made
    // under a larger cap still gives the right min(left, count).
    if (left > 0 && (aheadCount_ < 0 || aheadCap_ < left)) {
        aheadCount_ = NewCardsAhead(left, dayStart, dayEnd);
        aheadCap_ = left;
    }
    counts.newCards = left > 0 ? std::min(left, aheadCount_) : 0;
    return counts;
}

void LearnSession::SetDailyNewLimit(int limit) {
    // The clamped value goes to both store and session: -5 becomes 0.
    limit = std::clamp(limit, 0, kMaxDailyNewLimit);
    store_.SetDailyNewLimit(limit);
    dailyNewLimit_ = limit;
    aheadCount_ = -1;
}

void LearnSession::SetDesiredRetention(double retention) {
    retention = ClampDesiredRetention(retention);
    store_.SetDesiredRetention(retention);
    params_.desiredRetention = retention;
}

void LearnSession::Suspend(const LearnCard& card, std::int64_t nowMs) {
    store_.SetSuspended(card.StoredKey(), card.memory, true);  // throws: nothing changed
    // A card with a slot just leaves its queue.
    if (card.slot >= 0) {
        Dequeue(card.slot);
        slots_[static_cast<std::size_t>(card.slot)].suspended = true;
        return;
    }
    const auto [pair, direction] = PeekNew(LearningDayStart(nowMs), NextLearningDayStart(nowMs));
    const int p = pair >= 0 && KeyOf(pair, direction) == card.key ? pair : -1;
    // A new card gets a suspended slot, so PeekNew and NewCardsAhead skip it from now on. It is
    // bound to its pair only if it is still the first new card.
    slots_.push_back(Slot{p, card.key.direction, card.memory, card.stored, true});
    if (p >= 0) {
        slotsByHash_.emplace(HashOf(p, card.key.direction), static_cast<int>(slots_.size()) - 1);
    }
    aheadCount_ = -1;
}
