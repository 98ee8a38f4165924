/*
 * Checks the FSRS scheduler. Answer sequences are replayed through PreviewIntervals and NextCard
 * and compared, answer by answer, with stored figures for stability, difficulty, interval, state,
 * step, lapses and the four buttons' previews. Further tests cover the fuzz spread of review
 * intervals, the German interval text, learning days that begin at 4:00 local time, elapsed days,
 * retrievability, clamping of the desired retention and stored cards with odd values. The process
 * time zone is shared state: initTestCase sets UTC, and learningDay switches to Europe/Berlin and
 * must set UTC back before any check can end the slot.
 */
#include <QDateTime>
#include <QTest>
#include <QTimeZone>
#include <cmath>
#include <ctime>
#include <limits>

#include "learn/fsrs.h"
#include "test_main.h"

namespace {

// One answer of a sequence and what it leaves: the time (ms after the
// sequence's start), the rating, the card's stability, difficulty, interval
// to its due time, state, step and lapses afterwards, and the four buttons'
// intervals shown before the answer.
struct Step {
    // Milliseconds after kStart; it can decrease from one step to the next to model a clock set
    // back.
    std::int64_t atMs;
    int rating;
    double stability;
    double difficulty;
    // The card's dueMs minus the time of this answer.
    std::int64_t intervalMs;
    // CardState compared as its integer value.
    int state;
    // Index of the learning or relearning step the card is on after the answer.
    int step;
    int lapses;
    // Intervals the four buttons showed before the answer, in rating order, so preview[rating - 1]
    // is the one the answer picks.
    std::array<std::int64_t, 4> preview;
};
using Steps = QVector<Step>;

// 2026-01-01 12:00 UTC; the tests run in UTC, so a learning day there runs
// from 4:00 to 4:00 UTC and every answer below lies between.
constexpr std::int64_t kStart = 1767268800000;

// Changes the time zone for the whole process: the TZ variable is set and tzset() makes the C
// library's local-time functions read it again. Every later test sees the change until it is set
// back.
void SetTimeZone(const char* zone) {
    qputenv("TZ", zone);
    tzset();
}

// A card in review whose last answer was at `nowMs` minus `elapsedDays`.
CardMemory ReviewCard(double stability, int elapsedDays, std::int64_t nowMs) {
    CardMemory card;
    card.stability = stability;
    card.difficulty = 5;
    card.state = CardState::Review;
    card.reps = 3;
    card.lastReviewMs = nowMs - elapsedDays * kMsPerDay;
    card.dueMs = nowMs;
    return card;
}

// ISO text without an offset is read as local time, so the result depends on the zone set when
// this is called.
std::int64_t LocalMs(const QString& text) {
    return QDateTime::fromString(text, Qt::ISODate).toMSecsSinceEpoch();
}

}  // namespace

// Registers Steps with Qt's meta-type system so it can be a column type in QTest::addColumn.
Q_DECLARE_METATYPE(Steps)

class FsrsTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before every other slot; kStart's claim that each answer lies inside one
    // 4:00-to-4:00 day holds only in UTC.
    void initTestCase() { SetTimeZone("UTC"); }

    // The figures come from running the published reference implementation
    // of FSRS-6 (the npm package ts-fsrs 6.0.1, fuzz off, default weights
    // and steps) over the same answers. It refuses a clock set back; those
    // answers were given to it at the moment of the answer before, which
    // is what no time passing means, and the intervals compared are from
    // the time of the answer.
    void referenceSequences_data() {
        // Desired retention for the whole sequence; all other parameters keep their defaults.
        QTest::addColumn<double>("retention");
        QTest::addColumn<Steps>("steps");
        // Good on a new card enters learning at step 1 with 10 minutes (600000 ms). A second Good
        // graduates it to review with 2 days, and later Goods grow the interval to 14, 57 and 196
        // days.
        QTest::newRow("good through the steps, then reviews")
            << 0.9
            << Steps{
                   {0, 3, 2.3065, 2.11810397, 600000, 1, 1, 0, {60000, 330000, 600000, 691200000}},
                   {600000,
                    3,
                    2.3065,
                    2.11121424,
                    172800000,
                    2,
                    0,
                    0,
                    {60000, 330000, 172800000, 345600000}},
                   {259200000,
                    3,
                    13.8358397,
                    2.1043314,
                    1209600000,
                    2,
                    0,
                    0,
                    {600000, 777600000, 1209600000, 2073600000}},
                   {1468800000,
                    3,
                    57.00240781,
                    2.09745544,
                    4924800000,
                    2,
                    0,
                    0,
                    {600000, 3456000000, 4924800000, 8208000000}},
                   {6393600000,
                    3,
                    196.40190742,
                    2.09058635,
                    16934400000,
                    2,
                    0,
                    0,
                    {600000, 12182400000, 16934400000, 27475200000}}};
        // Easy on a new card goes straight to review with 8 days. Again after a 400-day gap
        // (34560000000 ms) sends it to state 3 with one lapse and 10 minutes. Good then returns it
        // to review with 5 days, and the stability starts over from about 5.09.
        QTest::newRow("again after a long interval, relearning")
            << 0.9
            << Steps{{0, 4, 8.2956, 1, 691200000, 2, 0, 0, {60000, 330000, 600000, 691200000}},
                     {691200000,
                      3,
                      38.90515015,
                      1,
                      3369600000,
                      2,
                      0,
                      0,
                      {600000, 2332800000, 3369600000, 5702400000}},
                     {2592000000,
                      3,
                      112.76854563,
                      1,
                      9763200000,
                      2,
                      0,
                      0,
                      {600000, 7171200000, 9763200000, 15292800000}},
                     {34560000000,
                      1,
                      5.09001513,
                      7.02698957,
                      600000,
                      3,
                      0,
                      1,
                      {600000, 39484800000, 59270400000, 102470400000}},
                     {34560600000,
                      3,
                      5.09001513,
                      7.01519095,
                      432000000,
                      2,
                      0,
                      1,
                      {600000, 900000, 432000000, 691200000}},
                     {34992000000,
                      3,
                      13.31691312,
                      7.00340413,
                      1123200000,
                      2,
                      0,
                      1,
                      {600000, 864000000, 1123200000, 1728000000}}};
        // Each Hard while relearning keeps the 15-minute step (900000 ms) and the stability, while
        // the difficulty climbs from 7.03 to 8.67; only Good leaves relearning, with one day.
        QTest::newRow("hard while relearning")
            << 0.9
            << Steps{{0, 4, 8.2956, 1, 691200000, 2, 0, 0, {60000, 330000, 600000, 691200000}},
                     {691200000,
                      1,
                      1.38863246,
                      7.02698957,
                      600000,
                      3,
                      0,
                      1,
                      {600000, 2332800000, 3369600000, 5702400000}},
                     {691800000,
                      2,
                      1.38863246,
                      8.01160551,
                      900000,
                      3,
                      0,
                      1,
                      {600000, 900000, 86400000, 172800000}},
                     {692700000,
                      2,
                      1.38863246,
                      8.66523945,
                      900000,
                      3,
                      0,
                      1,
                      {600000, 900000, 86400000, 172800000}},
                     {693600000,
                      3,
                      1.42788168,
                      8.65180258,
                      86400000,
                      2,
                      0,
                      1,
                      {600000, 900000, 86400000, 172800000}}};
        // Answers one hour apart fall on the same learning day. Good there keeps the stability,
        // Easy raises it, Hard raises only the difficulty, and Again still lapses the card.
        QTest::newRow("same-day reviews")
            << 0.9
            << Steps{{0, 4, 8.2956, 1, 691200000, 2, 0, 0, {60000, 330000, 600000, 691200000}},
                     {691200000,
                      3,
                      38.90515015,
                      1,
                      3369600000,
                      2,
                      0,
                      0,
                      {600000, 2332800000, 3369600000, 5702400000}},
                     {694800000,
                      3,
                      38.90515015,
                      1,
                      3456000000,
                      2,
                      0,
                      0,
                      {600000, 3369600000, 3456000000, 4752000000}},
                     {698400000,
                      4,
                      55.26835508,
                      1,
                      4752000000,
                      2,
                      0,
                      0,
                      {600000, 3369600000, 3456000000, 4752000000}},
                     {702000000,
                      2,
                      55.26835508,
                      4.01060897,
                      4752000000,
                      2,
                      0,
                      0,
                      {600000, 4752000000, 4838400000, 6652800000}},
                     {705600000,
                      1,
                      15.06951322,
                      8.01655626,
                      600000,
                      3,
                      0,
                      1,
                      {600000, 4752000000, 4838400000, 6652800000}}};
        // The third answer (day 5) and the fourth (day 4) come before the second (day 8). The
        // third gives exactly the same figures as the same-day Good in the row above, since a
        // clock set back counts as no time passed.
        QTest::newRow("clock set back")
            << 0.9
            << Steps{{0, 4, 8.2956, 1, 691200000, 2, 0, 0, {60000, 330000, 600000, 691200000}},
                     {691200000,
                      3,
                      38.90515015,
                      1,
                      3369600000,
                      2,
                      0,
                      0,
                      {600000, 2332800000, 3369600000, 5702400000}},
                     {432000000,
                      3,
                      38.90515015,
                      1,
                      3456000000,
                      2,
                      0,
                      0,
                      {600000, 3369600000, 3456000000, 4752000000}},
                     {345600000,
                      1,
                      10.8558109,
                      7.02698957,
                      600000,
                      3,
                      0,
                      1,
                      {600000, 3369600000, 3456000000, 4752000000}}};
        // A learning card answered three days late gets a stability that reflects the gap: Hard
        // raises it from 2.3 to 9.2 while the card stays on step 1, and Good then graduates it
        // with 15 days.
        QTest::newRow("learning step answered days late")
            << 0.9
            << Steps{
                   {0, 3, 2.3065, 2.11810397, 600000, 1, 1, 0, {60000, 330000, 600000, 691200000}},
                   {259200000,
                    2,
                    9.23487052,
                    4.75285849,
                    330000,
                    1,
                    1,
                    0,
                    {60000, 330000, 1209600000, 2073600000}},
                   {432000000,
                    3,
                    15.33713163,
                    4.743334,
                    1296000000,
                    2,
                    0,
                    0,
                    {60000, 330000, 1296000000, 1814400000}}};
        // In review, Hard at day 2 raises the difficulty to about 4.75, and each Easy lowers it
        // again, down to its floor of 1 in the last answer.
        QTest::newRow("hard and easy in review")
            << 0.9
            << Steps{
                   {0, 3, 2.3065, 2.11810397, 600000, 1, 1, 0, {60000, 330000, 600000, 691200000}},
                   {600000,
                    3,
                    2.3065,
                    2.11121424,
                    172800000,
                    2,
                    0,
                    0,
                    {60000, 330000, 172800000, 345600000}},
                   {172800000,
                    2,
                    7.51735908,
                    4.74828477,
                    691200000,
                    2,
                    0,
                    0,
                    {600000, 691200000, 950400000, 1641600000}},
                   {518400000,
                    4,
                    28.44125768,
                    2.97863464,
                    2419200000,
                    2,
                    0,
                    0,
                    {600000, 1209600000, 1641600000, 2419200000}},
                   {3456000000,
                    4,
                    177.76807094,
                    1,
                    15379200000,
                    2,
                    0,
                    0,
                    {600000, 6566400000, 9331200000, 15379200000}}};
        // Again keeps a new card on step 0 with one minute, even twice in a row. Good moves it to
        // step 1 and then graduates it with one day, from a stability of about 0.13.
        QTest::newRow("again in the steps")
            << 0.9
            << Steps{{0, 1, 0.212, 6.4133, 60000, 1, 0, 0, {60000, 330000, 600000, 691200000}},
                     {60000,
                      1,
                      0.08335672,
                      8.80630447,
                      60000,
                      1,
                      0,
                      0,
                      {60000, 330000, 600000, 86400000}},
                     {120000,
                      3,
                      0.10314065,
                      8.79272653,
                      600000,
                      1,
                      1,
                      0,
                      {60000, 330000, 600000, 86400000}},
                     {720000,
                      3,
                      0.12584424,
                      8.77916217,
                      86400000,
                      2,
                      0,
                      0,
                      {60000, 330000, 86400000, 86400000}}};
        // Easy from step 0 skips the remaining steps and graduates with one day.
        QTest::newRow("easy after again")
            << 0.9
            << Steps{{0, 1, 0.212, 6.4133, 60000, 1, 0, 0, {60000, 330000, 600000, 691200000}},
                     {60000,
                      4,
                      0.42437996,
                      5.20002037,
                      86400000,
                      2,
                      0,
                      0,
                      {60000, 330000, 600000, 86400000}}};
        // Hard keeps the card on its current step with 5.5 minutes (330000 ms), both on step 0 and
        // on step 1; Good advances it.
        QTest::newRow("hard on both steps")
            << 0.9
            << Steps{
                   {0, 2, 1.2931, 5.11217071, 330000, 1, 0, 0, {60000, 330000, 600000, 691200000}},
                   {360000,
                    2,
                    1.2931,
                    6.74045952,
                    330000,
                    1,
                    0,
                    0,
                    {60000, 330000, 600000, 172800000}},
                   {720000,
                    3,
                    1.33589976,
                    6.72894743,
                    600000,
                    1,
                    1,
                    0,
                    {60000, 330000, 600000, 172800000}},
                   {1320000,
                    2,
                    1.33589976,
                    7.81375124,
                    330000,
                    1,
                    1,
                    0,
                    {60000, 330000, 86400000, 172800000}},
                   {1920000,
                    3,
                    1.37716224,
                    7.80116586,
                    86400000,
                    2,
                    0,
                    0,
                    {60000, 330000, 86400000, 172800000}}};
        // Repeated Easy answers grow the stability until it stops at 36500 days. From then on the
        // interval is 3153600000000 ms, which is 36500 days, and the Hard, Good and Easy previews
        // all show that cap.
        QTest::newRow("easy up to the maximum interval")
            << 0.9
            << Steps{{0, 4, 8.2956, 1, 691200000, 2, 0, 0, {60000, 330000, 600000, 691200000}},
                     {691200000,
                      4,
                      65.62422648,
                      1,
                      5702400000,
                      2,
                      0,
                      0,
                      {600000, 2332800000, 3369600000, 5702400000}},
                     {6393600000,
                      4,
                      396.77501923,
                      1,
                      34300800000,
                      2,
                      0,
                      0,
                      {600000, 14860800000, 20908800000, 34300800000}},
                     {40694400000,
                      4,
                      1874.91696522,
                      1,
                      162000000000,
                      2,
                      0,
                      0,
                      {600000, 75254400000, 102470400000, 162000000000}},
                     {202694400000,
                      4,
                      7265.43276492,
                      1,
                      627696000000,
                      2,
                      0,
                      0,
                      {600000, 311558400000, 410659200000, 627696000000}},
                     {830390400000,
                      4,
                      23932.92272654,
                      1,
                      2067811200000,
                      2,
                      0,
                      0,
                      {600000, 1090108800000, 1396656000000, 2067811200000}},
                     {2898201600000,
                      4,
                      36500,
                      1,
                      3153600000000,
                      2,
                      0,
                      0,
                      {600000, 3153600000000, 3153600000000, 3153600000000}},
                     {6051801600000,
                      4,
                      36500,
                      1,
                      3153600000000,
                      2,
                      0,
                      0,
                      {600000, 3153600000000, 3153600000000, 3153600000000}},
                     {9205401600000,
                      4,
                      36500,
                      1,
                      3153600000000,
                      2,
                      0,
                      0,
                      {600000, 3153600000000, 3153600000000, 3153600000000}},
                     {12359001600000,
                      4,
                      36500,
                      1,
                      3153600000000,
                      2,
                      0,
                      0,
                      {600000, 3153600000000, 3153600000000, 3153600000000}}};
        // A 2-day card answered Again after 60 days lapses with a stability near 1. A second Again
        // in relearning lowers it further, Good returns it to review with one day, and a Good 30
        // days later gives 3 days.
        QTest::newRow("overdue review after a lapse")
            << 0.9
            << Steps{
                   {0, 3, 2.3065, 2.11810397, 600000, 1, 1, 0, {60000, 330000, 600000, 691200000}},
                   {600000,
                    3,
                    2.3065,
                    2.11121424,
                    172800000,
                    2,
                    0,
                    0,
                    {60000, 330000, 172800000, 345600000}},
                   {5184000000,
                    1,
                    1.0066569,
                    7.39223814,
                    600000,
                    3,
                    0,
                    1,
                    {600000, 2419200000, 3888000000, 7171200000}},
                   {5184600000,
                    1,
                    0.35724776,
                    9.12807478,
                    600000,
                    3,
                    0,
                    1,
                    {600000, 900000, 86400000, 172800000}},
                   {5185200000,
                    3,
                    0.40167174,
                    9.11417507,
                    86400000,
                    2,
                    0,
                    1,
                    {600000, 900000, 86400000, 86400000}},
                   {7776000000,
                    3,
                    3.10527626,
                    9.10028926,
                    259200000,
                    2,
                    0,
                    1,
                    {600000, 172800000, 259200000, 432000000}}};
        // A lower retention lengthens every review interval: the new card's Easy preview is 28
        // days instead of the 8 days at 0.9.
        QTest::newRow("retention 0.8")
            << 0.8
            << Steps{
                   {0, 3, 2.3065, 2.11810397, 600000, 1, 1, 0, {60000, 330000, 600000, 2419200000}},
                   {600000,
                    3,
                    2.3065,
                    2.11121424,
                    691200000,
                    2,
                    0,
                    0,
                    {60000, 330000, 691200000, 1123200000}},
                   {691800000,
                    3,
                    22.78405258,
                    2.1043314,
                    6566400000,
                    2,
                    0,
                    0,
                    {600000, 4147200000, 6566400000, 11664000000}},
                   {7258200000,
                    2,
                    104.28469458,
                    4.74371562,
                    29894400000,
                    2,
                    0,
                    0,
                    {600000, 29894400000, 45360000000, 79228800000}},
                   {37152600000,
                    3,
                    441.9486638,
                    4.73420027,
                    126576000000,
                    2,
                    0,
                    0,
                    {600000, 88041600000, 126576000000, 211075200000}}};
        // A high retention shortens the intervals: Easy shows 2 days on a new card, and after
        // graduation Hard and Good share one day.
        QTest::newRow("retention 0.97")
            << 0.97
            << Steps{
                   {0, 3, 2.3065, 2.11810397, 600000, 1, 1, 0, {60000, 330000, 600000, 172800000}},
                   {600000,
                    3,
                    2.3065,
                    2.11121424,
                    86400000,
                    2,
                    0,
                    0,
                    {60000, 330000, 86400000, 86400000}},
                   {87000000,
                    3,
                    7.31918604,
                    2.1043314,
                    172800000,
                    2,
                    0,
                    0,
                    {600000, 86400000, 172800000, 259200000}},
                   {259800000,
                    1,
                    1.12085697,
                    7.38997579,
                    600000,
                    3,
                    0,
                    1,
                    {600000, 259200000, 345600000, 432000000}}};
    }
    void referenceSequences() {
        QFETCH(double, retention);
        QFETCH(Steps, steps);
        FsrsParameters params;
        params.desiredRetention = retention;
        // A default CardMemory is a new card; the sequence carries it from answer to answer.
        CardMemory card;
        int index = 0;
        for (const Step& step : steps) {
            // Label for failure messages; index is incremented here, so it equals the answer's
            // count once this step's answer is given.
            const QByteArray where = "answer " + QByteArray::number(index++);
            const std::int64_t now = kStart + step.atMs;
            // The previews are taken before the answer, from the card as it stands.
            const auto preview = PreviewIntervals(params, card, now);
            for (int i = 0; i < 4; ++i) {
                QVERIFY2(preview[i] == step.preview[i], where + ", button " +
                                                            QByteArray::number(i + 1) + ": " +
                                                            QByteArray::number(qint64(preview[i])));
            }
            const auto rating = static_cast<Rating>(step.rating);
            // kNoFuzz makes the review intervals exact so they can match the stored figures.
            card = NextCard(params, card, rating, now, kNoFuzz);
            // Stability is checked relative to its size, since it ranges from below 0.1 to 36500
            // days; difficulty is checked with an absolute tolerance.
            QVERIFY2(std::abs(card.stability - step.stability) <= 1e-6 * step.stability,
                     where + ": stability " + QByteArray::number(card.stability, 'g', 12));
            QVERIFY2(std::abs(card.difficulty - step.difficulty) <= 1e-6,
                     where + ": difficulty " + QByteArray::number(card.difficulty, 'g', 12));
            QVERIFY2(card.dueMs - now == step.intervalMs,
                     where + ": interval " + QByteArray::number(qint64(card.dueMs - now)));
            QVERIFY2(static_cast<int>(card.state) == step.state, where + ": state");
            QVERIFY2(card.step == step.step, where + ": step");
            QVERIFY2(card.lapses == step.lapses, where + ": lapses");
            // After answer k (counted from 0), index is k + 1, and that is the number of reps
            // expected.
            QVERIFY2(card.reps == index, where + ": reps");
            // lastReviewMs follows the answer time even when that time is earlier than the
            // previous one.
            QCOMPARE(card.lastReviewMs, now);
            // The buttons show what the answer then gives.
            QCOMPARE(card.dueMs - now, preview[step.rating - 1]);
        }
    }

    // A review interval of three days and more is spread by the fuzz draw;
    // the buttons and a draw of kNoFuzz keep it exact. A same-day Hard keeps
    // the stability, so its interval is the stability in whole days.
    void fuzz_data() {
        // Stability of a review card answered Hard on its due day, the unfuzzed interval in days,
        // and the lowest and highest intervals the fuzz may give.
        QTest::addColumn<double>("stability");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        // Below three days nothing is spread.
        QTest::newRow("two days stay") << 2.0 << 2 << 2 << 2;
        QTest::newRow("three days") << 3.0 << 3 << 2 << 4;
        QTest::newRow("two weeks") << 14.0 << 14 << 12 << 16;
        QTest::newRow("a hundred days") << 100.0 << 100 << 93 << 107;
        // At the maximum the spread only reaches downward, since the interval cannot pass the cap.
        QTest::newRow("at the maximum") << 36500.0 << 36500 << 34673 << 36500;
    }
    void fuzz() {
        QFETCH(double, stability);
        QFETCH(int, days);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        const FsrsParameters params;
        const std::int64_t now = kStart;
        // Zero elapsed days make this a same-day Hard, which keeps the stability, so the unfuzzed
        // interval equals the stability in whole days.
        const CardMemory card = ReviewCard(stability, 0, now);
        const auto intervalAt = [&](double draw) {
            const CardMemory next = NextCard(params, card, Rating::Hard, now, draw);
            // Whole days, truncated by integer division.
            return static_cast<int>((next.dueMs - now) / kMsPerDay);
        };
        // The Hard button's preview is never fuzzed.
        QCOMPARE(PreviewIntervals(params, card, now)[1], days * kMsPerDay);
        QCOMPARE(intervalAt(kNoFuzz), days);
        QCOMPARE(intervalAt(0.0), lowest);
        // The largest double below 1.0 must already reach the top of the range.
        QCOMPARE(intervalAt(std::nextafter(1.0, 0.0)), highest);
        QCOMPARE(intervalAt(1.0), highest);  // a draw out of range is kept inside
        int previous = lowest;
        // Ten draws from 0.05 to 0.95: the interval never falls as the draw rises and stays inside
        // the range.
        for (double draw = 0.05; draw < 1.0; draw += 0.1) {
            const int interval = intervalAt(draw);
            QVERIFY(interval >= previous && interval <= highest);
            previous = interval;
        }
    }

    // A card overdue is never due again within the days it has already
    // waited, however the fuzz falls, when its interval is longer.
    void fuzzPastTheDaysWaited() {
        const FsrsParameters params;
        int checked = 0;
        for (int waited = 1; waited <= 300; ++waited) {
            // A 60-day card that has waited `waited` days past its last review; it is due now.
            const CardMemory card = ReviewCard(60.0, waited, kStart);
            // Good's unfuzzed interval in whole days.
            const std::int64_t unfuzzed = PreviewIntervals(params, card, kStart)[2] / kMsPerDay;
            // Only intervals longer than the wait are checked; the others are not covered by the
            // rule.
            if (unfuzzed <= waited)
                continue;
            ++checked;
            // A draw of 0.0 gives the shortest interval the fuzz allows.
            const CardMemory next = NextCard(params, card, Rating::Good, kStart, 0.0);
            QVERIFY2((next.dueMs - kStart) / kMsPerDay > waited, QByteArray::number(waited));
        }
        // Guards against the loop skipping nearly every case, which would leave the check
        // meaningless.
        QVERIFY(checked > 100);
    }

    void intervalText_data() {
        // Interval in milliseconds and the German text expected for it.
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        const qint64 minute = kMsPerMinute;
        const qint64 day = kMsPerDay;
        // Anything below a minute, even zero, shows as one minute.
        QTest::newRow("nothing") << qint64(0) << "1 Min";
        QTest::newRow("one minute") << minute << "1 Min";
        // 5.5 minutes rounds up to 6.
        QTest::newRow("five and a half minutes") << 11 * minute / 2 << "6 Min";
        QTest::newRow("ten minutes") << 10 * minute << "10 Min";
        // Ten seconds short of an hour is already shown in hours.
        QTest::newRow("almost an hour") << 60 * minute - 10000 << "1 Std";
        QTest::newRow("five hours") << 300 * minute << "5 Std";
        QTest::newRow("one day") << day << "1 Tag";
        QTest::newRow("three days") << 3 * day << "3 Tage";
        QTest::newRow("29 days") << 29 * day << "29 Tage";
        // A month is 30 days and a year 365, with a decimal comma for halves: 45 days gives 1,5
        // months and 548 days gives 1,5 years.
        QTest::newRow("a month") << 30 * day << "1 Monat";
        QTest::newRow("45 days") << 45 * day << "1,5 Monate";
        QTest::newRow("two months") << 60 * day << "2 Monate";
        QTest::newRow("a year") << 365 * day << "1 Jahr";
        QTest::newRow("a year and a half") << 548 * day << "1,5 Jahre";
        QTest::newRow("the maximum") << 36500 * day << "100 Jahre";
    }
    void intervalText() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        // IntervalText returns a std::string, read here as UTF-8.
        QCOMPARE(QString::fromStdString(IntervalText(ms)), text);
    }

    // The learning day begins at 4:00 local time, also on the days the
    // clocks change.
    void learningDay_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("dayStart");
        QTest::addColumn<QString>("nextDayStart");
        QTest::newRow("noon") << "2026-06-10T12:00:00"
                              << "2026-06-10T04:00:00"
                              << "2026-06-11T04:00:00";
        QTest::newRow("at 4:00") << "2026-06-10T04:00:00"
                                 << "2026-06-10T04:00:00"
                                 << "2026-06-11T04:00:00";
        QTest::newRow("before 4:00") << "2026-06-10T03:59:59"
                                     << "2026-06-09T04:00:00"
                                     << "2026-06-10T04:00:00";
        QTest::newRow("midnight") << "2026-06-10T00:00:00"
                                  << "2026-06-09T04:00:00"
                                  << "2026-06-10T04:00:00";
        // In Berlin the clocks go forward early on this day; 1:30 is before 4:00, so it still
        // belongs to the learning day begun on the 28th.
        QTest::newRow("clocks forward") << "2026-03-29T01:30:00"
                                        << "2026-03-28T04:00:00"
                                        << "2026-03-29T04:00:00";
        // On the day the clocks go back the day still starts at 4:00 local time, not at a fixed 24
        // hours after the day before.
        QTest::newRow("clocks back") << "2026-10-25T12:00:00"
                                     << "2026-10-25T04:00:00"
                                     << "2026-10-26T04:00:00";
    }
    void learningDay() {
        QFETCH(QString, time);
        QFETCH(QString, dayStart);
        QFETCH(QString, nextDayStart);
        // The zone must be set before LocalMs parses, so both the inputs and the computed starts
        // use Berlin time.
        SetTimeZone("Europe/Berlin");
        const std::int64_t at = LocalMs(time);
        const std::int64_t start = LearningDayStart(at);
        const std::int64_t next = NextLearningDayStart(at);
        const std::int64_t expectedStart = LocalMs(dayStart);
        const std::int64_t expectedNext = LocalMs(nextDayStart);
        // UTC is restored before the comparisons, because a failing QCOMPARE returns from the slot
        // and would otherwise leave Berlin set for the slots after it.
        SetTimeZone("UTC");
        QCOMPARE(start, expectedStart);
        QCOMPARE(next, expectedNext);
    }

    // Whole learning days between two answers: the day changes at 4:00, not
    // at midnight, and a clock set back counts as no time passed.
    void elapsedDays_data() {
        QTest::addColumn<QString>("lastReview");
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("days");
        QTest::newRow("same day") << "2026-06-10T05:00:00"
                                  << "2026-06-10T23:00:00" << 0;
        // 3:00 belongs to the learning day begun at 4:00 the evening before, so no day has passed.
        QTest::newRow("after midnight") << "2026-06-10T23:00:00"
                                        << "2026-06-11T03:00:00" << 0;
        QTest::newRow("after 4:00") << "2026-06-10T23:00:00"
                                    << "2026-06-11T04:00:00" << 1;
        // From Wednesday noon to the next Wednesday at 8:00 is seven learning days.
        QTest::newRow("a week") << "2026-06-10T12:00:00"
                                << "2026-06-17T08:00:00" << 7;
        // A now nine days before the last review gives 0, not a negative count.
        QTest::newRow("clock set back") << "2026-06-10T12:00:00"
                                        << "2026-06-01T12:00:00" << 0;
    }
    void elapsedDays() {
        QFETCH(QString, lastReview);
        QFETCH(QString, now);
        QFETCH(int, days);
        // With zero elapsed days ReviewCard sets lastReviewMs to the lastReview time itself.
        const CardMemory card = ReviewCard(10, 0, LocalMs(lastReview));
        QCOMPARE(ElapsedDays(card, LocalMs(now)), days);
        // A card never answered has no last review and counts 0 days at any time.
        QCOMPARE(ElapsedDays(CardMemory{}, LocalMs(now)), 0);
    }

    // With the clock set back, a review is a same-day review: nothing is
    // forgotten, and retrievability never exceeds 1.
    void clockSetBackForgetsNothing() {
        const FsrsParameters params;
        const CardMemory card = ReviewCard(20, 0, kStart);
        // Thirty days before the card's last review.
        const std::int64_t earlier = kStart - 30 * kMsPerDay;
        // Before its last review a card counts as fully remembered.
        QCOMPARE(Retrievability(params, card, earlier), 1.0);
        const CardMemory sameDay = NextCard(params, card, Rating::Good, kStart, kNoFuzz);
        const CardMemory setBack = NextCard(params, card, Rating::Good, earlier, kNoFuzz);
        // The earlier answer gives the same result as an answer on the same day, and its interval
        // is measured from the earlier time.
        QCOMPARE(setBack.stability, sameDay.stability);
        QCOMPARE(setBack.difficulty, sameDay.difficulty);
        QCOMPARE(setBack.dueMs - earlier, sameDay.dueMs - kStart);
    }

    void retrievability() {
        const FsrsParameters params;
        // A new card has retrievability 1.
        QCOMPARE(Retrievability(params, CardMemory{}, kStart), 1.0);
        const CardMemory card = ReviewCard(12.5, 0, kStart);
        // Stability is the number of days after which retrievability has fallen to 0.9; here that
        // is 12.5 days.
        const std::int64_t atStability = kStart + static_cast<std::int64_t>(12.5 * kMsPerDay);
        QVERIFY(std::abs(Retrievability(params, card, atStability) - 0.9) < 1e-9);
        // Well past the stability, retrievability keeps falling, below 0.8 after 100 days.
        QVERIFY(Retrievability(params, card, kStart + 100 * kMsPerDay) < 0.8);
    }

    void desiredRetention_data() {
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("kept");
        // Values from 0.7 to 0.97 are kept, others move to the nearer end, and NaN falls back to
        // 0.9.
        QTest::newRow("default") << 0.9 << 0.9;
        QTest::newRow("low end") << 0.7 << 0.7;
        QTest::newRow("high end") << 0.97 << 0.97;
        QTest::newRow("too low") << 0.5 << 0.7;
        QTest::newRow("too high") << 0.99 << 0.97;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.9;
    }
    void desiredRetention() {
        QFETCH(double, given);
        QFETCH(double, kept);
        QCOMPARE(ClampDesiredRetention(given), kept);
        // A retention out of range schedules as the nearest one allowed.
        FsrsParameters wanted;
        wanted.desiredRetention = given;
        FsrsParameters allowed;
        allowed.desiredRetention = kept;
        // A card that waited its full 40-day stability, so its previews depend on the retention.
        const CardMemory card = ReviewCard(40, 40, kStart);
        QCOMPARE(PreviewIntervals(wanted, card, kStart), PreviewIntervals(allowed, card, kStart));
    }

    // A card as a damaged or older database might hold it: a step past the
    // steps, a learning card without stability. It is scheduled, not a crash.
    void oddStoredCards() {
        const FsrsParameters params;
        CardMemory card;
        card.state = CardState::Learning;
        card.reps = 2;
        // Step 7 lies past the learning steps, and Good graduates the card to review instead of
        // failing on the index.
        card.step = 7;
        card.stability = 3;
        card.difficulty = 5;
        card.lastReviewMs = kStart;
        const CardMemory graduated = NextCard(params, card, Rating::Good, kStart, kNoFuzz);
        QCOMPARE(graduated.state, CardState::Review);
        // A negative step is read as the first step, so Good moves the card to step 1.
        card.step = -3;
        QCOMPARE(NextCard(params, card, Rating::Good, kStart, kNoFuzz).step, 1);
        // With no stability a learning card's Good answer starts from w[2], the stability a new
        // card gets for Good.
        card.stability = 0;
        const CardMemory fresh = NextCard(params, card, Rating::Good, kStart, kNoFuzz);
        QCOMPARE(fresh.stability, params.w[2]);
    }
};

PAUKOMAT_TEST_MAIN(FsrsTest)
#include "fsrs_test.moc"
