#include "learn/learn_session.h"

#include <algorithm>
#include <unordered_set>

#include "learn/learn_session_parts.h"

using namespace learn_session_parts;

void LearnSession::Enqueue(int slot) {
    const CardMemory& memory = slots_[static_cast<std::size_t>(slot)].memory;
    (IsLearningStep(memory.state) ? learningQueue_ : reviewQueue_).emplace(memory.dueMs, slot);
}

void LearnSession::Dequeue(int slot) {
    const CardMemory& memory = slots_[static_cast<std::size_t>(slot)].memory;
    (IsLearningStep(memory.state) ? learningQueue_ : reviewQueue_).erase({memory.dueMs, slot});
}

int LearnSession::NewLeftToday(std::int64_t nowMs) const {
    const std::int64_t day = LearningDayStart(nowMs);
    if (day != newCountedDay_) {
        newAnsweredToday_ = store_.NewCardsAnsweredSince(day);
        newCountedDay_ = day;
        aheadCount_ = -1;
    }
    return std::max(0, dailyNewLimit_ - newAnsweredToday_);
}

std::pair<int, CardDirection> LearnSession::PeekNew() {
    const std::size_t total = asked_ == DirectionsAsked::Both ? 2 * pairCount_ : pairCount_;
    for (; cursor_ < total; ++cursor_) {
        const int pair = static_cast<int>(cursor_ % std::max<std::size_t>(pairCount_, 1));
        CardDirection direction =
            cursor_ < pairCount_ ? CardDirection::FirstToSecond : CardDirection::SecondToFirst;
        if (asked_ == DirectionsAsked::SecondToFirst) {
            direction = CardDirection::SecondToFirst;
        }
        if (FindSlot(pair, direction) < 0) {
            return {pair, direction};
        }
    }
    return {-1, CardDirection::FirstToSecond};
}

int LearnSession::NewCardsAhead(int limit) const {
    // Distinct cards not answered yet, from the cursor on; a pair loaded
    // twice is one card.
    const std::size_t total = asked_ == DirectionsAsked::Both ? 2 * pairCount_ : pairCount_;
    // A pair loaded twice, in another case or order, is one card.
    std::unordered_set<std::size_t> seen;
    int count = 0;
    for (std::size_t i = cursor_; i < total && count < limit; ++i) {
        const int pair = static_cast<int>(i % std::max<std::size_t>(pairCount_, 1));
        CardDirection direction =
            i < pairCount_ ? CardDirection::FirstToSecond : CardDirection::SecondToFirst;
        if (asked_ == DirectionsAsked::SecondToFirst) {
            direction = CardDirection::SecondToFirst;
        }
        if (FindSlot(pair, direction) >= 0) {
            continue;
        }
        if (seen.insert(HashOf(pair, direction)).second) {
            ++count;
        }
    }
    return count;
}

std::optional<LearnCard> LearnSession::Next(std::int64_t nowMs) {
    const std::int64_t dayEnd = NextLearningDayStart(nowMs);
    // Due now: steps whose time has come and reviews of this learning day,
    // the most overdue first.
    std::optional<std::pair<std::int64_t, int>> due;
    if (!learningQueue_.empty() && learningQueue_.begin()->first <= nowMs) {
        due = *learningQueue_.begin();
    }
    if (!reviewQueue_.empty() && reviewQueue_.begin()->first < dayEnd &&
        (!due || reviewQueue_.begin()->first < due->first)) {
        due = *reviewQueue_.begin();
    }
    int slot = due ? due->second : -1;
    if (slot < 0 && NewLeftToday(nowMs) > 0) {
        const auto [pair, direction] = PeekNew();
        if (pair >= 0) {
            return LearnCard{-1, KeyOf(pair, direction), CardMemory{}, std::nullopt};
        }
    }
    if (slot < 0 && !learningQueue_.empty() &&
        learningQueue_.begin()->first <= nowMs + kLearnAheadMs) {
        slot = learningQueue_.begin()->second;
    }
    if (slot < 0) {
        return std::nullopt;
    }
    const Slot& s = slots_[static_cast<std::size_t>(slot)];
    return LearnCard{slot, KeyOf(s.pair, s.direction), s.memory, s.stored};
}

std::int64_t LearnSession::NextDueMs() const {
    std::int64_t next = 0;
    for (const Queue* queue : {&learningQueue_, &reviewQueue_}) {
        if (!queue->empty() && (next == 0 || queue->begin()->first < next)) {
            next = queue->begin()->first;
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
    NewLeftToday(nowMs);
    store_.RecordAnswer(card.StoredKey(), after, entry);  // throws: nothing changed here

    const std::size_t cursorBefore = cursor_;
    int slot = card.slot;
    if (slot < 0) {
        const auto [pair, direction] = PeekNew();
        // The card shown is the one under the cursor (nothing else moves it).
        const int p = pair >= 0 && KeyOf(pair, direction) == card.key ? pair : -1;
        slots_.push_back(Slot{p, card.key.direction, after, card.stored});
        slot = static_cast<int>(slots_.size()) - 1;
        if (p >= 0) {
            slotsByHash_.emplace(HashOf(p, card.key.direction), slot);
            ++cursor_;
        }
        if (card.memory.state == CardState::New && LearningDayStart(nowMs) == newCountedDay_) {
            ++newAnsweredToday_;
        }
        if (aheadCount_ > 0) {
            --aheadCount_;
        }
    } else {
        Dequeue(slot);
        slots_[static_cast<std::size_t>(slot)].memory = after;
    }
    if (slots_[static_cast<std::size_t>(slot)].pair >= 0) {
        Enqueue(slot);
    }
    answers_.push_back(GivenAnswer{card, slot, cursorBefore});
}

TodayCounts LearnSession::Counts(std::int64_t nowMs) const {
    TodayCounts counts;
    const std::int64_t dayEnd = NextLearningDayStart(nowMs);
    for (auto it = learningQueue_.begin(); it != learningQueue_.end() && it->first < dayEnd; ++it) {
        ++counts.learning;
    }
    for (auto it = reviewQueue_.begin(); it != reviewQueue_.end() && it->first < dayEnd; ++it) {
        ++counts.review;
    }
    const int left = NewLeftToday(nowMs);
    if (left > 0 && (aheadCount_ < 0 || aheadCap_ < left)) {
        aheadCount_ = NewCardsAhead(left);
        aheadCap_ = left;
    }
    counts.newCards = left > 0 ? std::min(left, aheadCount_) : 0;
    return counts;
}

void LearnSession::SetDailyNewLimit(int limit) {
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
