/*
 * Tests two progress functions against fixed data and a fixed now: CountCards, which matches the
 * loaded word pairs to stored cards and counts them by state and by learning day due, and
 * RetentionByWeek, which groups review log answers into weeks. StoredCards gives one shared set of
 * stored cards that several count tables reuse, so each expected vector can be traced by hand
 * against that set. initTestCase sets the time zone to UTC before any test runs, so the date
 * strings in At and the expected 4:00 boundaries fall on known instants.
 */
#include <QDateTime>
#include <QTest>
#include <ctime>

#include "learn/progress.h"
#include "platform/text.h"
#include "test_main.h"
#include "text_fixtures.h"

namespace {

// Wednesday 2026-01-07, 12:00 in UTC, where these tests run.
constexpr std::int64_t kNow = 1767787200000;
constexpr std::int64_t kHour = 3600 * 1000;

// Builds a stored card whose key goes through CanonicalKey. Only state and due time come from the
// caller; reps is 0 for New cards and 2 otherwise, and the last review is always two days before
// kNow.
StoredCard Stored(const Text& first, const Text& second, CardDirection direction, CardState state,
                  std::int64_t dueMs) {
    StoredCard card;
    card.key = CanonicalKey(CardKey{"Deutsch", "Englisch", first, second, direction});
    card.memory.state = state;
    card.memory.reps = state == CardState::New ? 0 : 2;
    card.memory.stability = 3;
    card.memory.difficulty = 5;
    card.memory.dueMs = dueMs;
    card.memory.lastReviewMs = kNow - 2 * kMsPerDay;
    return card;
}

// Three cards answered: Haus in review due tomorrow evening (day 1), Hund
// in its steps due in an hour (today), Katze in review overdue (today); and
// the other way round Maus in review due in 40 days (beyond the forecast).
std::vector<StoredCard> StoredCards() {
    // Baum is stored in Relearning and due five days on, so it shows up under learning and in the
    // day-5 bar of the count tables.
    const auto f = CardDirection::FirstToSecond;
    const auto s = CardDirection::SecondToFirst;
    return {Stored("Haus", "house", f, CardState::Review, kNow + kMsPerDay + 8 * kHour),
            Stored("Hund", "dog", f, CardState::Learning, kNow + kHour),
            Stored("Katze", "cat", f, CardState::Review, kNow - 3 * kMsPerDay),
            Stored("Maus", "mouse", s, CardState::Review, kNow + 40 * kMsPerDay),
            Stored("Baum", "tree", f, CardState::Relearning, kNow + 5 * kMsPerDay)};
}

// A string without an offset is read as local time, which is UTC only after initTestCase has run.
std::int64_t At(const char* utc) {
    return QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate).toMSecsSinceEpoch();
}

// Only the time, the rating and the state before vary; the other fields are the same for every
// entry.
ReviewLogEntry Review(const char* utc, Rating rating, CardState before) {
    return ReviewLogEntry{1, At(utc), rating, before, 0, 1000};
}

using Entries = QVector<ReviewLogEntry>;
// A week as expected: its Monday and the answers to cards in review, passed.
using Week = std::array<qint64, 3>;
using Weeks = QVector<Week>;

// The three values keep the order that retention() uses when it builds the actual weeks, so the
// vectors compare element by element.
Week WeekOf(const char* monday, qint64 reviews, qint64 passed) {
    return {At(monday), reviews, passed};
}

}  // namespace

// QTest::addColumn and QFETCH can carry only registered metatypes, so these three types need the
// registration.
Q_DECLARE_METATYPE(DirectionsAsked)
Q_DECLARE_METATYPE(Entries)
Q_DECLARE_METATYPE(Weeks)

class ProgressTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // tzset makes the C library reread TZ, so local time, and with it At, is UTC from here on.
        qputenv("TZ", "UTC");
        tzset();
    }

    // The cards of the loaded words, each once, in the directions asked,
    // matched to the stored cards whichever way round the languages stand.
    void counts_data() {
        QTest::addColumn<QStringList>("firstWords");
        QTest::addColumn<QStringList>("secondWords");
        QTest::addColumn<bool>("languagesSwapped");
        QTest::addColumn<DirectionsAsked>("directions");
        // new, learning, review, due today, due tomorrow, due in five days
        QTest::addColumn<QVector<long long>>("expected");
        const QStringList german{"Haus", "Hund", "Katze", "Maus", "Baum", "Vogel"};
        const QStringList english{"house", "dog", "cat", "mouse", "tree", "bird"};
        using A = DirectionsAsked;
        // Six pairs times two directions give 12 cards; 5 of them are stored, leaving 7 new.
        // Learning is Hund plus the relearning Baum. Review is Haus, Katze and Maus. Due today is
        // Hund and Katze, day 1 is Haus, day 5 is Baum, and Maus is due beyond the forecast.
        QTest::newRow("both ways")
            << german << english << false << A::Both << QVector<long long>{7, 2, 3, 2, 1, 1};
        // Maus is stored only the other way round and Vogel not at all, so these are the 2 new
        // cards.
        QTest::newRow("first to second") << german << english << false << A::FirstToSecond
                                         << QVector<long long>{2, 2, 2, 2, 1, 1};
        // Only Maus is stored in this direction, and it is due in 40 days, so no due count rises.
        QTest::newRow("second to first") << german << english << false << A::SecondToFirst
                                         << QVector<long long>{5, 0, 1, 0, 0, 0};
        // English first and FirstToSecond together mean English to German, which is the direction
        // Maus is stored in, so the counts match the row above.
        QTest::newRow("languages the other way round")
            << english << german << true << A::FirstToSecond
            << QVector<long long>{5, 0, 1, 0, 0, 0};
        QTest::newRow("languages the other way round, both")
            << english << german << true << A::Both << QVector<long long>{7, 2, 3, 2, 1, 1};
        // The repeated Haus pair counts once: two pairs in two directions give 4 cards, and only
        // Haus to house is stored.
        QTest::newRow("a pair loaded twice")
            << QStringList{"Haus", "Vogel", "Haus"} << QStringList{"house", "bird", "house"}
            << false << A::Both << QVector<long long>{3, 0, 1, 0, 1, 0};
        // Haus to home is a card of its own and new; Haus to house is the stored one in review,
        // due on day 1.
        QTest::newRow("same words, other meaning")
            << QStringList{"Haus", "Haus"} << QStringList{"house", "home"} << false
            << A::FirstToSecond << QVector<long long>{1, 0, 1, 0, 1, 0};
        QTest::newRow("nothing loaded") << QStringList{} << QStringList{} << false << A::Both
                                        << QVector<long long>{0, 0, 0, 0, 0, 0};
    }
    void counts() {
        QFETCH(QStringList, firstWords);
        QFETCH(QStringList, secondWords);
        QFETCH(bool, languagesSwapped);
        QFETCH(DirectionsAsked, directions);
        QFETCH(QVector<long long>, expected);
        // The language names swap together with the word lists, so a swapped row describes the
        // same pairs seen from the other side.
        const Text first = languagesSwapped ? "Englisch" : "Deutsch";
        const Text second = languagesSwapped ? "Deutsch" : "Englisch";
        const CardCounts counts = CountCards(Texts(firstWords), Texts(secondWords), first, second,
                                             directions, StoredCards(), kNow);
        const QVector<long long> actual{counts.newCards, counts.learning,    counts.review,
                                        counts.dueToday, counts.dueOnDay[1], counts.dueOnDay[5]};
        QCOMPARE(actual, expected);
        // Day 0 of the forecast must hold exactly the cards counted as due today.
        QCOMPARE(counts.dueOnDay[0], counts.dueToday);
    }

    // The cards learned count under other names of the same languages and
    // with the words in another case or spacing.
    void countsUnderOtherSpellings_data() {
        QTest::addColumn<QString>("firstLanguage");
        QTest::addColumn<QString>("secondLanguage");
        QTest::addColumn<QStringList>("firstWords");
        QTest::addColumn<QStringList>("secondWords");
        QTest::addColumn<QVector<long long>>("expected");
        const QStringList german{"Haus", "Hund", "Katze", "Maus", "Baum", "Vogel"};
        const QStringList english{"house", "dog", "cat", "mouse", "tree", "bird"};
        // These are the same counts as the both-ways row of counts(), so every spelling below must
        // find all five stored cards.
        const QVector<long long> learned{7, 2, 3, 2, 1, 1};
        QTest::newRow("English names") << "German"
                                       << "English" << german << english << learned;
        QTest::newRow("codes, the other way round") << "en"
                                                    << "DE" << english << german << learned;
        QTest::newRow("words in capitals, spaced")
            << "Deutsch"
            << "Englisch" << QStringList{"HAUS", "Hund", "katze", "Maus", "Baum", "Vogel"}
            << QStringList{"House", "d og", "cat", "mouse", "TREE", "bird"} << learned;
        // No stored card is for Spanish, so all 12 cards are new.
        QTest::newRow("another language")
            << "Deutsch"
            << "Spanisch" << german << english << QVector<long long>{12, 0, 0, 0, 0, 0};
    }
    void countsUnderOtherSpellings() {
        QFETCH(QString, firstLanguage);
        QFETCH(QString, secondLanguage);
        QFETCH(QStringList, firstWords);
        QFETCH(QStringList, secondWords);
        QFETCH(QVector<long long>, expected);
        const CardCounts counts =
            CountCards(Texts(firstWords), Texts(secondWords), FromQString(firstLanguage),
                       FromQString(secondLanguage), DirectionsAsked::Both, StoredCards(), kNow);
        const QVector<long long> actual{counts.newCards, counts.learning,    counts.review,
                                        counts.dueToday, counts.dueOnDay[1], counts.dueOnDay[5]};
        QCOMPARE(actual, expected);
    }

    // Cards forgotten 8 times or more are counted as hard to remember;
    // suspended ones (also never answered) only as suspended.
    void hardAndSuspended() {
        const TextList firstWords{"a", "b", "c", "d"};
        const TextList secondWords{"1", "2", "3", "4"};
        const auto f = CardDirection::FirstToSecond;
        std::vector<StoredCard> stored{Stored("a", "1", f, CardState::Review, kNow),
                                       Stored("b", "2", f, CardState::Relearning, kNow),
                                       Stored("c", "3", f, CardState::Review, kNow),
                                       Stored("d", "4", f, CardState::New, 0)};
        // Trace of the expected counts: a has 8 lapses and b has 12, so both are hard. c is
        // suspended and counts only there, even though it is a review card with 7 lapses. d is
        // suspended without ever being answered, so it is not counted as new.
        stored[0].memory.lapses = 8;
        stored[1].memory.lapses = 12;
        stored[2].memory.lapses = 7;
        stored[2].suspended = true;
        stored[3].suspended = true;
        const CardCounts counts = CountCards(firstWords, secondWords, "Deutsch", "Englisch",
                                             DirectionsAsked::FirstToSecond, stored, kNow);
        QCOMPARE(counts.hard, 2LL);
        QCOMPARE(counts.suspended, 2LL);
        QCOMPARE(counts.review, 1LL);
        QCOMPARE(counts.learning, 1LL);
        QCOMPARE(counts.newCards, 0LL);
    }

    // The forecast goes by learning days: a card due before 4:00 tomorrow is
    // due today, one due after the 30th day is in no bar.
    void forecastDays() {
        const TextList firstWords{"a", "b", "c", "d", "e"};
        const TextList secondWords{"1", "2", "3", "4", "5"};
        const auto f = CardDirection::FirstToSecond;
        // kNow is 12:00 on the 7th. Day 0 runs until 4:00 on the 8th, so a is due today and b is
        // due on day 1. Day 29 ends at 4:00 on 6 February, so c falls in the last bar. d falls
        // after it, and e, overdue by months, falls on day 0.
        const std::vector<StoredCard> stored{
            Stored("a", "1", f, CardState::Review, At("2026-01-08T03:59:59")),
            Stored("b", "2", f, CardState::Review, At("2026-01-08T04:00:00")),
            Stored("c", "3", f, CardState::Review, At("2026-02-06T03:59:59")),
            Stored("d", "4", f, CardState::Review, At("2026-02-06T04:00:00")),
            Stored("e", "5", f, CardState::Review, At("2025-06-01T12:00:00"))};
        const CardCounts counts = CountCards(firstWords, secondWords, "Deutsch", "Englisch",
                                             DirectionsAsked::FirstToSecond, stored, kNow);
        std::array<long long, kForecastDays> expected{};
        expected[0] = 2;   // a and the overdue e
        expected[1] = 1;   // b
        expected[29] = 1;  // c
        QCOMPARE(counts.dueOnDay, expected);
        // Review counts every review card, including d, which lies outside the forecast.
        QCOMPARE(counts.review, 5);
    }

    // True retention: of the answers to cards in review, the share not
    // Again, per week from Monday 4:00; answers in the steps do not count.
    void retention_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<Weeks>("weeks");
        using R = Rating;
        using S = CardState;
        QTest::newRow("no answers") << Entries{} << Weeks{};
        QTest::newRow("only answers in the steps")
            << Entries{Review("2026-01-06T12:00:00", R::Again, S::New),
                       Review("2026-01-06T12:01:00", R::Good, S::Learning),
                       Review("2026-01-06T12:11:00", R::Again, S::Relearning)}
            << Weeks{};
        // The answer at 03:00 on Monday 5 January comes before that week's 4:00 start, so it
        // belongs to the week before. That week then holds Good, Again and Hard on review cards: 3
        // answers, 2 passed, with Hard counted as passed. The Again in Learning is not counted.
        QTest::newRow("two weeks")
            << Entries{Review("2025-12-30T12:00:00", R::Good, S::Review),
                       Review("2025-12-30T12:05:00", R::Again, S::Review),
                       Review("2025-12-30T12:06:00", R::Again, S::Learning),
                       Review("2026-01-05T03:00:00", R::Hard, S::Review),
                       Review("2026-01-05T04:00:00", R::Easy, S::Review),
                       Review("2026-01-07T08:00:00", R::Again, S::Review)}
            << Weeks{WeekOf("2025-12-29T04:00:00", 3, 2), WeekOf("2026-01-05T04:00:00", 2, 1)};
        // Weeks with no answers between the first answer and now still appear, with zero counts.
        QTest::newRow("weeks without reviews in between")
            << Entries{Review("2025-12-16T12:00:00", R::Good, S::Review),
                       Review("2026-01-06T12:00:00", R::Again, S::Review)}
            << Weeks{WeekOf("2025-12-15T04:00:00", 1, 1), WeekOf("2025-12-22T04:00:00", 0, 0),
                     WeekOf("2025-12-29T04:00:00", 0, 0), WeekOf("2026-01-05T04:00:00", 1, 0)};
        // An answer dated after now is counted in the current week rather than opening a later
        // one.
        QTest::newRow("an answer dated after now")
            << Entries{Review("2026-01-06T12:00:00", R::Good, S::Review),
                       Review("2026-03-01T12:00:00", R::Good, S::Review)}
            << Weeks{WeekOf("2026-01-05T04:00:00", 2, 2)};
        QTest::newRow("an answer from a clock far back")
            << Entries{Review("1970-01-02T00:00:00", R::Good, S::Review),
                       Review("2026-01-06T12:00:00", R::Hard, S::Review)}
            << Weeks{};
    }
    void retention() {
        QFETCH(Entries, entries);
        QFETCH(Weeks, weeks);
        // The log comes in as a callback that feeds each entry to the visitor in the order listed.
        const auto result = RetentionByWeek(
            [&](const ReviewVisitor& visit) {
                for (const ReviewLogEntry& entry : entries)
                    visit(entry);
            },
            kNow);
        // The weeks column is empty for this row, so the result is checked by its size and totals
        // instead.
        if (QTest::currentDataTag() == QByteArray("an answer from a clock far back")) {
            // Ten years of weeks at most; the old answer is in none of them.
            QCOMPARE(result.size(), std::size_t(521));
            QCOMPARE(result.back().reviews, 1);
            long long all = 0;
            for (const WeekRetention& week : result)
                all += week.reviews;
            QCOMPARE(all, 1);
            return;
        }
        Weeks actual;
        for (const WeekRetention& week : result) {
            // Turns each result week into a Week, so it can be compared with the rows built by
            // WeekOf.
            actual.push_back({week.weekStartMs, week.reviews, week.passed});
        }
        QCOMPARE(actual, weeks);
    }
};

PAUKOMAT_TEST_MAIN(ProgressTest)
#include "progress_test.moc"
