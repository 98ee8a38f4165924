// The learning database's cards following words changed in the list editor:
// a corrected word keeps its card's memory and review log.
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "learn/card_identity.h"
#include "learn/learn_session_parts.h"
#include "learn/review_store.h"
#include "learn/review_store_connection.h"
#include "platform/errors.h"

using namespace review_file;

namespace {

CardDirection Flipped(CardDirection direction) {
    return direction == CardDirection::FirstToSecond ? CardDirection::SecondToFirst
                                                     : CardDirection::FirstToSecond;
}

// A stored card of the renamed pairs' languages, seen in the list's order of
// the languages.
struct PairCard {
    StoredCard card;  // key canonical, as stored
    bool sameOrder = true;
    long long reviews = 0;

    const Text& First() const { return sameOrder ? card.key.firstWord : card.key.secondWord; }
    const Text& Second() const { return sameOrder ? card.key.secondWord : card.key.firstWord; }
    CardDirection Direction() const {
        return sameOrder ? card.key.direction : Flipped(card.key.direction);
    }
    // Its key with the list's words `first` and `second`, its own language
    // names kept (the languages' order, so the key stays canonical).
    CardKey WithWords(const Text& first, const Text& second) const {
        CardKey key = card.key;
        key.firstWord = sameOrder ? first : second;
        key.secondWord = sameOrder ? second : first;
        return key;
    }
};

using ExactKey = std::tuple<Text, Text, Text, Text, int>;

ExactKey Exact(const CardKey& key) {
    return {key.firstLanguage, key.secondLanguage, key.firstWord, key.secondWord,
            static_cast<int>(key.direction)};
}

std::size_t WordsHash(const Text& first, const Text& second, CardDirection direction) {
    using learn_session_parts::Combine;
    return Combine(Combine(CardWordsHash(first), CardWordsHash(second)),
                   static_cast<int>(direction));
}

// The cards of the pair in memory while the moves are worked out: found by
// their words (as SameCardWords compares them) and by their exact keys.
class PairCards {
  public:
    explicit PairCards(std::vector<PairCard> cards) : cards_(std::move(cards)) {
        for (std::size_t i = 0; i < cards_.size(); ++i) {
            Index(i);
        }
    }
    const PairCard& operator[](std::size_t i) const { return cards_[i]; }

    // The cards of the words `first`, `second` asked in `direction`.
    std::vector<std::size_t> Of(const Text& first, const Text& second,
                                CardDirection direction) const {
        std::vector<std::size_t> found;
        const auto range = byWords_.equal_range(WordsHash(first, second, direction));
        for (auto it = range.first; it != range.second; ++it) {
            const PairCard& card = cards_[it->second];
            if (card.Direction() == direction && SameCardWords(card.First(), first) &&
                SameCardWords(card.Second(), second)) {
                found.push_back(it->second);
            }
        }
        return found;
    }
    bool Taken(const CardKey& key) const { return byKey_.count(Exact(key)) > 0; }
    std::optional<std::size_t> At(const CardKey& key) const {
        const auto it = byKey_.find(Exact(key));
        return it == byKey_.end() ? std::nullopt : std::optional<std::size_t>(it->second);
    }

    void Move(std::size_t i, const CardKey& key) {
        Unindex(i);
        cards_[i].card.key = key;
        Index(i);
        moved_[cards_[i].card.id] = key;
    }
    // The cards moved, by id, with their new keys.
    const std::map<qint64, CardKey>& Moved() const { return moved_; }

  private:
    void Index(std::size_t i) {
        const PairCard& card = cards_[i];
        byWords_.emplace(WordsHash(card.First(), card.Second(), card.Direction()), i);
        byKey_[Exact(card.card.key)] = i;
    }
    void Unindex(std::size_t i) {
        const PairCard& card = cards_[i];
        const auto range =
            byWords_.equal_range(WordsHash(card.First(), card.Second(), card.Direction()));
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == i) {
                byWords_.erase(it);
                break;
            }
        }
        byKey_.erase(Exact(card.card.key));
    }

    std::vector<PairCard> cards_;
    std::unordered_multimap<std::size_t, std::size_t> byWords_;
    std::map<ExactKey, std::size_t> byKey_;
    std::map<qint64, CardKey> moved_;
};

// Of `candidates`, the card with the most reviews (then the one answered
// last, then the first).
std::size_t Keeper(const PairCards& cards, const std::vector<std::size_t>& candidates) {
    std::size_t best = candidates.front();
    for (const std::size_t i : candidates) {
        const PairCard& a = cards[i];
        const PairCard& b = cards[best];
        if (a.reviews > b.reviews ||
            (a.reviews == b.reviews && a.card.memory.lastReviewMs > b.card.memory.lastReviewMs)) {
            best = i;
        }
    }
    return best;
}

// Works out the moves of one renamed pair asked in `direction`; returns how
// many cards took the new words.
int FollowOne(PairCards& cards, const RenamedPair& pair, CardDirection direction) {
    const std::vector<std::size_t> before =
        cards.Of(pair.firstBefore, pair.secondBefore, direction);
    if (before.empty()) {
        return 0;  // never answered: nothing to take along
    }
    const std::vector<std::size_t> after = cards.Of(pair.firstAfter, pair.secondAfter, direction);
    std::vector<std::size_t> all = before;
    all.insert(all.end(), after.begin(), after.end());
    const std::size_t keeper = Keeper(cards, all);
    if (std::find(after.begin(), after.end(), keeper) != after.end()) {
        return 0;  // the card of the new words has the longer history: it stays theirs
    }
    const Text oldFirst = cards[keeper].First();
    const Text oldSecond = cards[keeper].Second();
    const CardKey target = cards[keeper].WithWords(pair.firstAfter, pair.secondAfter);
    const std::optional<std::size_t> inTheWay = cards.At(target);
    if (inTheWay) {
        // Out of the way first: it takes the old words, which are free now.
        const CardKey keeperOld = cards[keeper].card.key;
        cards.Move(*inTheWay, CardKey{"\x01", {}, {}, {}, {}});
        cards.Move(keeper, target);
        cards.Move(*inTheWay, keeperOld);
    } else {
        cards.Move(keeper, target);
    }
    // Other cards of the new words, with fewer reviews, take the old words
    // too where those are free, so the kept one is the card a session finds.
    for (const std::size_t other : after) {
        if (inTheWay && other == *inTheWay) {
            continue;
        }
        const CardKey old = cards[other].WithWords(oldFirst, oldSecond);
        if (!cards.Taken(old)) {
            cards.Move(other, old);
        }
    }
    return 1;
}

}  // namespace

int ReviewStore::FollowRenamedPairs(const Text& firstLanguage, const Text& secondLanguage,
                                    const std::vector<RenamedPair>& pairs) {
    if (access_ != Access::Learn || !connection_) {
        throw AppError("Die Lerndatenbank ist nur zum Lesen geöffnet.");
    }
    const Text firstKey = CardLanguageKey(firstLanguage);
    const Text secondKey = CardLanguageKey(secondLanguage);
    std::vector<PairCard> found;
    for (StoredCard& card : AllCards()) {
        const Text a = CardLanguageKey(card.key.firstLanguage);
        const Text b = CardLanguageKey(card.key.secondLanguage);
        if ((a == firstKey && b == secondKey) || (a == secondKey && b == firstKey)) {
            found.push_back(PairCard{std::move(card), a == firstKey, 0});
        }
    }
    if (found.empty() || pairs.empty()) {
        return 0;
    }
    QSqlDatabase& db = connection_->sql.db;
    {
        std::unordered_map<qint64, long long> reviews;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec("SELECT card_id, COUNT(*) FROM reviews GROUP BY card_id")) {
            throw Damaged(path_);
        }
        while (q.next()) {
            reviews[q.value(0).toLongLong()] = q.value(1).toLongLong();
        }
        for (PairCard& card : found) {
            card.reviews = reviews[card.card.id];
        }
    }
    PairCards cards(std::move(found));
    int followed = 0;
    for (const RenamedPair& pair : pairs) {
        if (SameCardWords(pair.firstBefore, pair.firstAfter) &&
            SameCardWords(pair.secondBefore, pair.secondAfter)) {
            continue;  // the same words still: the cards find them as they are
        }
        if (pair.firstAfter.empty() || pair.secondAfter.empty()) {
            continue;  // a word emptied is no word to learn: the card keeps the old ones
        }
        for (const CardDirection direction :
             {CardDirection::FirstToSecond, CardDirection::SecondToFirst}) {
            followed += FollowOne(cards, pair, direction);
        }
    }
    if (cards.Moved().empty()) {
        return followed;
    }
    InTransaction(db, "Der Lernstand der geänderten Wörter konnte nicht übernommen werden",
                  [&](const auto& fail) {
                      // Every moved card out of the way first, so no two ever
                      // share a key on the way.
                      for (const auto& [id, key] : cards.Moved()) {
                          QSqlQuery aside(db);
                          aside.prepare("UPDATE cards SET first_word = ? WHERE id = ?");
                          aside.addBindValue(QStringLiteral("\x01%1").arg(id));
                          aside.addBindValue(id);
                          Exec(aside, fail);
                      }
                      for (const auto& [id, key] : cards.Moved()) {
                          QSqlQuery move(db);
                          move.prepare(
                              "UPDATE cards SET first_language = ?, second_language = ?, "
                              "first_word = ?, second_word = ?, direction = ? WHERE id = ?");
                          BindKey(move, key);
                          move.addBindValue(id);
                          Exec(move, fail);
                      }
                  });
    return followed;
}

int FollowRenamedPairsIn(const QString& dataFolder, const Text& firstLanguage,
                         const Text& secondLanguage, const std::vector<RenamedPair>& pairs) {
    const QString path = ReviewStore::DatabasePath(dataFolder);
    if (pairs.empty() || QFileInfo(path).size() == 0) {
        return 0;  // nothing learned yet
    }
    ReviewStore store(path, ReviewStore::Access::Learn);
    return store.FollowRenamedPairs(firstLanguage, secondLanguage, pairs);
}
