#include "learn/learn_session.h"

#include <algorithm>
#include <unordered_set>

#include "learn/card_identity.h"
#include "practice/answer_check.h"

namespace {

bool IsLearningStep(CardState state) {
    return state == CardState::Learning || state == CardState::Relearning;
}

std::size_t Combine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Whether the answer check takes `a` and `b` for the same words.
bool SameWords(const Text& a, const Text& b, bool ignoreSpaces) {
    if (a == b) {
        return true;
    }
    int wrongLetters = 0;
    bool sameNumber = false;
    CheckAnswer(a, b, ignoreSpaces, wrongLetters, sameNumber);
    return sameNumber && wrongLetters == 0;
}

}  // namespace

const Text& LearnCard::QuestionWord() const {
    return key.direction == CardDirection::FirstToSecond ? key.firstWord : key.secondWord;
}
const Text& LearnCard::ExpectedAnswer() const {
    return key.direction == CardDirection::FirstToSecond ? key.secondWord : key.firstWord;
}
const Text& LearnCard::QuestionLanguage() const {
    return key.direction == CardDirection::FirstToSecond ? key.firstLanguage : key.secondLanguage;
}
const Text& LearnCard::AnswerLanguage() const {
    return key.direction == CardDirection::FirstToSecond ? key.secondLanguage : key.firstLanguage;
}

LearnSession::LearnSession(ReviewStore& store, const TextList& firstWords,
                           const TextList& secondWords, const Text& firstLanguage,
                           const Text& secondLanguage, DirectionsAsked asked, std::int64_t nowMs)
    : store_(store),
      firstWords_(firstWords),
      secondWords_(secondWords),
      firstLanguage_(firstLanguage),
      secondLanguage_(secondLanguage),
      asked_(asked),
      pairCount_(std::min(firstWords.size(), secondWords.size())) {
    const LearnSettings settings = store.Settings();
    dailyNewLimit_ = settings.dailyNewLimit;
    params_.desiredRetention = ClampDesiredRetention(settings.desiredRetention);
    NewLeftToday(nowMs);

    // The cards of this language pair answered before, found among the
    // loaded pairs by a hash of their words; one pass over the pairs.
    const Text firstKey = CardLanguageKey(firstLanguage);
    const Text secondKey = CardLanguageKey(secondLanguage);
    const std::vector<StoredCard> stored = store.AllCards();
    std::unordered_multimap<std::size_t, const StoredCard*> byHash;
    for (const StoredCard& card : stored) {
        const Text storedFirst = CardLanguageKey(card.key.firstLanguage);
        const Text storedSecond = CardLanguageKey(card.key.secondLanguage);
        const bool same = storedFirst == firstKey && storedSecond == secondKey;
        if (!same && !(storedFirst == secondKey && storedSecond == firstKey)) {
            continue;
        }
        // Hashed the way the loaded lists go: words and direction follow
        // the languages.
        const Text& first = same ? card.key.firstWord : card.key.secondWord;
        const Text& second = same ? card.key.secondWord : card.key.firstWord;
        CardDirection direction = card.key.direction;
        if (!same) {
            direction = direction == CardDirection::FirstToSecond ? CardDirection::SecondToFirst
                                                                  : CardDirection::FirstToSecond;
        }
        byHash.emplace(Combine(Combine(CardWordsHash(first), CardWordsHash(second)),
                               static_cast<int>(direction)),
                       &card);
    }
    if (byHash.empty()) {
        return;
    }
    for (std::size_t pair = 0; pair < pairCount_; ++pair) {
        for (const CardDirection direction :
             {CardDirection::FirstToSecond, CardDirection::SecondToFirst}) {
            if ((asked == DirectionsAsked::FirstToSecond &&
                 direction != CardDirection::FirstToSecond) ||
                (asked == DirectionsAsked::SecondToFirst &&
                 direction != CardDirection::SecondToFirst)) {
                continue;
            }
            const std::size_t h = HashOf(static_cast<int>(pair), direction);
            const auto range = byHash.equal_range(h);
            const StoredCard* match = nullptr;
            for (auto it = range.first; it != range.second; ++it) {
                const CardKey& key = it->second->key;
                const bool same = CardLanguageKey(key.firstLanguage) == firstKey;
                const bool forward = (key.direction == CardDirection::FirstToSecond) == same;
                if (forward != (direction == CardDirection::FirstToSecond) ||
                    !SameCardWords(same ? key.firstWord : key.secondWord, firstWords[pair]) ||
                    !SameCardWords(same ? key.secondWord : key.firstWord, secondWords[pair])) {
                    continue;  // another card of the same hash
                }
                // Of cards stored apart that are one card now, the one
                // answered last.
                if (!match || it->second->memory.lastReviewMs > match->memory.lastReviewMs) {
                    match = it->second;
                }
            }
            if (!match || FindSlot(static_cast<int>(pair), direction) >= 0) {
                continue;  // not learned yet, or a pair loaded twice
            }
            slots_.push_back(Slot{static_cast<int>(pair), direction, match->memory, match->key});
            const int slot = static_cast<int>(slots_.size()) - 1;
            slotsByHash_.emplace(h, slot);
            Enqueue(slot);
        }
    }
}

CardKey LearnSession::KeyOf(int pair, CardDirection direction) const {
    return CardKey{firstLanguage_, secondLanguage_, firstWords_[static_cast<std::size_t>(pair)],
                   secondWords_[static_cast<std::size_t>(pair)], direction};
}

std::size_t LearnSession::HashOf(int pair, CardDirection direction) const {
    return Combine(Combine(CardWordsHash(firstWords_[static_cast<std::size_t>(pair)]),
                           CardWordsHash(secondWords_[static_cast<std::size_t>(pair)])),
                   static_cast<int>(direction));
}

int LearnSession::FindSlot(int pair, CardDirection direction) const {
    const auto range = slotsByHash_.equal_range(HashOf(pair, direction));
    const auto p = static_cast<std::size_t>(pair);
    for (auto it = range.first; it != range.second; ++it) {
        const Slot& slot = slots_[static_cast<std::size_t>(it->second)];
        const auto q = static_cast<std::size_t>(slot.pair);
        if (slot.direction == direction && SameCardWords(firstWords_[q], firstWords_[p]) &&
            SameCardWords(secondWords_[q], secondWords_[p])) {
            return it->second;
        }
    }
    return -1;
}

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

Verdict LearnSession::Judge(const LearnCard& card, const Text& typed, bool ignoreSpaces,
                            int typoAllowance) const {
    Verdict verdict = JudgeAnswer(typed, card.ExpectedAnswer(), ignoreSpaces, typoAllowance);
    if (verdict.kind != VerdictKind::Wrong && verdict.kind != VerdictKind::AlmostRight) {
        return verdict;
    }
    const bool forward = card.key.direction == CardDirection::FirstToSecond;
    const TextList& questions = forward ? firstWords_ : secondWords_;
    const TextList& answers = forward ? secondWords_ : firstWords_;
    for (std::size_t pair = 0; pair < pairCount_; ++pair) {
        if (SameWords(questions[pair], card.QuestionWord(), ignoreSpaces) &&
            !SameWords(answers[pair], card.ExpectedAnswer(), ignoreSpaces) &&
            SameWords(typed, answers[pair], ignoreSpaces)) {
            verdict.kind = VerdictKind::OtherPair;
            verdict.wrongLetters = 0;
            verdict.proposed = Rating::Again;
            break;
        }
    }
    return verdict;
}

std::optional<LearnCard> LearnSession::TakeBack() {
    if (answers_.empty()) {
        return std::nullopt;
    }
    const GivenAnswer last = answers_.back();
    const bool first = last.card.slot < 0;
    store_.TakeBackAnswer(last.card.StoredKey(),
                          first ? std::nullopt : std::optional<CardMemory>(last.card.memory));
    answers_.pop_back();
    const auto index = static_cast<std::size_t>(last.slot);
    if (slots_[index].pair >= 0) {
        Dequeue(last.slot);
    }
    if (first) {
        // Answers are taken back last first, so the slot its first answer
        // made is the last one.
        const Slot& made = slots_[index];
        if (made.pair >= 0) {
            const auto range = slotsByHash_.equal_range(HashOf(made.pair, made.direction));
            for (auto it = range.first; it != range.second; ++it) {
                if (it->second == last.slot) {
                    slotsByHash_.erase(it);
                    break;
                }
            }
        }
        slots_.pop_back();
        cursor_ = last.cursor;
    } else {
        slots_[index].memory = last.card.memory;
        Enqueue(last.slot);
    }
    // Counted again from the database, which no longer has the answer.
    newCountedDay_ = -1;
    aheadCount_ = -1;
    return last.card;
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
