// The learning session's cards: the stored ones found among the loaded
// pairs, the keys and hashes of the loaded pairs, the verdict on an answer
// and the taking back of one.
#include "learn/learn_session.h"

#include <algorithm>

#include "learn/card_identity.h"
#include "learn/learn_session_parts.h"
#include "learn/learner_weights.h"
#include "practice/answer_check.h"

using namespace learn_session_parts;

namespace {

// Whether the answer check takes `a` and `b` for the same words.
bool SameWords(const Text& a, const Text& b, bool ignoreSpaces) {
    // Equal texts are the same words without asking CheckAnswer; otherwise they count as the same
    // only when CheckAnswer reports sameNumber and no wrong letter, so no typo is forgiven here.
    if (a == b) {
        return true;
    }
    int wrongLetters = 0;
    bool sameNumber = false;
    CheckAnswer(a, b, ignoreSpaces, wrongLetters, sameNumber);
    return sameNumber && wrongLetters == 0;
}

}  // namespace

// The direction decides both sides of the card: FirstToSecond asks the first word in the first
// language and expects the second word in the second language, and SecondToFirst swaps both.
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

// Members are set in declaration order, so firstWords_ and secondWords_ are already non-null when
// pairCount_ reads them; null lists become empty ones and give 0 pairs. pairCount_ is the shorter
// list's length, so words beyond it never become cards.
LearnSession::LearnSession(ReviewStore& store, std::shared_ptr<const TextList> firstWords,
                           std::shared_ptr<const TextList> secondWords, const Text& firstLanguage,
                           const Text& secondLanguage, DirectionsAsked asked, std::int64_t nowMs)
    : store_(store),
      firstWords_(firstWords ? std::move(firstWords) : std::make_shared<const TextList>()),
      secondWords_(secondWords ? std::move(secondWords) : std::make_shared<const TextList>()),
      firstLanguage_(firstLanguage),
      secondLanguage_(secondLanguage),
      asked_(asked),
      pairCount_(std::min(firstWords_->size(), secondWords_->size())) {
    const LearnSettings settings = store.Settings();
    dailyNewLimit_ = settings.dailyNewLimit;
    params_.desiredRetention = ClampDesiredRetention(settings.desiredRetention);
    // The weights fitted to the learner's answers, once there are any.
    params_.w = WeightsForPair(store.AllFittedWeights(), firstLanguage, secondLanguage);
    // The returned count is dropped; the call is made for the counting state it leaves in the
    // session.
    NewLeftToday(nowMs);

    // The cards of this language pair answered before, found among the
    // loaded pairs by a hash of their words; one pass over the pairs.
    const Text firstKey = CardLanguageKey(firstLanguage);
    const Text secondKey = CardLanguageKey(secondLanguage);
    const std::vector<StoredCard> stored = store.AllCards();
    // byHash keys each stored card by the same hash HashOf gives a loaded pair, so each loaded
    // card looks only at its few candidates instead of at every stored card.
    std::unordered_multimap<std::size_t, const StoredCard*> byHash;
    for (const StoredCard& card : stored) {
        const Text storedFirst = CardLanguageKey(card.key.firstLanguage);
        const Text storedSecond = CardLanguageKey(card.key.secondLanguage);
        // `same` means the stored languages are in the loaded order; the reversed order is the
        // same language pair stored the other way round, and any other pair of languages is
        // skipped.
        const bool same = storedFirst == firstKey && storedSecond == secondKey;
        if (!same && !(storedFirst == secondKey && storedSecond == firstKey)) {
            continue;
        }
        // Hashed the way the loaded lists go: words and direction follow
        // the languages.
        const Text& first = same ? card.key.firstWord : card.key.secondWord;
        const Text& second = same ? card.key.secondWord : card.key.firstWord;
        CardDirection direction = card.key.direction;
        // Example: a card stored with the languages reversed and FirstToSecond asks the stored
        // first word, which is the loaded second word, so it is filed as SecondToFirst.
        if (!same) {
            direction = direction == CardDirection::FirstToSecond ? CardDirection::SecondToFirst
                                                                  : CardDirection::FirstToSecond;
        }
        byHash.emplace(Combine(Combine(CardWordsHash(first), CardWordsHash(second)),
                               static_cast<int>(direction)),
                       &card);
    }
    // With no stored card of these languages no slot is made, and every loaded card is new.
    if (byHash.empty()) {
        return;
    }
    for (std::size_t pair = 0; pair < pairCount_; ++pair) {
        for (const CardDirection direction :
             {CardDirection::FirstToSecond, CardDirection::SecondToFirst}) {
            const std::size_t h = HashOf(static_cast<int>(pair), direction);
            const auto range = byHash.equal_range(h);
            const StoredCard* match = nullptr;
            for (auto it = range.first; it != range.second; ++it) {
                const CardKey& key = it->second->key;
                // Different words can share a hash, so each candidate is checked exactly: its
                // direction mapped to loaded order must match, and both words must pass
                // SameCardWords.
                const bool same = CardLanguageKey(key.firstLanguage) == firstKey;
                const bool forward = (key.direction == CardDirection::FirstToSecond) == same;
                if (forward != (direction == CardDirection::FirstToSecond) ||
                    !SameCardWords(same ? key.firstWord : key.secondWord, (*firstWords_)[pair]) ||
                    !SameCardWords(same ? key.secondWord : key.firstWord, (*secondWords_)[pair])) {
                    continue;  // another card of the same hash
                }
                // Of cards stored apart that are one card now, the one
                // answered last.
                if (!match || it->second->memory.lastReviewMs > match->memory.lastReviewMs) {
                    match = it->second;
                }
            }
            // FindSlot finding a slot means an earlier pair with the same words and direction
            // already made it, so a pair loaded twice shares that one slot.
            if (!match || FindSlot(static_cast<int>(pair), direction) >= 0) {
                continue;  // not learned yet, or a pair loaded twice
            }
            // The slot keeps the stored key, so later answers are written under the database's own
            // spelling of the card.
            slots_.push_back(Slot{static_cast<int>(pair), direction, match->memory, match->key,
                                  match->suspended});
            const int slot = static_cast<int>(slots_.size()) - 1;
            // Registered under the loaded pair's hash, the key FindSlot looks up later.
            slotsByHash_.emplace(h, slot);
            Enqueue(slot);
        }
    }
}

// The key carries the session's language names and the loaded words, not the stored spelling.
CardKey LearnSession::KeyOf(int pair, CardDirection direction) const {
    return CardKey{firstLanguage_, secondLanguage_, (*firstWords_)[static_cast<std::size_t>(pair)],
                   (*secondWords_)[static_cast<std::size_t>(pair)], direction};
}

// Must combine exactly as the constructor's byHash does (first words, second words, then
// direction), or stored cards would no longer be found among the loaded pairs.
std::size_t LearnSession::HashOf(int pair, CardDirection direction) const {
    return Combine(Combine(CardWordsHash((*firstWords_)[static_cast<std::size_t>(pair)]),
                           CardWordsHash((*secondWords_)[static_cast<std::size_t>(pair)])),
                   static_cast<int>(direction));
}

// Matching against the slot's own pair with SameCardWords lets a pair loaded twice, or spelled
// slightly otherwise, find the slot made for the other.
int LearnSession::FindSlot(int pair, CardDirection direction) const {
    const auto range = slotsByHash_.equal_range(HashOf(pair, direction));
    const auto p = static_cast<std::size_t>(pair);
    for (auto it = range.first; it != range.second; ++it) {
        const Slot& slot = slots_[static_cast<std::size_t>(it->second)];
        const auto q = static_cast<std::size_t>(slot.pair);
        if (slot.direction == direction && SameCardWords((*firstWords_)[q], (*firstWords_)[p]) &&
            SameCardWords((*secondWords_)[q], (*secondWords_)[p])) {
            return it->second;
        }
    }
    return -1;
}

Verdict LearnSession::Judge(const LearnCard& card, const Text& typed, bool ignoreSpaces,
                            int typoAllowance) const {
    // Only Wrong and AlmostRight are looked at again; every other verdict stands as JudgeAnswer
    // gave it.
    Verdict verdict = JudgeAnswer(typed, card.ExpectedAnswer(), ignoreSpaces, typoAllowance);
    if (verdict.kind != VerdictKind::Wrong && verdict.kind != VerdictKind::AlmostRight) {
        return verdict;
    }
    const bool forward = card.key.direction == CardDirection::FirstToSecond;
    const TextList& questions = forward ? *firstWords_ : *secondWords_;
    const TextList& answers = forward ? *secondWords_ : *firstWords_;
    // Example: with pairs (bank, Bank) and (bank, Ufer), the card asking "bank" for "Bank" takes a
    // typed "Ufer" as OtherPair, not Wrong; pairs whose answer equals the card's own are skipped.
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
    // A copy, because pop_back follows.
    const GivenAnswer last = answers_.back();
    // A card with slot -1 was new when asked: its answer made the slot, so the store gets no
    // earlier memory and the card becomes new again; otherwise the memory from before the answer
    // is written back.
    const bool first = last.card.slot < 0;
    // The store goes first: if it throws, answers_, the slots and the queues are still untouched.
    store_.TakeBackAnswer(last.card.StoredKey(),
                          first ? std::nullopt : std::optional<CardMemory>(last.card.memory));
    answers_.pop_back();
    const auto index = static_cast<std::size_t>(last.slot);
    // The slot leaves its queue in both cases; a learned card re-enters below with its old memory
    // and so its old due time.
    Dequeue(last.slot);
    if (first) {
        // The slot its first answer made goes out of use: the card is new.
        Slot& made = slots_[index];
        // Only this slot's entry is erased; other slots sharing the hash stay findable. The slot
        // itself stays in slots_, so later slot indices keep their meaning, and pair -1 marks it
        // as out of use.
        if (made.pair >= 0) {
            const auto range = slotsByHash_.equal_range(HashOf(made.pair, made.direction));
            for (auto it = range.first; it != range.second; ++it) {
                if (it->second == last.slot) {
                    slotsByHash_.erase(it);
                    break;
                }
            }
        }
        made.pair = -1;
        // The cursor goes back to where the new cards stood, so this card comes again in its place
        // among them.
        cursor_ = last.cursor;
    } else {
        slots_[index].memory = last.card.memory;
        Enqueue(last.slot);
    }
    // Counted again from the database, which no longer has the answer.
    newCountedDay_ = -1;
    aheadCount_ = -1;
    justRated_ = -1;
    return last.card;
}
