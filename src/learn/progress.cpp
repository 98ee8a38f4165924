#include "learn/progress.h"

#include <QDateTime>
#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "learn/fsrs.h"

namespace {

// One number for a card: its two words in stored order and its direction.
// Two different cards share a number with a chance of about one in 2^64
// per pair of cards; for counting that is none.
constexpr int kMaxWeeks = 520;

std::uint64_t CardHash(std::string_view first, std::string_view second, CardDirection direction) {
    const std::hash<std::string_view> hash;
    std::uint64_t h = hash(first);
    h ^= hash(second) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    h = h * 0xFF51AFD7ED558CCDULL + static_cast<std::uint64_t>(direction) + 1;
    return h ^ (h >> 33);
}

CardDirection Flipped(CardDirection direction) {
    return direction == CardDirection::FirstToSecond ? CardDirection::SecondToFirst
                                                     : CardDirection::FirstToSecond;
}

// The stored form of a loaded card. Where the two languages differ, the
// database's order of the languages is the same for every pair, so it is
// asked once; otherwise each card is asked.
class CardNumbering {
  public:
    CardNumbering(const Text& firstLanguage, const Text& secondLanguage)
        : firstLanguage_(firstLanguage),
          secondLanguage_(secondLanguage),
          eachCard_(firstLanguage == secondLanguage) {
        if (!eachCard_) {
            const CardKey probe{firstLanguage, secondLanguage, Text(), Text(),
                                CardDirection::FirstToSecond};
            swapped_ = CanonicalKey(probe).firstLanguage != firstLanguage;
        }
    }

    std::uint64_t Of(const Text& firstWord, const Text& secondWord, CardDirection direction) const {
        if (eachCard_) {
            const CardKey key = CanonicalKey(
                CardKey{firstLanguage_, secondLanguage_, firstWord, secondWord, direction});
            return CardHash(key.firstWord, key.secondWord, key.direction);
        }
        if (swapped_)
            return CardHash(secondWord, firstWord, Flipped(direction));
        return CardHash(firstWord, secondWord, direction);
    }

  private:
    const Text& firstLanguage_;
    const Text& secondLanguage_;
    bool eachCard_;
    bool swapped_ = false;
};

}  // namespace

CardCounts CountCards(const TextList& firstWords, const TextList& secondWords,
                      const Text& firstLanguage, const Text& secondLanguage,
                      DirectionsAsked directions, const std::vector<StoredCard>& storedCards,
                      std::int64_t nowMs) {
    const CardNumbering numbering(firstLanguage, secondLanguage);
    const std::size_t pairs = std::min(firstWords.size(), secondWords.size());
    std::vector<std::uint64_t> cards;
    cards.reserve(directions == DirectionsAsked::Both ? 2 * pairs : pairs);
    for (std::size_t i = 0; i < pairs; ++i) {
        if (directions != DirectionsAsked::SecondToFirst) {
            cards.push_back(
                numbering.Of(firstWords[i], secondWords[i], CardDirection::FirstToSecond));
        }
        if (directions != DirectionsAsked::FirstToSecond) {
            cards.push_back(
                numbering.Of(firstWords[i], secondWords[i], CardDirection::SecondToFirst));
        }
    }
    std::sort(cards.begin(), cards.end());
    cards.erase(std::unique(cards.begin(), cards.end()), cards.end());

    std::unordered_map<std::uint64_t, const CardMemory*> stored;
    stored.reserve(storedCards.size());
    for (const StoredCard& card : storedCards) {
        stored.emplace(CardHash(card.key.firstWord, card.key.secondWord, card.key.direction),
                       &card.memory);
    }

    // The ends of today and of the 29 learning days after it.
    std::array<std::int64_t, kForecastDays> dayEnds{};
    const QDate today = QDateTime::fromMSecsSinceEpoch(LearningDayStart(nowMs)).date();
    for (int day = 0; day < kForecastDays; ++day) {
        dayEnds[day] = QDateTime(today.addDays(day + 1), QTime(4, 0)).toMSecsSinceEpoch();
    }

    CardCounts counts;
    for (const std::uint64_t card : cards) {
        const auto found = stored.empty() ? stored.end() : stored.find(card);
        if (found == stored.end() || found->second->state == CardState::New) {
            ++counts.newCards;
            continue;
        }
        const CardMemory& memory = *found->second;
        if (memory.state == CardState::Review) {
            ++counts.review;
        } else {
            ++counts.learning;
        }
        const auto day = std::upper_bound(dayEnds.begin(), dayEnds.end(), memory.dueMs);
        if (day != dayEnds.end())
            ++counts.dueOnDay[day - dayEnds.begin()];
    }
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
        return day.addDays(1 - day.dayOfWeek());
    };
    // Ten years at most: a time far off (a clock once wrong) adds no
    // thousands of empty weeks.
    const QDate lastMonday = mondayOf(nowMs);
    const QDate firstMonday =
        std::max(mondayOf(std::min(earliest, nowMs)), lastMonday.addDays(-7 * kMaxWeeks));
    std::vector<std::int64_t> starts;
    for (QDate monday = firstMonday; monday <= lastMonday; monday = monday.addDays(7)) {
        starts.push_back(QDateTime(monday, QTime(4, 0)).toMSecsSinceEpoch());
        weeks.push_back(WeekRetention{starts.back(), 0, 0});
    }
    for (const Answer& answer : answers) {
        if (answer.timeMs < starts.front())
            continue;
        const auto after = std::upper_bound(starts.begin(), starts.end(), answer.timeMs);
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
    figures.counts = CountCards(firstWords, secondWords, firstLanguage, secondLanguage, directions,
                                store.CardsOfLanguages(firstLanguage, secondLanguage), nowMs);
    figures.weeks = RetentionByWeek(
        [&store](const ReviewVisitor& visit) { store.ForEachReview(visit); }, nowMs);
    return figures;
}
