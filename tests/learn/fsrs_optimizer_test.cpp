#include <QDir>
#include <QTest>
#include <cmath>
#include <memory>

#include "error_of.h"
#include "learn/fsrs_optimizer.h"
#include "learn/learn_session.h"
#include "learn/learner_weights.h"
#include "learn/review_log_reader.h"
#include "learn/review_store.h"
#include "simulated_learner.h"
#include "temp_data_folder.h"
#include "test_main.h"

Q_DECLARE_METATYPE(SimulatedLearner)
Q_DECLARE_METATYPE(ReferenceFit)
Q_DECLARE_METATYPE(CardHistory)
Q_DECLARE_METATYPE(std::vector<TimedReview>)
Q_DECLARE_METATYPE(std::vector<FittedWeights>)

namespace {

// 2026-03-02 00:00 UTC and an hour.
constexpr std::int64_t kMidnight = 1772409600000;
constexpr std::int64_t kHour = 3600000;

QString Histories(const std::vector<CardHistory>& histories) {
    QStringList cards;
    for (const CardHistory& history : histories) {
        QStringList reviews;
        for (const HistoryReview& review : history)
            reviews << QStringLiteral("%1/%2").arg(review.rating).arg(review.deltaDays);
        cards << reviews.join(' ');
    }
    return cards.join(" | ");
}

// `count` cards first rated `firstRating`, answered again `days` later,
// `recalled` of them rightly.
void AddSecondAnswers(std::vector<CardHistory>& histories, int firstRating, int days, int count,
                      int recalled) {
    for (int i = 0; i < count; ++i)
        histories.push_back({{firstRating, 0}, {i < recalled ? 3 : 1, days}});
}

FittedWeights Set(const Text& first, const Text& second, double w0, double w3 = 8.2956) {
    FittedWeights set{first, second, kFsrsDefaultWeights};
    set.weights[0] = w0;
    set.weights[3] = w3;
    return set;
}

}  // namespace

class FsrsOptimizerTest : public QObject {
    Q_OBJECT

  private slots:
    // On the logs of learners whose memory follows other weights than the
    // defaults: the defaults score as the reference scores them (the logs
    // become the same histories), and the fit comes within 1 % of the
    // reference's log loss, better than the defaults.
    void fitMatchesTheReference_data() {
        QTest::addColumn<SimulatedLearner>("learner");
        QTest::addColumn<ReferenceFit>("reference");
        QTest::newRow("forgetful") << ForgetfulLearner() << kForgetfulReference;
        QTest::newRow("steady") << SteadyLearner() << kSteadyReference;
    }
    void fitMatchesTheReference() {
        QFETCH(SimulatedLearner, learner);
        QFETCH(ReferenceFit, reference);
        const auto histories =
            BuildHistories(TimedReviews(SimulateReviewLog(learner)), SimulatedDay);
        const OptimizerResult result = OptimizeWeights(histories);
        QVERIFY2(std::abs(result.before.logLoss - reference.defaultLogLoss) < 1e-4,
                 qPrintable(QString::number(result.before.logLoss, 'f', 6)));
        QVERIFY2(result.after.logLoss <= reference.logLoss * 1.01,
                 qPrintable(QString::number(result.after.logLoss, 'f', 6)));
        QVERIFY(result.after.logLoss < result.before.logLoss);
        QVERIFY(result.after.rmseBins < result.before.rmseBins);
        QCOMPARE(ClampWeights(result.weights), result.weights);
    }

    // A card's answers in time order, the days between them counted in
    // learning days that start at 4:00; same-day answers have 0 days.
    void historiesByLearningDay_data() {
        QTest::addColumn<std::vector<TimedReview>>("reviews");
        QTest::addColumn<QString>("expected");
        QTest::newRow("same day, steps")
            << std::vector<TimedReview>{{7, kMidnight + 10 * kHour, 1},
                                        {7, kMidnight + 10 * kHour + 60000, 3},
                                        {7, kMidnight + 34 * kHour, 3}}
            << "1/0 3/0 3/1";
        QTest::newRow("after midnight is the day before")
            << std::vector<TimedReview>{{7, kMidnight + 22 * kHour, 3},
                                        {7, kMidnight + 27 * kHour, 1},
                                        {7, kMidnight + 29 * kHour, 3}}
            << "3/0 1/0 3/1";
        QTest::newRow("cards apart, any order")
            << std::vector<TimedReview>{{9, kMidnight + 100 * kHour, 2},
                                        {3, kMidnight + 10 * kHour, 4},
                                        {9, kMidnight + 10 * kHour, 3},
                                        {3, kMidnight + 250 * kHour, 3}}
            << "4/0 3/10 | 3/0 2/4";
    }
    void historiesByLearningDay() {
        QFETCH(std::vector<TimedReview>, reviews);
        QFETCH(QString, expected);
        QCOMPARE(Histories(BuildHistories(reviews, SimulatedDay)), expected);
    }

    // The first stabilities from the second answers: a rating with its
    // answers gets the stability at which they were as often right as seen;
    // one without takes its neighbour's, scaled as the defaults; better
    // first answers never leave a word less stable.
    void firstStabilities() {
        std::vector<CardHistory> histories;
        // Recalled 90 % after 4 days: stability 4 days.
        AddSecondAnswers(histories, 3, 4, 200, 180);
        // Recalled 50 % after 1 day, far below the default's prediction.
        AddSecondAnswers(histories, 1, 1, 100, 50);
        // Too few to fit.
        AddSecondAnswers(histories, 4, 1, 3, 3);
        const FsrsWeights w = PretrainInitialStabilities(histories);
        QVERIFY2(std::abs(w[2] - 4.0) < 0.3, qPrintable(QString::number(w[2])));
        QVERIFY2(w[0] < 0.1, qPrintable(QString::number(w[0])));
        QCOMPARE(w[3], w[2] * kFsrsDefaultWeights[3] / kFsrsDefaultWeights[2]);
        QVERIFY(w[0] <= w[1] && w[1] <= w[2] && w[2] <= w[3]);
        for (int i = 4; i < 21; ++i)
            QCOMPARE(w[i], kFsrsDefaultWeights[i]);
    }

    // Too little to fit, or a fit called off: the defaults stay.
    void defaultsWhenNothingToFit() {
        std::vector<CardHistory> few;
        AddSecondAnswers(few, 3, 2, int(kMinScoredReviews) - 1, 300);
        const OptimizerResult tooFew = OptimizeWeights(few);
        QCOMPARE(tooFew.weights, kFsrsDefaultWeights);
        QCOMPARE(tooFew.before.predictions, kMinScoredReviews - 1);
        QCOMPARE(MissingReviews(tooFew.before.predictions), 1LL);

        OptimizerOptions stop;
        int calls = 0;
        stop.progress = [&calls](int done, int) { return done == ++calls && calls < 3; };
        const OptimizerResult cancelled = OptimizeWeights(
            BuildHistories(TimedReviews(SimulateReviewLog(ForgetfulLearner())), SimulatedDay),
            stop);
        QVERIFY(cancelled.cancelled);
        QCOMPARE(calls, 3);
        QCOMPARE(cancelled.weights, kFsrsDefaultWeights);
    }

    void weightsKeptInBounds() {
        FsrsWeights w = kFsrsDefaultWeights;
        w[0] = -1;
        w[7] = 0.9;
        w[20] = std::nan("");
        w[16] = 0.5;
        const FsrsWeights clamped = ClampWeights(w);
        QCOMPARE(clamped[0], WeightBounds()[0][0]);
        QCOMPARE(clamped[7], 0.75);
        QCOMPARE(clamped[20], kFsrsDefaultWeights[20]);
        QCOMPARE(clamped[16], 1.0);
    }

    // Logs as the export writes them and as other tools may: the columns
    // found by name; bad lines refused naming the line.
    void readsReviewLogs_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("expected");  // card/time/rating ..., or the error
        const QByteArray header = "card_id,review_time,review_rating,review_state,review_duration";
        QTest::newRow("export") << header + "\r\n5,1000,3,0,2000\r\n5,2000,1,2,1500\r\n"
                                << "5/1000/3 5/2000/1";
        QTest::newRow("bom, lf, no last line end") << "\xEF\xBB\xBF" + header + "\n6,10,4,0,0"
                                                   << "6/10/4";
        QTest::newRow("other order and columns")
            << QByteArray("review_rating,note,card_id,review_time\n2,x,8,99\n\n") << "8/99/2";
        QTest::newRow("header only") << header + "\r\n"
                                     << "";
        QTest::newRow("no log") << QByteArray("Haus,house\nHund,dog\n")
                                << "Die Datei log.csv ist kein Lernverlauf: Die erste Zeile nennt "
                                   "nicht die Spalten card_id, review_time und review_rating.";
        QTest::newRow("rating 0") << header + "\n1,5,0,0,0\n"
                                  << "Zeile 2 der Datei log.csv: \"0\" ist keine gültige "
                                     "Bewertung (1 bis 4). Nichts wurde berechnet.";
        QTest::newRow("time not a number")
            << header + "\n1,5,3,0,0\n1,gestern,3,0,0\n"
            << "Zeile 3 der Datei log.csv: \"gestern\" ist keine gültige Zeit (Millisekunden seit "
               "1970). Nichts wurde berechnet.";
        QTest::newRow("short line") << header + "\n1,5\n"
                                    << "Zeile 2 der Datei log.csv: Es fehlen Spalten. Nichts "
                                       "wurde berechnet.";
        QTest::newRow("card not a number")
            << header + "\nx7,5,3,0,0\n"
            << "Zeile 2 der Datei log.csv: \"x7\" ist keine gültige Kartennummer. Nichts wurde "
               "berechnet.";
    }
    void readsReviewLogs() {
        QFETCH(QByteArray, csv);
        QFETCH(QString, expected);
        std::vector<TimedReview> reviews;
        const QString error =
            ErrorOf([&] { reviews = ParseReviewLog(csv, QStringLiteral("log.csv")); });
        QStringList got;
        for (const TimedReview& r : reviews)
            got << QStringLiteral("%1/%2/%3").arg(r.cardId).arg(r.timeMs).arg(r.rating);
        QCOMPARE(error.isEmpty() ? got.join(' ') : error, expected);
    }

    void missingLogFileIsRefused() {
        TempDataFolder folder;
        const QString error = ErrorOf([&] { ReadReviewLog(folder.path("fehlt.csv")); });
        QVERIFY2(error.startsWith("Datei ") && error.contains("kann nicht geöffnet werden"),
                 qPrintable(error));
    }

    // Kept weights survive closing the database; a pair uses its own set,
    // else the one for all, else the defaults; keeping none goes back.
    void fittedWeightsKept() {
        TempDataFolder folder;
        QDir().mkpath(folder.dataFolder());
        const QString path = ReviewStore::DatabasePath(folder.dataFolder());
        {
            ReviewStore store(path, ReviewStore::Access::Learn);
            QVERIFY(store.AllFittedWeights().empty());
            store.SetFittedWeights({Set("", "", 0.5), Set("Deutsch", "Englisch", 0.25)});
        }
        const ReviewStore reader(path, ReviewStore::Access::Read);
        const auto kept = reader.AllFittedWeights();
        QCOMPARE(kept.size(), std::size_t(2));
        QCOMPARE(WeightsForPair(kept, "Englisch", "Deutsch")[0], 0.25);
        QCOMPARE(WeightsForPair(kept, "Deutsch", "Englisch")[0], 0.25);
        QCOMPARE(WeightsForPair(kept, "Deutsch", "Latein")[0], 0.5);
        QCOMPARE(WeightsForPair({}, "Deutsch", "Latein"), kFsrsDefaultWeights);
        {
            ReviewStore store(path, ReviewStore::Access::Learn);
            store.SetFittedWeights({});
        }
        QVERIFY(ReviewStore(path, ReviewStore::Access::Read).AllFittedWeights().empty());
    }

    // The learner's own log: a pair with enough answers of its own gets its
    // own weights, one with too few uses those fitted over all.
    void fitsPerLanguagePair() {
        TempDataFolder folder;
        QDir().mkpath(folder.dataFolder());
        {
            ReviewStore store(ReviewStore::DatabasePath(folder.dataFolder()),
                              ReviewStore::Access::Learn);
            RecordLog(store, SimulateReviewLog(ForgetfulLearner()), "Englisch", "Deutsch");
            SimulatedLearner few = SteadyLearner();
            few.cards = 30;
            few.days = 20;
            RecordLog(store, SimulateReviewLog(few), "Deutsch", "Latein");
        }
        const LearnerFit fit = FitOwnLog(folder.dataFolder());
        QVERIFY(fit.scored >= kMinScoredReviews);
        QCOMPARE(fit.pairs.size(), std::size_t(1));
        QCOMPARE(fit.pairs[0].firstLanguage, Text("Deutsch"));
        QCOMPARE(fit.pairs[0].secondLanguage, Text("Englisch"));
        QVERIFY(fit.pairs[0].result.weights != fit.all.weights);
        KeepFit(folder.dataFolder(), fit);
        const auto kept = KeptWeights(folder.dataFolder());
        QCOMPARE(WeightsForPair(kept, "Englisch", "Deutsch"), fit.pairs[0].result.weights);
        QCOMPARE(WeightsForPair(kept, "Latein", "Deutsch"), fit.all.weights);
        RestoreDefaultWeights(folder.dataFolder());
        QVERIFY(KeptWeights(folder.dataFolder()).empty());
    }

    // A learning session schedules with the kept weights of its pair, else
    // with those for all: a new word rated Easy comes back after its first
    // stability (w3) in days.
    void sessionSchedulesWithKeptWeights_data() {
        QTest::addColumn<std::vector<FittedWeights>>("kept");
        QTest::addColumn<int>("easyDays");
        QTest::newRow("none kept") << std::vector<FittedWeights>{} << 8;
        QTest::newRow("for all") << std::vector<FittedWeights>{Set("", "", 0.2, 30)} << 30;
        QTest::newRow("the pair's own, either order")
            << std::vector<FittedWeights>{Set("", "", 0.2, 30), Set("Englisch", "Deutsch", 0.2, 50)}
            << 50;
        QTest::newRow("another pair's only")
            << std::vector<FittedWeights>{Set("Deutsch", "Latein", 0.2, 50)} << 8;
    }
    void sessionSchedulesWithKeptWeights() {
        QFETCH(std::vector<FittedWeights>, kept);
        QFETCH(int, easyDays);
        TempDataFolder folder;
        QDir().mkpath(folder.dataFolder());
        ReviewStore store(ReviewStore::DatabasePath(folder.dataFolder()),
                          ReviewStore::Access::Learn);
        store.SetFittedWeights(kept);
        LearnSession session(store, std::make_shared<const TextList>(TextList{"Haus"}),
                             std::make_shared<const TextList>(TextList{"house"}), "Deutsch",
                             "Englisch", DirectionsAsked::FirstToSecond, kMidnight + 10 * kHour);
        const std::optional<LearnCard> card = session.Next(kMidnight + 10 * kHour);
        QVERIFY(card);
        QCOMPARE(session.Intervals(*card, kMidnight + 10 * kHour)[3], easyDays * kMsPerDay);
    }
};

PAUKOMAT_TEST_MAIN(FsrsOptimizerTest)
#include "fsrs_optimizer_test.moc"
