#include <QDateTime>
#include <QTest>

#include "learn/learn_session.h"
#include "temp_data_folder.h"
#include "test_main.h"

namespace {

constexpr std::int64_t kMinute = kMsPerMinute;

// Works through the learning day of `now` as a learner would, answering
// every card Leicht and waiting for the steps due later: the cards asked,
// by what they were when asked.
TodayCounts AskedToday(LearnSession& session, std::int64_t now) {
    TodayCounts asked;
    const std::int64_t dayEnd = NextLearningDayStart(now);
    while (now < dayEnd) {
        const std::optional<LearnCard> card = session.Next(now);
        if (!card) {
            const std::int64_t next = session.NextDueMs(now);
            if (next == 0 || next >= dayEnd) {
                break;
            }
            now = std::max(next, now + 1);
            continue;
        }
        switch (card->memory.state) {
            case CardState::New:
                ++asked.newCards;
                break;
            case CardState::Learning:
            case CardState::Relearning:
                ++asked.learning;
                break;
            case CardState::Review:
                ++asked.review;
                break;
        }
        session.Answer(*card, Rating::Easy, now, 2000, kNoFuzz);
        now += 1000;
    }
    return asked;
}

QList<int> AsList(const TodayCounts& counts) {
    return {counts.newCards, counts.learning, counts.review};
}

}  // namespace

// "Heute noch: N neu, N in Lernschritten, N zu wiederholen" counts the
// cards the day will ask, no more: a new card whose other direction is
// due or answered today waits for the next day, so it is not among them.
class LearnCountsTest : public QObject {
    Q_OBJECT
  private slots:
    void countsWhatTheDayAsks_data() {
        QTest::addColumn<int>("pairs");          // of the five below
        QTest::addColumn<int>("learned");        // the first ones learned, first to second
        QTest::addColumn<int>("state");          // theirs
        QTest::addColumn<qint64>("lastAgo");     // minutes since their last answer
        QTest::addColumn<qint64>("dueIn");       // minutes until they are due
        QTest::addColumn<int>("newLimit");       //
        QTest::addColumn<QList<int>>("counts");  // new, in steps, to review
        const auto review = int(CardState::Review);
        const auto relearning = int(CardState::Relearning);
        const qint64 days5 = 5 * 24 * 60;
        // It is 9:00; the learning day ends at 4:00, 19 hours on.
        QTest::newRow("reviews due, their other directions new")
            << 3 << 3 << review << days5 << qint64(-60) << 20 << QList<int>{0, 0, 3};
        QTest::newRow("reviews due in the evening")
            << 3 << 3 << review << days5 << qint64(10 * 60) << 20 << QList<int>{0, 0, 3};
        QTest::newRow("reviews answered this morning")
            << 3 << 3 << review << qint64(60) << days5 << 20 << QList<int>{0, 0, 0};
        QTest::newRow("steps due in the evening") << 3 << 2 << relearning << qint64(24 * 60)
                                                  << qint64(10 * 60) << 20 << QList<int>{1, 2, 0};
        QTest::newRow("reviews due tomorrow")
            << 3 << 3 << review << days5 << qint64(24 * 60) << 20 << QList<int>{3, 0, 0};
        QTest::newRow("two pairs due, three new")
            << 5 << 2 << review << days5 << qint64(-60) << 20 << QList<int>{3, 0, 2};
        QTest::newRow("two pairs due, the limit below the new ones")
            << 5 << 2 << review << days5 << qint64(-60) << 2 << QList<int>{2, 0, 2};
    }
    void countsWhatTheDayAsks() {
        QFETCH(int, pairs);
        QFETCH(int, learned);
        QFETCH(int, state);
        QFETCH(qint64, lastAgo);
        QFETCH(qint64, dueIn);
        QFETCH(int, newLimit);
        QFETCH(QList<int>, counts);
        TempDataFolder folder;
        ReviewStore store(ReviewStore::DatabasePath(folder.root() + "/"),
                          ReviewStore::Access::Learn);
        store.SetDailyNewLimit(newLimit);
        TextList first{"Haus", "Hund", "Katze", "Maus", "Baum"};
        TextList second{"house", "dog", "cat", "mouse", "tree"};
        first.resize(static_cast<std::size_t>(pairs));
        second.resize(static_cast<std::size_t>(pairs));
        const std::int64_t now = QDateTime(QDate(2027, 1, 15), QTime(9, 0)).toMSecsSinceEpoch();
        for (int pair = 0; pair < learned; ++pair) {
            CardMemory memory;
            memory.state = static_cast<CardState>(state);
            memory.stability = 5;
            memory.difficulty = 5;
            memory.reps = 3;
            memory.lastReviewMs = now - lastAgo * kMinute;
            memory.dueMs = now + dueIn * kMinute;
            ReviewLogEntry entry;
            entry.reviewTime = memory.lastReviewMs;
            entry.stateBefore = CardState::Review;
            const auto p = static_cast<std::size_t>(pair);
            store.RecordAnswer(
                CardKey{"Deutsch", "Englisch", first[p], second[p], CardDirection::FirstToSecond},
                memory, entry);
        }
        LearnSession session(store, std::make_shared<const TextList>(first),
                             std::make_shared<const TextList>(second), "Deutsch", "Englisch",
                             DirectionsAsked::Both, now);
        QCOMPARE(AsList(session.Counts(now)), counts);
        QCOMPARE(AsList(AskedToday(session, now)), counts);
    }
};

PAUKOMAT_TEST_MAIN(LearnCountsTest)
#include "learn_counts_test.moc"
