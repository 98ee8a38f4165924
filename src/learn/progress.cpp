/*
 * Computes the figures of the progress window. CountCards hashes the loaded word pairs into a
 * sorted list without repeats and walks the stored cards once. It matches each card by language
 * keys in either order and by pair hash, then counts it as suspended, in review or learning and
 * files it under a due day. New cards are what is left of the loaded total. RetentionByWeek sorts
 * answers given in review into weeks that start on Monday at 4:00. ReadProgress ties these
 * together and limits the retention to the ids that CountCards counted. The remaining functions
 * list, describe and bring back suspended cards.
 */
#include "learn/progress.h"

#include <QDateTime>
#include <algorithm>
#include <tuple>
#include <utility>

#include "learn/card_identity.h"
#include "learn/fsrs.h"
#include "platform/text.h"

namespace {

// 520 weeks is the ten-year cap of RetentionByWeek.
constexpr int kMaxWeeks = 520;

// One number for a pair of words, the same for the same words as a card
// knows them (CardWordsHash). Two different pairs share a number with a
// chance of about one in 2^64 per two pairs; for counting that is none.
std::uint64_t PairHash(const Text& first, const Text& second) {
    std::uint64_t h = CardWordsHash(first);
    // The order of the words matters: the pairs (a, b) and (b, a) give different numbers, which is
    // why a card stored the other way round is hashed with its words swapped.
    h ^= CardWordsHash(second) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    h *= 0xFF51AFD7ED558CCDULL;
    return h ^ (h >> 33);
}

}  // namespace

// A loaded pair gives one card per direction asked, so the distinct cards
// are the distinct pairs times the directions: the pairs are told apart
// once, by number, and only the few stored cards are looked up among them,
// not the million loaded cards among the stored.
CardCounts CountCards(const TextList& firstWords, const TextList& secondWords,
                      const Text& firstLanguage, const Text& secondLanguage,
                      DirectionsAsked directions, const std::vector<StoredCard>& storedCards,
                      std::int64_t nowMs, std::vector<qint64>* countedIds) {
    // Stored cards may name the languages otherwise or the other way
    // round; each is looked at the way the loaded lists go.
    const Text firstKey = CardLanguageKey(firstLanguage);
    const Text secondKey = CardLanguageKey(secondLanguage);
    // Words of the longer list that have no partner are left out.
    const std::size_t pairs = std::min(firstWords.size(), secondWords.size());
    std::vector<std::uint64_t> loaded(pairs);
    for (std::size_t i = 0; i < pairs; ++i) {
        loaded[i] = PairHash(firstWords[i], secondWords[i]);
    }
    std::sort(loaded.begin(), loaded.end());
    // Repeats collapse, so a pair loaded twice counts once.
    loaded.erase(std::unique(loaded.begin(), loaded.end()), loaded.end());

    // asked[0] is first to second and asked[1] second to first. Both directions give two cards per
    // pair, so 100 distinct pairs make 200 cards.
    const bool asked[2] = {directions != DirectionsAsked::SecondToFirst,
                           directions != DirectionsAsked::FirstToSecond};
    const long long cards = static_cast<long long>(loaded.size()) * (asked[0] + asked[1]);

    // The ends of today and of the 29 learning days after it.
    std::array<std::int64_t, kForecastDays> dayEnds{};
    // Days end at 4:00 local time: dayEnds[0] is 4:00 on the day after the current learning day's
    // date, and each later end is one day on.
    const QDate today = QDateTime::fromMSecsSinceEpoch(LearningDayStart(nowMs)).date();
    for (int day = 0; day < kForecastDays; ++day) {
        dayEnds[day] = QDateTime(today.addDays(day + 1), QTime(4, 0)).toMSecsSinceEpoch();
    }

    CardCounts counts;
    for (const StoredCard& card : storedCards) {
        const CardMemory& memory = card.memory;
        const Text storedFirst = CardLanguageKey(card.key.firstLanguage);
        const Text storedSecond = CardLanguageKey(card.key.secondLanguage);
        // same means the card is stored in the lists' language order. The reverse order is
        // accepted too, with its direction and words swapped below.
        const bool same = storedFirst == firstKey && storedSecond == secondKey;
        if (!same && !(storedFirst == secondKey && storedSecond == firstKey)) {
            continue;
        }
        int direction = static_cast<int>(card.key.direction);
        // New cards that are not suspended are left to the remainder count. A direction outside 0
        // and 1 is skipped so that asked is not indexed outside its two entries.
        if ((memory.state == CardState::New && !card.suspended) || direction < 0 || direction > 1) {
            continue;
        }
        if (!same) {
            // A card stored with its languages reversed asks the other way in the lists' terms.
            direction = 1 - direction;
        }
        if (!asked[direction]) {
            continue;
        }
        const std::uint64_t pair = same ? PairHash(card.key.firstWord, card.key.secondWord)
                                        : PairHash(card.key.secondWord, card.key.firstWord);
        // Cards whose words are not among the loaded pairs belong to other lists.
        if (!std::binary_search(loaded.begin(), loaded.end(), pair))
            continue;
        if (countedIds) {
            // Suspended cards are recorded too, so their reviews enter the retention.
            countedIds->push_back(card.id);
        }
        if (card.suspended) {
            ++counts.suspended;
            continue;
        }
        if (memory.lapses >= kHardToRememberLapses) {
            ++counts.hard;
        }
        if (memory.state == CardState::Review) {
            ++counts.review;
        } else {
            ++counts.learning;
        }
        // upper_bound finds the first day end after the due time. A card due before dayEnds[0],
        // overdue ones included, lands on day 0. A card due at or after the last end is not
        // forecast.
        const auto day = std::upper_bound(dayEnds.begin(), dayEnds.end(), memory.dueMs);
        if (day != dayEnds.end())
            ++counts.dueOnDay[day - dayEnds.begin()];
    }
    // Example: 100 pairs asked both ways make 200 cards. With 30 in review, 10 learning and 5
    // suspended, 155 are new. Suspended new cards are subtracted only once, as suspended.
    counts.newCards = cards - counts.review - counts.learning - counts.suspended;
    counts.dueToday = counts.dueOnDay[0];
    return counts;
}

std::vector<WeekRetention> RetentionByWeek(
    const std::function<void(const ReviewVisitor&)>& forEachReview, std::int64_t nowMs) {
    struct Answer {
        std::int64_t timeMs;
        bool passed;
    };
    std::vector<Answer> answers;
    forEachReview([&answers](const ReviewLogEntry& entry) {
        // Only answers to cards already in review count, and Again counts as not passed.
        if (entry.stateBefore == CardState::Review) {
            answers.push_back({entry.reviewTime, entry.rating != Rating::Again});
        }
    });
    std::vector<WeekRetention> weeks;
    if (answers.empty())
        return weeks;
    const auto earliest =
        std::min_element(answers.begin(), answers.end(), [](const Answer& a, const Answer& b) {
            return a.timeMs < b.timeMs;
        })->timeMs;
    const auto mondayOf = [](std::int64_t timeMs) {
        const QDate day = QDateTime::fromMSecsSinceEpoch(LearningDayStart(timeMs)).date();
        // dayOfWeek is 1 for Monday, so a Wednesday (3) steps back two days.
        return day.addDays(1 - day.dayOfWeek());
    };
    // Ten years at most: a time far off (a clock once wrong) adds no
    // thousands of empty weeks.
    const QDate lastMonday = mondayOf(nowMs);
    // Taking the minimum with nowMs keeps answers dated later than now from moving the first week
    // past the current one.
    const QDate firstMonday =
        std::max(mondayOf(std::min(earliest, nowMs)), lastMonday.addDays(-7 * kMaxWeeks));
    std::vector<std::int64_t> starts;
    for (QDate monday = firstMonday; monday <= lastMonday; monday = monday.addDays(7)) {
        starts.push_back(QDateTime(monday, QTime(4, 0)).toMSecsSinceEpoch());
        weeks.push_back(WeekRetention{starts.back(), 0, 0});
    }
    for (const Answer& answer : answers) {
        // Answers from before the ten-year cap are dropped.
        if (answer.timeMs < starts.front())
            continue;
        const auto after = std::upper_bound(starts.begin(), starts.end(), answer.timeMs);
        // The week is the last start not after the answer: an answer on Monday at 3:00 goes to the
        // week before, and answers later than now fall into the last week.
        const auto index = after - starts.begin() - 1;
        WeekRetention& week = weeks[static_cast<std::size_t>(index)];
        ++week.reviews;
        if (answer.passed)
            ++week.passed;
    }
    return weeks;
}

ProgressFigures ReadProgress(const ReviewStore& store, const TextList& firstWords,
                             const TextList& secondWords, const Text& firstLanguage,
                             const Text& secondLanguage, DirectionsAsked directions,
                             std::int64_t nowMs) {
    ProgressFigures figures;
    std::vector<qint64> ids;
    std::vector<StoredCard> cards = store.AllCards();
    figures.counts = CountCards(firstWords, secondWords, firstLanguage, secondLanguage, directions,
                                cards, nowMs, &ids);
    // cards is moved only after CountCards is done with it.
    figures.suspended = SuspendedCards(std::move(cards));
    // The retention of the same cards as the counts.
    std::sort(ids.begin(), ids.end());
    figures.weeks = RetentionByWeek(
        [&store, &ids](const ReviewVisitor& visit) {
            store.ForEachReview([&](const ReviewLogEntry& entry) {
                if (std::binary_search(ids.begin(), ids.end(), entry.cardId)) {
                    visit(entry);
                }
            });
        },
        nowMs);
    figures.desiredRetention = store.Settings().desiredRetention;
    return figures;
}

int BringBackSuspended(ReviewStore& store, const Text& firstLanguage, const Text& secondLanguage) {
    const Text first = CardLanguageKey(firstLanguage);
    const Text second = CardLanguageKey(secondLanguage);
    int count = 0;
    for (const StoredCard& card : store.AllCards()) {
        const Text a = CardLanguageKey(card.key.firstLanguage);
        const Text b = CardLanguageKey(card.key.secondLanguage);
        // Compared in both orders, because a card may be stored with its languages swapped.
        if (card.suspended && ((a == first && b == second) || (a == second && b == first))) {
            // Each card is written on its own, so an AppError on a later card leaves the earlier
            // ones brought back, and no count is returned.
            store.SetSuspended(card.key, card.memory, false);
            ++count;
        }
    }
    return count;
}

std::vector<StoredCard> SuspendedCards(const ReviewStore& store) {
    return SuspendedCards(store.AllCards());
}

std::vector<StoredCard> SuspendedCards(std::vector<StoredCard> all) {
    std::vector<StoredCard> cards;
    for (StoredCard& card : all) {
        if (card.suspended) {
            cards.push_back(std::move(card));
        }
    }
    const auto asked = [](const StoredCard& card) {
        // The key follows what the learner is asked: the languages in asking order, then the word
        // shown, so the two directions of one pair sort apart.
        const bool forward = card.key.direction == CardDirection::FirstToSecond;
        return std::tie(forward ? card.key.firstLanguage : card.key.secondLanguage,
                        forward ? card.key.secondLanguage : card.key.firstLanguage,
                        forward ? card.key.firstWord : card.key.secondWord);
    };
    // stable_sort keeps the database order among cards that tie.
    std::stable_sort(cards.begin(), cards.end(),
                     [&](const StoredCard& a, const StoredCard& b) { return asked(a) < asked(b); });
    return cards;
}

QString SuspendedCardText(const StoredCard& card) {
    const CardKey& key = card.key;
    const bool forward = key.direction == CardDirection::FirstToSecond;
    return QStringLiteral("%1 → %2: %3 → %4")
        .arg(ToQString(forward ? key.firstLanguage : key.secondLanguage),
             ToQString(forward ? key.secondLanguage : key.firstLanguage),
             ToQString(forward ? key.firstWord : key.secondWord),
             ToQString(forward ? key.secondWord : key.firstWord));
}

void BringBackCards(ReviewStore& store, const std::vector<StoredCard>& cards) {
    for (const StoredCard& card : cards) {
        // Each card goes back with the memory it was read with.
        store.SetSuspended(card.key, card.memory, false);
    }
}
