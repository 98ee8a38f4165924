/*
 * Tests of LearnSession and the helpers it uses: which cards a session asks and in what order, how
 * it counts the day's work, how it keys cards across spellings and language names, and how it
 * judges typed answers. Each test builds a Fixture, whose ReviewStore lives in a temporary folder,
 * and seeds it with stored cards through Learned or RecordAnswer. It then opens a session on the
 * fixture's word lists at a fixed time and drives it with Next, Answer, Suspend or TakeBack,
 * usually through Asked. All times are passed in explicitly, so the real clock never matters. The
 * store outlives the sessions, which is how answers from one sitting reach the next.
 */
#include <QTest>

#include "error_of.h"
#include "learn/card_identity.h"
#include "learn/learn_session.h"
#include "learn/progress.h"
#include "learn/verdict.h"
#include "platform/text.h"
#include "temp_data_folder.h"
#include "test_main.h"
#include "text_fixtures.h"

namespace {

// Every session, answer and due time in these tests is placed relative to this one fixed instant,
// never the system clock.
constexpr std::int64_t kNow = 1'800'000'000'000;  // a morning in 2027
// Used to place due times just before or after kNow, inside the same learning day.
constexpr std::int64_t kHour = 60 * kMsPerMinute;

// Copies the list into a new shared const TextList, so a session keeps the words it was built with
// even if the fixture's lists are changed later.
std::shared_ptr<const TextList> Shared(const TextList& words) {
    return std::make_shared<const TextList>(words);
}

// A temporary data folder with its learning database.
struct Fixture {
    // Declared before store so it is constructed first, because store's initializer reads
    // folder.root().
    TempDataFolder folder;
    // Opened with Learn access, so answers are written; refusedAnswerChangesNothing opens the same
    // file with Read access to see refusals.
    ReviewStore store{ReviewStore::DatabasePath(folder.root() + "/"), ReviewStore::Access::Learn};
    // Pair i is first[i] with second[i]; tests resize or replace these lists before calling
    // Session, and Learned indexes them without a bounds check.
    TextList first{"Haus", "Hund", "Katze", "Maus", "Baum"};
    TextList second{"house", "dog", "cat", "mouse", "tree"};

    // Puts a card of the list in review state, due at `due`.
    void Learned(int pair, std::int64_t due,
                 CardDirection direction = CardDirection::FirstToSecond) {
        // A review card with middling memory values; only state and dueMs matter to most tests,
        // the rest makes the stored card plausible.
        CardMemory memory;
        memory.state = CardState::Review;
        memory.stability = 5;
        memory.difficulty = 5;
        memory.reps = 3;
        // Five days before the due time, so the card has a positive elapsed interval when it is
        // asked.
        memory.lastReviewMs = due - 5 * kMsPerDay;
        memory.dueMs = due;
        ReviewLogEntry entry;
        entry.reviewTime = memory.lastReviewMs;
        entry.stateBefore = CardState::Learning;
        // Stored under the language names "Deutsch" and "Englisch", the same ones Session passes
        // in, so the session finds this card for the pair.
        store.RecordAnswer(CardKey{"Deutsch", "Englisch", first[static_cast<std::size_t>(pair)],
                                   second[static_cast<std::size_t>(pair)], direction},
                           memory, entry);
    }
    // Built from the lists as they are at this call; the defaults ask one direction at kNow.
    LearnSession Session(DirectionsAsked asked = DirectionsAsked::FirstToSecond,
                         std::int64_t now = kNow) {
        return LearnSession(store, Shared(first), Shared(second), "Deutsch", "Englisch", asked,
                            now);
    }
};

// The question words the session asks at `now`, answering each with
// `rating`, until it has none or `most` were asked.
QStringList Asked(LearnSession& session, Rating rating, std::int64_t now = kNow, int most = 20) {
    // Answers go in at the same `now`, so a card sent to a later learning step is not asked again
    // here; `most` caps the loop in case a card keeps coming back.
    QStringList words;
    while (words.size() < most) {
        const std::optional<LearnCard> card = session.Next(now);
        if (!card) {
            break;
        }
        words << ToQString(card->QuestionWord());
        // Answer takes a duration of 2000 ms and kNoFuzz, the same arguments the other tests pass.
        session.Answer(*card, rating, now, 2000, kNoFuzz);
    }
    return words;
}

}  // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name, which reads them with QFETCH.
class LearnSessionTest : public QObject {
    Q_OBJECT
  private slots:
    // Reviews due come first, the most overdue first, also those due later
    // in this learning day; then new cards in list order up to the daily
    // limit; cards due after this learning day wait.
    void dueFirstThenNewUpToTheLimit() {
        Fixture f;
        // The start of the next learning day; cards due before it belong to today.
        const std::int64_t dayEnd = NextLearningDayStart(kNow);
        f.Learned(2, kNow - 2 * kMsPerDay);   // Katze, the most overdue
        f.Learned(4, kNow - kHour);           // Baum
        // Due a minute before the day ends, so it is still counted and asked now.
        f.Learned(3, dayEnd - kMsPerMinute);  // Maus, due later today
        f.store.SetDailyNewLimit(1);
        // Due a minute after the day ends, so it waits; since it is stored, it is not a new card
        // either, which leaves Hund as the first new card in list order.
        f.Learned(0, dayEnd + kMsPerMinute);  // Haus, due tomorrow
        LearnSession session = f.Session();
        const TodayCounts counts = session.Counts(kNow);
        // Katze, Baum and Maus are due today; with the limit at 1, Hund is the only new card.
        QCOMPARE(counts.review, 3);
        QCOMPARE(counts.newCards, 1);
        QCOMPARE(counts.learning, 0);
        // Katze (two days overdue) before Baum (an hour overdue) before Maus (not yet due), then
        // the one new card.
        QCOMPARE(Asked(session, Rating::Easy), (QStringList{"Katze", "Baum", "Maus", "Hund"}));
        // Leicht pushes every answered card past this learning day, so nothing is left.
        QCOMPARE(session.Counts(kNow).Total(), 0);
        // Haus is the earliest card still waiting, so its due time is what comes next.
        QCOMPARE(session.NextDueMs(kNow), dayEnd + kMsPerMinute);
    }

    // With only cards in their learning steps left, the next comes when it
    // is due, or up to 20 minutes early when the learner asks for it, never
    // earlier; the card just rated is never the next one before its time.
    void learningStepsComeUpToTwentyMinutesEarly() {
        Fixture f;
        // A limit of 2 makes Haus and Hund the only cards of this session.
        f.store.SetDailyNewLimit(2);
        LearnSession session = f.Session();
        // Good on a new card: the second step, ten minutes on; the two come
        // back early when asked for, in the order they fall due.
        QCOMPARE(Asked(session, Rating::Good, kNow, 2), (QStringList{"Haus", "Hund"}));
        QCOMPARE(session.Counts(kNow).learning, 2);
        // Without the learn-ahead flag nothing is due at kNow.
        QVERIFY(!session.Next(kNow));
        // Ten minutes away is inside the 20-minute window, so learning ahead is possible.
        QVERIFY(session.CanLearnAhead(kNow));
        QCOMPARE(session.NextDueMs(kNow), kNow + 10 * kMsPerMinute);
        // The second argument asks for a card ahead of time; Haus comes first because it fell due
        // first.
        std::optional<LearnCard> card = session.Next(kNow, true);
        QVERIFY(card);
        QCOMPARE(card->QuestionWord(), Text("Haus"));
        QCOMPARE(card->memory.state, CardState::Learning);
        session.Answer(*card, Rating::Easy, kNow, 1000, kNoFuzz);
        card = session.Next(kNow, true);
        QVERIFY(card);
        QCOMPARE(card->QuestionWord(), Text("Hund"));
        // Nochmal: a minute on; not asked again at once, also not early.
        session.Answer(*card, Rating::Again, kNow, 1000, kNoFuzz);
        QVERIFY(!session.Next(kNow, true));
        QVERIFY(!session.CanLearnAhead(kNow));
        QCOMPARE(session.NextDueMs(kNow), kNow + kMsPerMinute);
        // One millisecond before its due time, it is still held back despite the flag.
        QVERIFY(!session.Next(kNow + kMsPerMinute - 1, true));
        // At its due time it comes without the learn-ahead flag.
        card = session.Next(kNow + kMsPerMinute);
        QVERIFY(card);
        QCOMPARE(card->QuestionWord(), Text("Hund"));

        // A step 25 minutes away waits until it is 20 minutes away.
        Fixture g;
        CardMemory memory;
        memory.state = CardState::Relearning;
        memory.stability = 1;
        memory.difficulty = 6;
        memory.reps = 4;
        memory.lapses = 1;
        memory.lastReviewMs = kNow - 5 * kMsPerMinute;
        memory.dueMs = kNow + 25 * kMsPerMinute;
        // Only this relearning card is stored, with an empty log entry.
        g.store.RecordAnswer(CardKey{"Deutsch", "Englisch", "Haus", "house", {}}, memory, {});
        // With no new cards allowed, the relearning card is the only one the session can ask.
        g.store.SetDailyNewLimit(0);
        LearnSession waiting = g.Session();
        // 25 minutes away is beyond the 20-minute window, so no card, not even ahead.
        QVERIFY(!waiting.Next(kNow, true));
        QCOMPARE(waiting.NextDueMs(kNow), kNow + 25 * kMsPerMinute);
        QCOMPARE(waiting.Counts(kNow).learning, 1);
        // At five minutes on, less a millisecond, the card is 20 minutes and 1 ms away, just
        // outside the window.
        QVERIFY(!waiting.Next(kNow + 5 * kMsPerMinute - 1, true));
        // At exactly 20 minutes away it is not due, so a plain Next gives nothing.
        QVERIFY(!waiting.Next(kNow + 5 * kMsPerMinute));
        // With the flag, exactly 20 minutes is inside the window, so the edge counts as early
        // enough.
        card = waiting.Next(kNow + 5 * kMsPerMinute, true);
        QVERIFY(card);
        QCOMPARE(card->QuestionWord(), Text("Haus"));
    }

    // The direction choice decides which cards are asked.
    void directionsAsked_data() {
        // Holds a DirectionsAsked value as an int; rows 0, 1 and 2 depend on the order of that
        // enum's values.
        QTest::addColumn<int>("asked");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("first to second") << 0 << QStringList{"Haus", "Hund"};
        QTest::newRow("second to first") << 1 << QStringList{"house", "dog"};
        // the other direction of each pair waits for the next day
        QTest::newRow("both") << 2 << QStringList{"Haus", "dog"};
    }
    void directionsAsked() {
        QFETCH(int, asked);
        QFETCH(QStringList, words);
        Fixture f;
        // Only Haus/house and Hund/dog are loaded, with no cards stored.
        f.first.resize(2);
        f.second.resize(2);
        LearnSession session = f.Session(static_cast<DirectionsAsked>(asked));
        QCOMPARE(Asked(session, Rating::Easy), words);
    }

    // Over learning days, with a sitting each day (all answered Leicht):
    // new cards come pair by pair, the direction first asked alternating,
    // and the two directions of a pair are never asked on the same day,
    // also when both are due for review.
    void siblingsOnDifferentDays_data() {
        QTest::addColumn<int>("newLimit");
        QTest::addColumn<bool>("bothDue");
        QTest::addColumn<QStringList>("days");  // the words asked, a day each
        // Day one alternates the first direction over all five pairs; day two asks each sibling
        // left over; day three asks nothing, because every answer was Leicht.
        QTest::newRow("new cards")
            << 20 << false
            << QStringList{"Haus dog Katze mouse Baum", "house Hund cat Maus tree", ""};
        // Three new cards a day: days one and three bring new pairs, days two and four their
        // siblings.
        QTest::newRow("new cards, three a day")
            << 3 << false
            << QStringList{"Haus dog Katze", "house Hund cat", "mouse Baum", "Maus tree", ""};
        // With no new cards allowed, only the two stored reviews of pair 0 are asked, one per day.
        QTest::newRow("both directions due") << 0 << true << QStringList{"house", "Haus", ""};
    }
    void siblingsOnDifferentDays() {
        QFETCH(int, newLimit);
        QFETCH(bool, bothDue);
        QFETCH(QStringList, days);
        Fixture f;
        f.store.SetDailyNewLimit(newLimit);
        if (bothDue) {
            f.Learned(0, kNow - kHour);
            // The second-to-first card is due an hour earlier, so it is asked first (question
            // "house") and its sibling Haus waits for day two.
            f.Learned(0, kNow - 2 * kHour, CardDirection::SecondToFirst);
        }
        for (int day = 0; day < days.size(); ++day) {
            // Each iteration moves a whole day on and opens a new session over the same store, so
            // the previous days' answers carry over.
            const std::int64_t now = kNow + day * kMsPerDay;
            LearnSession session = f.Session(DirectionsAsked::Both, now);
            const QStringList expected = days[day].split(' ', Qt::SkipEmptyParts);
            // The counts must match exactly the words asked that day.
            QCOMPARE(session.Counts(now).Total(), int(expected.size()));
            QCOMPARE(Asked(session, Rating::Easy, now), expected);
        }
    }

    // A pair loaded twice is one card, and a card learned from a list of
    // the languages the other way round is the same card.
    void oneCardPerQuestion() {
        Fixture f;
        // The third pair repeats the first, so only two new cards exist.
        f.first = {"Haus", "Hund", "Haus"};
        f.second = {"house", "dog", "house"};
        LearnSession session = f.Session();
        QCOMPARE(session.Counts(kNow).newCards, 2);
        QCOMPARE(Asked(session, Rating::Easy), (QStringList{"Haus", "Hund"}));

        Fixture g;
        CardMemory memory;
        memory.state = CardState::Review;
        memory.stability = 2;
        memory.difficulty = 5;
        memory.reps = 2;
        memory.lastReviewMs = kNow - 3 * kMsPerDay;
        memory.dueMs = kNow - kMsPerDay;
        // Stored with both languages and both words swapped and asked second to first, this is the
        // card that asks Baum in German for tree.
        g.store.RecordAnswer(
            CardKey{"Englisch", "Deutsch", "tree", "Baum", CardDirection::SecondToFirst}, memory,
            ReviewLogEntry{});
        // Asks first to second over the fixture lists, where pair 4 is Baum/tree, and must find
        // the stored card as a review, not as a new card.
        LearnSession again = g.Session();
        const std::optional<LearnCard> card = again.Next(kNow);
        QVERIFY(card);
        QCOMPARE(card->QuestionWord(), Text("Baum"));
        QCOMPARE(card->QuestionLanguage(), Text("Deutsch"));
        QCOMPARE(card->memory.state, CardState::Review);
        QCOMPARE(again.Counts(kNow).review, 1);
    }

    // German and English names and codes of a language are one language,
    // in any case; other names stay as written.
    void languageKeys_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("Deutsch") << "Deutsch"
                                 << "de";
        QTest::newRow("German") << "German"
                                << "de";
        QTest::newRow("de") << "de"
                            << "de";
        QTest::newRow("ENGLISCH") << "ENGLISCH"
                                  << "en";
        QTest::newRow("english with spaces") << " english "
                                             << "en";
        QTest::newRow("Spanish") << "Spanish"
                                 << "es";
        QTest::newRow("Italienisch") << "Italienisch"
                                     << "it";
        QTest::newRow("FRANZ\u00d6SISCH") << "FRANZ\u00d6SISCH"
                                          << "fr";
        QTest::newRow("French") << "French"
                                << "fr";
        // An unknown name comes back unchanged; the next row shows its case is kept as well.
        QTest::newRow("unknown, as written") << "Klingonisch"
                                             << "Klingonisch";
        QTest::newRow("unknown in capitals, as written") << "KLINGONISCH"
                                                         << "KLINGONISCH";
    }
    void languageKeys() {
        QFETCH(QString, name);
        QFETCH(QString, key);
        // Converts to the library's Text and back, so the test compares plain QStrings.
        QCOMPARE(ToQString(CardLanguageKey(FromQString(name))), key);
    }

    // A card learned under one spelling is the same card under another:
    // language names and codes of one language, words in another case, with
    // spaces or alternatives in another order. Its answer goes to the card
    // as stored, no new card is made.
    void sameCardUnderAnotherSpelling_data() {
        QTest::addColumn<QString>("firstLanguage");
        QTest::addColumn<QString>("secondLanguage");
        QTest::addColumn<QString>("firstWord");
        QTest::addColumn<QString>("secondWord");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("question");
        // True when the loaded word pair must resolve to the stored card, false when it must be a
        // new card.
        QTest::addColumn<bool>("same");
        QTest::newRow("as stored") << "Deutsch"
                                   << "Englisch"
                                   << "gehen, laufen"
                                   << "go" << 0 << "gehen, laufen" << true;
        QTest::newRow("English names") << "German"
                                       << "English"
                                       << "gehen, laufen"
                                       << "go" << 0 << "gehen, laufen" << true;
        QTest::newRow("codes in capitals") << "DE"
                                           << "en"
                                           << "gehen, laufen"
                                           << "go" << 0 << "gehen, laufen" << true;
        // The languages and words of the list are both swapped and the second-to-first direction
        // is asked, which yields the stored question "gehen, laufen" from German.
        QTest::newRow("languages the other way round")
            << "English"
            << "Deutsch"
            << "go"
            << "gehen, laufen" << 1 << "gehen, laufen" << true;
        QTest::newRow("words in another case, order, spacing")
            << "deutsch"
            << "Englisch"
            << "Laufen;Gehen"
            << "G o" << 0 << "Laufen;Gehen" << true;
        // Asking second to first on the stored orientation asks "go", which is a different card,
        // so it is new.
        QTest::newRow("other direction is another card") << "Deutsch"
                                                         << "Englisch"
                                                         << "gehen, laufen"
                                                         << "go" << 1 << "go" << false;
        QTest::newRow("another language") << "Deutsch"
                                          << "Spanisch"
                                          << "gehen, laufen"
                                          << "go" << 0 << "gehen, laufen" << false;
        QTest::newRow("a letter more") << "Deutsch"
                                       << "Englisch"
                                       << "gehen, laufen"
                                       << "goo" << 0 << "gehen, laufen" << false;
        // A stored plain letter and a loaded umlaut do not match, so the card is new.
        QTest::newRow("an umlaut is not folded") << "Deutsch"
                                                 << "Englisch"
                                                 << "gehen, l\u00e4ufen"
                                                 << "go" << 0 << "gehen, l\u00e4ufen" << false;
    }
    void sameCardUnderAnotherSpelling() {
        QFETCH(QString, firstLanguage);
        QFETCH(QString, secondLanguage);
        QFETCH(QString, firstWord);
        QFETCH(QString, secondWord);
        QFETCH(int, asked);
        QFETCH(QString, question);
        QFETCH(bool, same);
        Fixture f;
        // The one card in the database, due an hour ago, with reps 2.
        const CardKey stored{"Deutsch", "Englisch", "gehen, laufen", "go",
                             CardDirection::FirstToSecond};
        CardMemory memory;
        memory.state = CardState::Review;
        memory.stability = 4;
        memory.difficulty = 5;
        memory.reps = 2;
        memory.lastReviewMs = kNow - 4 * kMsPerDay;
        memory.dueMs = kNow - kHour;
        f.store.RecordAnswer(stored, memory, ReviewLogEntry{});
        // Each row loads one pair, as written in the row.
        f.first = {FromQString(firstWord)};
        f.second = {FromQString(secondWord)};
        LearnSession session(f.store, Shared(f.first), Shared(f.second), FromQString(firstLanguage),
                             FromQString(secondLanguage), static_cast<DirectionsAsked>(asked),
                             kNow);
        // Only a matching card is a review; otherwise the loaded pair is a new card.
        QCOMPARE(session.Counts(kNow).review, same ? 1 : 0);
        const std::optional<LearnCard> card = session.Next(kNow);
        QVERIFY(card);
        // The word shown is the loaded spelling, not the stored one.
        QCOMPARE(ToQString(card->QuestionWord()), question);  // as loaded
        QCOMPARE(card->memory.state, same ? CardState::Review : CardState::New);
        session.Answer(*card, Rating::Good, kNow, 1000, kNoFuzz);
        // When the pair does not match, answering stores a second card rather than touching the
        // first.
        QCOMPARE(int(f.store.AllCards().size()), same ? 1 : 2);
        const std::optional<StoredCard> after = f.store.FindCard(stored);
        QVERIFY(after);
        // Reps go from 2 to 3 only when the answer reached the stored card.
        QCOMPARE(after->memory.reps, same ? 3 : 2);
        // Taking the answer back removes any card the answer created and restores the stored
        // card's reps.
        QVERIFY(session.TakeBack());
        QCOMPARE(int(f.store.AllCards().size()), 1);
        QCOMPARE(f.store.FindCard(stored)->memory.reps, 2);
    }

    // "Aussetzen" takes a card out of learning, a review or a new one, in
    // this sitting and the next, until the learner brings the language
    // pair's suspended cards back.
    void suspendedUntilBroughtBack() {
        Fixture f;
        // A limit of 2 with one review due gives three cards in all: Katze, Haus and Hund.
        f.store.SetDailyNewLimit(2);
        f.Learned(2, kNow - kHour);  // Katze
        {
            LearnSession session = f.Session();
            QCOMPARE(session.Counts(kNow).Total(), 3);
            std::optional<LearnCard> card = session.Next(kNow);
            QVERIFY(card);
            QCOMPARE(card->QuestionWord(), Text("Katze"));
            // Suspending the review leaves Haus, the first new card, as the next one.
            session.Suspend(*card, kNow);
            card = session.Next(kNow);
            QVERIFY(card);
            QCOMPARE(card->QuestionWord(), Text("Haus"));
            session.Suspend(*card, kNow);
            QCOMPARE(session.Counts(kNow).review, 0);
            // Suspended Haus does not use up the limit, so Maus moves up beside Hund.
            QCOMPARE(Asked(session, Rating::Easy), (QStringList{"Hund", "Maus"}));
        }
        const std::int64_t tomorrow = kNow + kMsPerDay;
        {
            LearnSession session = f.Session(DirectionsAsked::FirstToSecond, tomorrow);
            // The next day only Baum is left; Katze and Haus stay suspended, and Hund and Maus,
            // answered Leicht, are not due.
            QCOMPARE(Asked(session, Rating::Easy, tomorrow), QStringList{"Baum"});
        }
        // The languages are given in the other order than the session's and still find the pair;
        // it returns the two cards brought back.
        QCOMPARE(BringBackSuspended(f.store, "Englisch", "Deutsch"), 2);
        LearnSession session = f.Session(DirectionsAsked::FirstToSecond, tomorrow);
        // The brought-back review comes first, then the brought-back new card.
        QCOMPARE(Asked(session, Rating::Easy, tomorrow), (QStringList{"Katze", "Haus"}));
    }

    // The daily limit counts the new cards of the whole learning day, over
    // several sittings; the next day brings new ones again.
    void newLimitPerLearningDay() {
        Fixture f;
        f.store.SetDailyNewLimit(2);
        {
            LearnSession session = f.Session();
            QCOMPARE(Asked(session, Rating::Easy), (QStringList{"Haus", "Hund"}));
        }
        // An hour later within the same learning day, the two new cards already answered use up
        // the limit.
        LearnSession later = f.Session(DirectionsAsked::FirstToSecond, kNow + kHour);
        QCOMPARE(later.Counts(kNow + kHour).newCards, 0);
        QVERIFY(!later.Next(kNow + kHour));
        // An hour into the next learning day, the limit starts again.
        const std::int64_t tomorrow = NextLearningDayStart(kNow) + kHour;
        LearnSession next = f.Session(DirectionsAsked::FirstToSecond, tomorrow);
        QCOMPARE(next.Counts(tomorrow).newCards, 2);
        // The next new cards in list order, after Haus and Hund.
        QCOMPARE(Asked(next, Rating::Easy, tomorrow), (QStringList{"Katze", "Maus"}));
    }

    // The daily limit is each language pair's own: new cards of another
    // pair leave it alone, those of the same languages under other names
    // count.
    void newLimitPerLanguagePair_data() {
        QTest::addColumn<QString>("firstLanguage");
        QTest::addColumn<QString>("secondLanguage");
        QTest::addColumn<int>("newLeft");
        QTest::newRow("another pair") << "Deutsch"
                                      << "Spanisch" << 2;
        QTest::newRow("one language the same") << "Englisch"
                                               << "Italienisch" << 2;
        QTest::newRow("the same pair") << "Deutsch"
                                       << "Englisch" << 0;
        QTest::newRow("the same, named otherwise") << "English"
                                                   << "de" << 0;
    }
    void newLimitPerLanguagePair() {
        QFETCH(QString, firstLanguage);
        QFETCH(QString, secondLanguage);
        QFETCH(int, newLeft);
        Fixture f;
        f.store.SetDailyNewLimit(2);
        // Two cards of the row's language pair, answered an hour ago today, with words that are
        // not in the fixture lists.
        for (const Text& word : {Text("Wolke"), Text("Regen")}) {
            ReviewLogEntry entry;
            entry.reviewTime = kNow - kHour;
            f.store.RecordAnswer(CardKey{FromQString(firstLanguage), FromQString(secondLanguage),
                                         word, word + "x", CardDirection::FirstToSecond},
                                 CardMemory{}, entry);
        }
        LearnSession session = f.Session();
        QCOMPARE(session.Counts(kNow).newCards, newLeft);
        // Asked must ask exactly as many new cards as the counts promised.
        QCOMPARE(Asked(session, Rating::Easy).size(), newLeft);
    }

    // A clock set back behind the last answer counts as no time passed:
    // the log holds no negative days or durations, and only cards of the
    // loaded words are asked, however many the database holds.
    void clockSetBackAndWordsNotLoaded() {
        Fixture f;
        // Haus is due an hour ago, last answered five days before that.
        f.Learned(0, kNow - kHour);  // Haus, last answered five days before
        f.first = {"Haus"};
        f.second = {"house"};
        // A card stored for words that are not loaded; it must never be asked.
        f.store.RecordAnswer(CardKey{"Deutsch", "Englisch", "Wolke", "cloud", {}}, CardMemory{},
                             ReviewLogEntry{});
        const std::int64_t setBack = kNow - 30 * kMsPerDay;
        // Opened with the clock 30 days back, before the limit is set to zero.
        LearnSession session = f.Session(DirectionsAsked::FirstToSecond, setBack);
        f.store.SetDailyNewLimit(0);
        // A session opened after the limit drops to zero, at the right time.
        LearnSession noNew = f.Session(DirectionsAsked::FirstToSecond, kNow);
        // Even with room for five answers, only Haus is asked; Wolke in the database is ignored
        // because it is not loaded.
        QCOMPARE(Asked(noNew, Rating::Good, kNow, 5), QStringList{"Haus"});
        const std::optional<LearnCard> again = session.Next(kNow);
        QVERIFY(again);
        // Answered at a time 30 days before the last answer, with a negative duration.
        session.Answer(*again, Rating::Good, setBack, -500, kNoFuzz);
        std::vector<ReviewLogEntry> log;
        f.store.ForEachReview([&](const ReviewLogEntry& e) { log.push_back(e); });
        // The log keeps the given answer time but clamps elapsed days and duration to zero.
        QCOMPARE(log.back().reviewTime, setBack);
        QCOMPARE(log.back().elapsedDays, 0.0);
        QCOMPARE(log.back().durationMs, qint64(0));
    }

    // An answer the database does not take changes nothing: the same card
    // is asked again.
    void refusedAnswerChangesNothing() {
        Fixture f;
        f.Learned(1, kNow - kHour);
        // A second handle on the same database file, opened read-only, so every write is refused.
        ReviewStore reader(f.store.Path(), ReviewStore::Access::Read);
        LearnSession session(reader, Shared(f.first), Shared(f.second), "Deutsch", "Englisch",
                             DirectionsAsked::FirstToSecond, kNow);
        // Two rounds: after the refused answer, Next gives the same card again.
        for (int i = 0; i < 2; ++i) {
            const std::optional<LearnCard> card = session.Next(kNow);
            QVERIFY(card);
            QCOMPARE(card->QuestionWord(), Text("Hund"));
            // ErrorOf returns the error text from the failed Answer, which must be the read-only
            // message.
            QCOMPARE(ErrorOf([&] { session.Answer(*card, Rating::Good, kNow, 1, kNoFuzz); }),
                     QString("Die Lerndatenbank ist nur zum Lesen geöffnet."));
        }
        // The review is still counted, since the answer never took effect.
        QCOMPARE(session.Counts(kNow).review, 1);
    }

    // Answers taken back last first: each card comes back with its memory
    // before the answer, here and in the database, the review row goes,
    // the counts are those before, and the card is asked again; answering
    // it then stores it as any answer.
    void takeBackRestoresCardCountsAndLog_data() {
        QTest::addColumn<bool>("reviewDue");
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("rating");
        // Each row sets whether Katze is due, how many answers to give and the rating for all of
        // them.
        QTest::newRow("a new card's first answer") << false << 1 << int(Rating::Good);
        QTest::newRow("a review forgotten") << true << 1 << int(Rating::Again);
        QTest::newRow("five answers, all Nochmal, back in turn") << true << 5 << int(Rating::Again);
        QTest::newRow("new cards rated Leicht, back in turn") << false << 3 << int(Rating::Easy);
    }
    void takeBackRestoresCardCountsAndLog() {
        QFETCH(bool, reviewDue);
        QFETCH(int, answers);
        QFETCH(int, rating);
        Fixture f;
        // Three new cards are allowed, so rows without a review have exactly three cards to
        // answer.
        f.store.SetDailyNewLimit(3);
        if (reviewDue) {
            f.Learned(2, kNow - kMsPerDay);  // Katze
        }
        LearnSession session = f.Session();
        // Counts the review rows by walking the whole log.
        const auto logSize = [&] {
            int size = 0;
            f.store.ForEachReview([&](const ReviewLogEntry&) { ++size; });
            return size;
        };
        // A snapshot taken just before each answer: the card as asked, the day's counts, the log
        // size, and the stored row (empty for a card never stored).
        struct Before {
            LearnCard card;
            TodayCounts counts;
            int log;
            std::optional<StoredCard> stored;
        };
        std::vector<Before> before;
        std::int64_t now = kNow;
        for (int i = 0; i < answers; ++i) {
            // Two minutes between answers lets a card rated Nochmal, due a minute on, be asked
            // again in the next turn.
            now += 2 * kMsPerMinute;
            const std::optional<LearnCard> card = session.Next(now);
            QVERIFY(card);
            before.push_back(
                Before{*card, session.Counts(now), logSize(), f.store.FindCard(card->key)});
            session.Answer(*card, static_cast<Rating>(rating), now, 1000, kNoFuzz);
        }
        QVERIFY(session.CanTakeBack());
        // Undo runs newest first, and each step must match the snapshot taken before that answer.
        for (auto it = before.rbegin(); it != before.rend(); ++it) {
            const std::optional<LearnCard> back = session.TakeBack();
            QVERIFY(back);
            QVERIFY(back->key == it->card.key);
            QCOMPARE(back->memory.dueMs, it->card.memory.dueMs);
            QCOMPARE(back->memory.state, it->card.memory.state);
            QCOMPARE(logSize(), it->log);
            const std::optional<StoredCard> stored = f.store.FindCard(it->card.key);
            // A new card's first answer taken back removes its row entirely.
            QCOMPARE(stored.has_value(), it->stored.has_value());
            if (stored) {
                QCOMPARE(stored->memory.dueMs, it->stored->memory.dueMs);
                QCOMPARE(stored->memory.reps, it->stored->memory.reps);
                QCOMPARE(stored->memory.lapses, it->stored->memory.lapses);
                QCOMPARE(stored->memory.state, it->stored->memory.state);
            }
            const TodayCounts counts = session.Counts(now);
            QCOMPARE(counts.newCards, it->counts.newCards);
            QCOMPARE(counts.learning, it->counts.learning);
            QCOMPARE(counts.review, it->counts.review);
        }
        // Once every answer is taken back, nothing more can be undone.
        QVERIFY(!session.CanTakeBack());
        QVERIFY(!session.TakeBack());
        const std::optional<LearnCard> again = session.Next(now);
        QVERIFY(again);
        // The first card asked comes back first, so the undo restored the session's order too.
        QVERIFY(again->key == before.front().card.key);
        session.Answer(*again, Rating::Good, now, 1000, kNoFuzz);
        // Answering it again adds exactly one review row on top of the log as it was before the
        // first answer.
        QCOMPARE(logSize(), before.front().log + 1);
        QVERIFY(f.store.FindCard(again->key));
    }

    // An answer right for another loaded pair of the same question word
    // is no wrong answer: the question stays and nothing is proposed.
    void otherPairOfTheQuestionWord_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kind");
        const int right = int(VerdictKind::Right), wrong = int(VerdictKind::Wrong),
                  other = int(VerdictKind::OtherPair), almost = int(VerdictKind::AlmostRight);
        QTest::newRow("the other translation") << 0 << "Haus"
                                               << "home" << other;
        QTest::newRow("question word in another case") << 0 << "Haus"
                                                       << "building" << other;
        QTest::newRow("other translation typed in another case") << 0 << "Haus"
                                                                 << "Home" << other;
        QTest::newRow("the one asked for") << 0 << "Haus"
                                           << "house" << right;
        QTest::newRow("a word of another question") << 0 << "Haus"
                                                    << "dog" << wrong;
        QTest::newRow("near the other translation only") << 0 << "Haus"
                                                         << "hom" << wrong;
        QTest::newRow("a typo of the one asked for") << 0 << "Haus"
                                                     << "hause" << almost;
        QTest::newRow("the other way round") << 1 << "house"
                                             << "Heim" << other;
    }
    void otherPairOfTheQuestionWord() {
        QFETCH(int, direction);
        QFETCH(QString, question);
        QFETCH(QString, typed);
        QFETCH(int, kind);
        Fixture f;
        // Haus has translations house and home; haus (lower case) has building; house also pairs
        // with Heim.
        f.first = {"Haus", "Hund", "Haus", "haus", "Heim"};
        f.second = {"house", "dog", "home", "building", "house"};
        LearnSession session = f.Session(DirectionsAsked::Both);
        // A card built by hand rather than from the session; Judge still checks the typed word
        // against the session's loaded pairs.
        const LearnCard card{
            -1,
            CardKey{"Deutsch", "Englisch", "Haus", "house", static_cast<CardDirection>(direction)},
            CardMemory{}, std::nullopt};
        QCOMPARE(ToQString(card.QuestionWord()), question);
        // Spaces are ignored and one wrong letter is allowed.
        const Verdict verdict = session.Judge(card, FromQString(typed), true, 1);
        QCOMPARE(int(verdict.kind), kind);
        // Only an OtherPair verdict has its message checked here.
        if (verdict.kind == VerdictKind::OtherPair) {
            QCOMPARE(ToQString(VerdictText(verdict, FromQString(typed), card.ExpectedAnswer())),
                     QString("„%1“ ist richtig, aber für ein anderes Paar. Gefragt ist: %2. Bitte "
                             "noch einmal.")
                         .arg(typed, ToQString(card.ExpectedAnswer())));
        }
    }

    // The verdict and the rating it proposes.
    void verdicts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("ignoreSpaces");
        QTest::addColumn<int>("allowance");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("proposed");
        QTest::addColumn<QString>("text");
        // AskAgain rows have no proposed rating to check; their proposed value is not compared.
        const int again = int(VerdictKind::AskAgain), right = int(VerdictKind::Right),
                  almost = int(VerdictKind::AlmostRight), wrong = int(VerdictKind::Wrong);
        // Proposed ratings 3, 2 and 1 go with right, almost right and wrong.
        QTest::newRow("right") << "house"
                               << "house" << true << 1 << right << 3 << "Richtig!";
        QTest::newRow("right, case and order of alternatives")
            << "Laufen; gehen"
            << "gehen, laufen" << true << 0 << right << 3 << "Richtig!";
        QTest::newRow("right, spaces ignored") << "to go"
                                               << "togo" << true << 0 << right << 3 << "Richtig!";
        QTest::newRow("spaces count when not ignored")
            << "to go"
            << "togo" << false << 0 << wrong << 1
            << "Falsch. Richtig ist: togo. Deine Antwort: to go";
        // One letter missing within an allowance of 1 makes the answer almost right.
        QTest::newRow("one typo allowed")
            << "hous"
            << "house" << true << 1 << almost << 2 << "Fast richtig: 1 falscher Buchstabe";
        QTest::newRow("two typos allowed")
            << "huose"
            << "house" << true << 2 << almost << 2 << "Fast richtig: 2 falsche Buchstaben";
        QTest::newRow("typo beyond the allowance")
            << "hous"
            << "house" << true << 0 << wrong << 1
            << "Falsch. Richtig ist: house. Deine Antwort: hous";
        QTest::newRow("wrong") << "Maus"
                               << "house" << true << 2 << wrong << 1
                               << "Falsch. Richtig ist: house. Deine Antwort: Maus";
        // An empty answer is simply wrong and is still shown after "Deine Antwort: ".
        QTest::newRow("empty answer is wrong")
            << ""
            << "house" << true << 1 << wrong << 1 << "Falsch. Richtig ist: house. Deine Antwort: ";
        QTest::newRow("umlaut is not folded")
            << "Hauser"
            << "Häuser" << true << 0 << wrong << 1
            << "Falsch. Richtig ist: Häuser. Deine Antwort: Hauser";
        // The expected answer has two alternatives, so one typed word asks again; the allowance of
        // 5 plays no part.
        QTest::newRow("too few alternatives")
            << "gehen"
            << "gehen, laufen" << true << 5 << again << 1
            << "Bitte gib 2 Antworten ein, getrennt durch Komma oder Semikolon.";
        QTest::newRow("too many alternatives")
            << "gehen, laufen"
            << "gehen" << true << 5 << again << 1 << "Bitte gib genau eine Antwort ein.";
    }
    void verdicts() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, ignoreSpaces);
        QFETCH(int, allowance);
        QFETCH(int, kind);
        QFETCH(int, proposed);
        QFETCH(QString, text);
        const Verdict verdict =
            JudgeAnswer(FromQString(typed), FromQString(expected), ignoreSpaces, allowance);
        QCOMPARE(int(verdict.kind), kind);
        // Skipped for AskAgain, since that verdict has no rating to propose.
        if (verdict.kind != VerdictKind::AskAgain) {
            QCOMPARE(int(verdict.proposed), proposed);
        }
        // The message is built from the verdict, the typed text and the expected text.
        QCOMPARE(ToQString(VerdictText(verdict, FromQString(typed), FromQString(expected))), text);
    }
};

PAUKOMAT_TEST_MAIN(LearnSessionTest)
#include "learn_session_test.moc"
