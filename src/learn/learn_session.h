#pragma once
// One sitting of the learning mode over the loaded words: which card comes
// next, what an answer does to it, what is left for today. Each loaded pair
// gives up to two cards (the directions asked); a card answered before keeps
// its memory in the learning database, a card never answered lives only
// here, as a place in the loaded lists, so a million loaded pairs cost no
// more than the cards already learned.
//
// Order: cards due (learning steps due now, reviews due this learning day),
// most overdue first; then new cards up to the daily limit, pair by pair in
// list order, the direction asked first alternating from pair to pair; when
// only cards in their learning steps remain, the next of them up to 20
// minutes early if the learner asks for it. The two directions of a pair
// are never asked on the same learning day: a card whose other direction
// was answered today waits for the next day, and so does a new card whose
// other direction is due today (that one comes first). The counts of the
// day are the cards it asks. The card just rated is never asked again
// before its time.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "learn/fsrs.h"
#include "learn/review_store.h"
#include "learn/verdict.h"
#include "platform/text_type.h"

// The directions asked, by the index of the quiz's direction choice: first
// to second, second to first, or both.
enum class DirectionsAsked { FirstToSecond = 0, SecondToFirst = 1, Both = 2 };

constexpr std::int64_t kLearnAheadMs = 20 * kMsPerMinute;
// A card forgotten this often is hard to remember, and the learner is told.
constexpr int kHardToRememberLapses = 8;

// The card in front of the learner.
struct LearnCard {
    int slot = -1;  // -1: a new card
    CardKey key;    // as the loaded list has it
    CardMemory memory;
    // The key the database knows the card by, when it may be written
    // otherwise there ("English" for "Englisch", "cat" for "Cat").
    std::optional<CardKey> stored;
    const CardKey& StoredKey() const { return stored ? *stored : key; }
    const Text& QuestionWord() const;
    const Text& ExpectedAnswer() const;
    const Text& QuestionLanguage() const;
    const Text& AnswerLanguage() const;
};

struct TodayCounts {
    int newCards = 0;  // new cards still to come today
    int learning = 0;  // cards in their steps due this learning day
    int review = 0;    // reviews due this learning day
    int Total() const { return newCards + learning + review; }
};

class LearnSession {
  public:
    // A stored card is the loaded pair's when its language names are the
    // same languages (CardLanguageKey) and its words the same words
    // (SameCardWords). The session shares the loaded words (null: none);
    // they do not change while it lasts.
    LearnSession(ReviewStore& store, std::shared_ptr<const TextList> firstWords,
                 std::shared_ptr<const TextList> secondWords, const Text& firstLanguage,
                 const Text& secondLanguage, DirectionsAsked asked, std::int64_t nowMs);

    // The next card at `nowMs`, or none when nothing is due now; with
    // `learnAhead` also a card in its steps due within 20 minutes.
    std::optional<LearnCard> Next(std::int64_t nowMs, bool learnAhead = false);
    // Whether Next with `learnAhead` would give a card Next without gives
    // none for.
    bool CanLearnAhead(std::int64_t nowMs) const;
    // When the next card falls due after Next gave none (none at all: 0).
    std::int64_t NextDueMs(std::int64_t nowMs) const;

    // The intervals the four ratings would give the card now, before fuzz.
    std::array<std::int64_t, 4> Intervals(const LearnCard& card, std::int64_t nowMs) const;
    // Schedules the card and stores the answer (one transaction). When the
    // store refuses (AppError), the session stays as it was.
    void Answer(const LearnCard& card, Rating rating, std::int64_t nowMs, std::int64_t durationMs,
                double fuzzDraw);

    // The verdict on `typed` for the card (see JudgeAnswer); an answer that
    // is not right for the card but right for another loaded pair of the
    // same question word (as the answer check compares words) is OtherPair.
    Verdict Judge(const LearnCard& card, const Text& typed, bool ignoreSpaces,
                  int typoAllowance) const;

    // "Aussetzen": takes the card out of learning until the learner brings
    // it back (kept in the database; AppError when that fails, and nothing
    // changes).
    void Suspend(const LearnCard& card, std::int64_t nowMs);

    // Whether an answer of this sitting can be taken back.
    bool CanTakeBack() const { return !answers_.empty(); }
    // Takes back the last answer of this sitting: the card's memory before
    // it (here and in the database), its review row goes, the day's counts
    // are as before. Returns the card to ask again, or none when no answer
    // is left to take back. When the store refuses (AppError), nothing
    // changes.
    std::optional<LearnCard> TakeBack();

    TodayCounts Counts(std::int64_t nowMs) const;
    // Whether any loaded card has never been answered.
    bool NewCardsRemain() const { return NewCardsAhead(1, 0, 0) > 0; }

    int DailyNewLimit() const { return dailyNewLimit_; }
    double DesiredRetention() const { return params_.desiredRetention; }
    // Both kept in the database; AppError when that fails.
    void SetDailyNewLimit(int limit);
    void SetDesiredRetention(double retention);

  private:
    struct Slot {
        int pair;  // index into the loaded lists
        CardDirection direction;
        CardMemory memory;
        std::optional<CardKey> stored;  // see LearnCard
        bool suspended = false;         // in no queue until brought back
    };
    using Queue = std::set<std::pair<std::int64_t, int>>;  // due, slot
    // An answer of this sitting as it can be taken back: the card as it was
    // asked, the slot it went to and where the new cards stood.
    struct GivenAnswer {
        LearnCard card;
        int slot;
        std::size_t cursor;
    };

    CardKey KeyOf(int pair, CardDirection direction) const;
    std::size_t HashOf(int pair, CardDirection direction) const;
    // The slot of a card answered before, or -1.
    int FindSlot(int pair, CardDirection direction) const;
    void Enqueue(int slot);
    void Dequeue(int slot);
    bool Asked(CardDirection direction) const;
    // The new cards in the order they come: index to pair and direction.
    std::size_t NewTotal() const;
    std::pair<int, CardDirection> NewAt(std::size_t index) const;
    // Whether the other direction of the pair was answered in the learning
    // day [dayStart, dayEnd) and this card not: then it waits.
    bool Waits(int pair, CardDirection direction, const CardMemory* own, std::int64_t dayStart,
               std::int64_t dayEnd) const;
    // Whether the new card of the pair and direction waits for another day:
    // its other direction was answered in the learning day or is due in it.
    bool NewWaits(int pair, CardDirection direction, std::int64_t dayStart,
                  std::int64_t dayEnd) const;
    // The first card of `queue` due at or before `latest` that may be asked
    // at `nowMs`, or null.
    const std::pair<std::int64_t, int>* FirstFree(const Queue& queue, std::int64_t latest,
                                                  std::int64_t nowMs) const;
    // The new cards still to come today, looking at most `limit` ahead (a
    // pair counts once: its other direction waits for another day); with
    // dayEnd <= dayStart every card never answered counts.
    int NewCardsAhead(int limit, std::int64_t dayStart, std::int64_t dayEnd) const;
    // The next new card from the cursor on that may be asked in the day
    // (moves the cursor past cards already learned), or -1 as the pair
    // when none is left.
    std::pair<int, CardDirection> PeekNew(std::int64_t dayStart, std::int64_t dayEnd);
    int NewLeftToday(std::int64_t nowMs) const;

    ReviewStore& store_;
    std::shared_ptr<const TextList> firstWords_;
    std::shared_ptr<const TextList> secondWords_;
    Text firstLanguage_;
    Text secondLanguage_;
    DirectionsAsked asked_;
    std::size_t pairCount_;  // the pairs loaded when the session began
    FsrsParameters params_;
    int dailyNewLimit_ = 20;

    std::vector<Slot> slots_;
    std::unordered_multimap<std::size_t, int> slotsByHash_;
    Queue learningQueue_;
    Queue reviewQueue_;
    // New cards go direction by direction, each in list order.
    std::size_t cursor_ = 0;  // position among (direction, pair)
    // The new cards ahead, counted up to aheadCap_ (-1: to be counted):
    // each new card answered takes one off, so the count is not redone
    // after every answer.
    mutable int aheadCount_ = -1;
    mutable int aheadCap_ = 0;
    mutable std::int64_t newCountedDay_ = -1;
    mutable int newAnsweredToday_ = 0;
    std::vector<GivenAnswer> answers_;  // the last on top
    int justRated_ = -1;                // the slot of the card rated last, and when
    std::int64_t justRatedMs_ = 0;
};
