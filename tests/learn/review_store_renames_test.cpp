// Cards following the words a learner corrected in the list editor.
#include <QTest>
#include <algorithm>
#include <map>

#include "learn/review_store.h"
#include "temp_data_folder.h"
#include "test_main.h"

namespace {

// A stored card as "language|language|word|word|direction" followed by
// "|reviews" when stored, or by "|stability|reviews" when read back: the
// stability tells the cards apart.
StoredCard Parsed(const QString& text) {
    // Splits on '|' and reads only the first five fields: the two languages, the two words and the
    // direction, where "1" gives SecondToFirst and anything else FirstToSecond. Trailing review or
    // stability fields are ignored and the memory stays default, because the caller passes the
    // memory to RecordAnswer itself.
    const QStringList parts = text.split('|');
    StoredCard card;
    card.key = CardKey{
        FromQString(parts[0]), FromQString(parts[1]), FromQString(parts[2]), FromQString(parts[3]),
        parts[4] == "1" ? CardDirection::SecondToFirst : CardDirection::FirstToSecond};
    return card;
}

// Builds the seven-field read-back form. The direction is printed as its enum's integer, and the
// expected strings give it as 0 or 1. The stability goes through QString::number, so a stability
// of 2.0 prints as "2".
QString Shown(const StoredCard& card, int reviews) {
    return QStringList{ToQString(card.key.firstLanguage),
                       ToQString(card.key.secondLanguage),
                       ToQString(card.key.firstWord),
                       ToQString(card.key.secondWord),
                       QString::number(static_cast<int>(card.key.direction)),
                       QString::number(card.memory.stability),
                       QString::number(reviews)}
        .join('|');
}

// The n-th stored card (from 1) remembers stability n, due n seconds in.
CardMemory MemoryOf(int n, int reps) {
    // Gives stability n, due 1000·n and last review 100·n, so card 3 gets stability 3 and due
    // 3000. The test later requires due == 1000 × stability for every card, which fails if a
    // card's stability and due time ever come apart.
    CardMemory memory;
    memory.stability = n;
    memory.difficulty = 5;
    memory.dueMs = 1000 * n;
    memory.lastReviewMs = 100 * n;
    memory.reps = reps;
    memory.state = CardState::Review;
    return memory;
}

}  // namespace

class ReviewStoreRenamesTest : public QObject {
    Q_OBJECT
  private slots:
    // The list is "Deutsch,Englisch"; one of its pairs is renamed. Every
    // card keeps its memory (stability, due) and its review log, whatever
    // key it ends up with; nothing is deleted.
    void cardsFollowRenamedWords_data() {
        QTest::addColumn<QStringList>("stored");  // ...|reviews
        // Four words in the order of RenamedPair's fields: old first, old second, new first, new
        // second.
        QTest::addColumn<QStringList>("rename");  // first, second before; first, second after
        // The count FollowRenamedPairs must return, which is the number of cards that took the new
        // words.
        QTest::addColumn<int>("followed");
        QTest::addColumn<QStringList>("expected");  // ...|stability|reviews

        // Both directions of Haus/hous move to Haus/house, so followed is 2. Each keeps its
        // stability, 1 and 2 from its stored position, and its 2 and 1 reviews. The Hund card
        // (stability 3) is untouched.
        QTest::newRow("second word fixed: both directions follow")
            << QStringList{"Deutsch|Englisch|Haus|hous|0|2", "Deutsch|Englisch|Haus|hous|1|1",
                           "Deutsch|Englisch|Hund|dog|0|1"}
            << QStringList{"Haus", "hous", "Haus", "house"} << 2
            << QStringList{"Deutsch|Englisch|Haus|house|0|1|2", "Deutsch|Englisch|Haus|house|1|2|1",
                           "Deutsch|Englisch|Hund|dog|0|3|1"};
        QTest::newRow("both words changed") << QStringList{"Deutsch|Englisch|Hause|hous|0|1"}
                                            << QStringList{"Hause", "hous", "Haus", "house"} << 1
                                            << QStringList{"Deutsch|Englisch|Haus|house|0|1|1"};
        // The stored card names its languages English and German, with direction 1 and the words
        // in that order. The Deutsch/Englisch rename still finds it, and only Hause becomes Haus;
        // the language names and direction stay as stored.
        QTest::newRow("stored under other names of the languages, the other way round")
            << QStringList{"English|German|house|Hause|1|3"}
            << QStringList{"Hause", "house", "Haus", "house"} << 1
            << QStringList{"English|German|house|Haus|1|1|3"};
        // The stored words differ from the rename's old words in case and in the order of the
        // comma-separated alternatives, yet still match. The card then takes the new words exactly
        // as given.
        QTest::newRow("stored in another case, alternatives in another order")
            << QStringList{"Deutsch|Englisch|katze|cat, kitten|0|1"}
            << QStringList{"Katze", "kitten,cat", "Katze", "kitty"} << 1
            << QStringList{"Deutsch|Englisch|Katze|kitty|0|1|1"};
        // Old and new words differ only in case, so nothing moves and the stored "house" stays.
        QTest::newRow("only the case changed: the card finds the words as it is")
            << QStringList{"Deutsch|Englisch|Haus|house|0|1"}
            << QStringList{"Haus", "house", "Haus", "House"} << 0
            << QStringList{"Deutsch|Englisch|Haus|house|0|1|1"};
        // An empty new word is not followed; the count is 0 and the key is kept.
        QTest::newRow("a word emptied: the card keeps the old words")
            << QStringList{"Deutsch|Englisch|Haus|house|0|1"}
            << QStringList{"Haus", "house", "Haus", ""} << 0
            << QStringList{"Deutsch|Englisch|Haus|house|0|1|1"};
        // No card has the old words, so there is nothing to move.
        QTest::newRow("never answered: nothing to take along")
            << QStringList{"Deutsch|Englisch|Hund|dog|0|1"}
            << QStringList{"Haus", "hous", "Haus", "house"} << 0
            << QStringList{"Deutsch|Englisch|Hund|dog|0|1|1"};
        // A card of Deutsch/Französisch is outside the Deutsch/Englisch rename even though its
        // words match.
        QTest::newRow("another language pair keeps its card")
            << QStringList{"Deutsch|Französisch|Haus|hous|0|1"}
            << QStringList{"Haus", "hous", "Haus", "house"} << 0
            << QStringList{"Deutsch|Französisch|Haus|hous|0|1|1"};
        // Both keys already have cards. The renamed one (stability 1, 3 reviews) has more reviews
        // than the one under the new words (stability 2, 1 review), so they trade keys: house ends
        // up with stability 1 and 3 reviews, hous with stability 2 and 1 review.
        QTest::newRow("new words' card with fewer reviews swaps with the renamed one")
            << QStringList{"Deutsch|Englisch|Haus|hous|0|3", "Deutsch|Englisch|Haus|house|0|1"}
            << QStringList{"Haus", "hous", "Haus", "house"} << 1
            << QStringList{"Deutsch|Englisch|Haus|house|0|1|3", "Deutsch|Englisch|Haus|hous|0|2|1"};
        // Here the card under the new words has 4 reviews against 1, so neither card moves and
        // followed is 0.
        QTest::newRow("new words' card with more reviews stays theirs")
            << QStringList{"Deutsch|Englisch|Haus|hous|0|1", "Deutsch|Englisch|Haus|house|0|4"}
            << QStringList{"Haus", "hous", "Haus", "house"} << 0
            << QStringList{"Deutsch|Englisch|Haus|hous|0|1|1", "Deutsch|Englisch|Haus|house|0|2|4"};
        // The card in the way is stored as "House", differing from the new word only in case. It
        // still gives way and ends under "hous", while the renamed card takes "house" exactly as
        // given.
        QTest::newRow("new words' card in another case gives way too")
            << QStringList{"Deutsch|Englisch|Haus|hous|0|3", "Deutsch|Englisch|Haus|House|0|1"}
            << QStringList{"Haus", "hous", "Haus", "house"} << 1
            << QStringList{"Deutsch|Englisch|Haus|house|0|1|3", "Deutsch|Englisch|Haus|hous|0|2|1"};
    }
    void cardsFollowRenamedWords() {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, rename);
        QFETCH(int, followed);
        QFETCH(QStringList, expected);
        TempDataFolder folder;
        ReviewStore store(ReviewStore::DatabasePath(folder.root() + "/"),
                          ReviewStore::Access::Learn);
        // n counts from 1 so that MemoryOf gives the n-th stored row stability n, the value the
        // expected rows use to tell cards apart.
        for (int n = 1; n <= stored.size(); ++n) {
            const QString& text = stored[n - 1];
            // Takes the sixth field onward, which is the review count of the stored form.
            const int reviews = text.section('|', 5).toInt();
            for (int r = 0; r < reviews; ++r) {
                ReviewLogEntry entry;
                entry.reviewTime = 100 * n + r;
                // Every repeat passes the same MemoryOf(n, reviews), so a card's stored stability
                // stays n however many answers it gets. The review time 100·n + r keeps each
                // answer's time distinct.
                store.RecordAnswer(Parsed(text).key, MemoryOf(n, reviews), entry);
            }
        }
        const RenamedPair pair{FromQString(rename[0]), FromQString(rename[1]),
                               FromQString(rename[2]), FromQString(rename[3])};
        QCOMPARE(store.FollowRenamedPairs("Deutsch", "Englisch", {pair}), followed);

        // Counts log entries per card id. A card whose log stayed behind under another id would
        // show the wrong review count in its read-back line.
        std::map<qint64, int> reviewsOf;
        store.ForEachReview([&](const ReviewLogEntry& entry) { ++reviewsOf[entry.cardId]; });
        QStringList cards;
        for (const StoredCard& card : store.AllCards()) {
            // The memory must have moved as a whole: stability and due travel together.
            QCOMPARE(card.memory.dueMs, qint64(1000 * card.memory.stability));
            cards << Shown(card, reviewsOf[card.id]);
        }
        // Both lists are sorted, so the order AllCards returns cards in does not matter.
        cards.sort();
        expected.sort();
        QCOMPARE(cards, expected);
    }

    // A word swapped between two pairs in one save: each card goes with
    // its words, one transaction for all.
    void renamesOfOneSaveTogether() {
        TempDataFolder folder;
        ReviewStore store(ReviewStore::DatabasePath(folder.root() + "/"),
                          ReviewStore::Access::Learn);
        // The direction is value-initialised and so are the memory's log entry, so both cards
        // share one direction.
        store.RecordAnswer(CardKey{"Deutsch", "Englisch", "Hund", "cat", {}}, MemoryOf(1, 1), {});
        store.RecordAnswer(CardKey{"Deutsch", "Englisch", "Katze", "dog", {}}, MemoryOf(2, 1), {});
        // Hund/cat becomes Hund/dog and Katze/dog becomes Katze/cat in the same call, so each
        // second word passes from one card to the other.
        const int followed = store.FollowRenamedPairs(
            "Deutsch", "Englisch",
            {{"Hund", "cat", "Hund", "dog"}, {"Katze", "dog", "Katze", "cat"}});
        QCOMPARE(followed, 2);
        // Stability 1 stays with Hund and stability 2 with Katze, so each memory followed its
        // first word.
        QCOMPARE(
            store.FindCard(CardKey{"Deutsch", "Englisch", "Hund", "dog", {}})->memory.stability,
            1.0);
        QCOMPARE(
            store.FindCard(CardKey{"Deutsch", "Englisch", "Katze", "cat", {}})->memory.stability,
            2.0);
        // Still two cards: the swap neither adds nor drops one.
        QCOMPARE(store.AllCards().size(), std::size_t(2));
    }
};

PAUKOMAT_TEST_MAIN(ReviewStoreRenamesTest)
#include "platform/text.h"
#include "review_store_renames_test.moc"
