#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>

#include "learn/progress_window.h"
#include "learn/review_store.h"
#include "test_main.h"
#include "window_fixture.h"

namespace {

// Answers `key` once, as the learning window stores an answer.
void Answer(ReviewStore& store, const CardKey& key, CardState state, std::int64_t dueMs,
            std::int64_t timeMs, Rating rating, CardState before) {
    CardMemory memory;
    memory.state = state;
    memory.reps = 2;
    memory.stability = 5;
    memory.difficulty = 5;
    memory.lastReviewMs = timeMs;
    memory.dueMs = dueMs;
    store.RecordAnswer(key, memory, ReviewLogEntry{0, timeMs, rating, before, 0, 1500});
}

QStringList LabelTexts(const QWidget& window) {
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

QChart* ChartTitled(const QWidget& window, const QString& start) {
    for (QChartView* view : window.findChildren<QChartView*>()) {
        if (view->chart()->title().startsWith(start))
            return view->chart();
    }
    return nullptr;
}

}  // namespace

class ProgressWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // The menu item opens the window over the loaded words, in the
    // directions the radio group asks: the counts, a bar for each of the
    // next 30 days and a point of retention for the week of the answers.
    void showsTheFiguresOfTheLoadedWords() {
        WindowFixture fixture;
        TForm1& form = fixture.StartAll();
        fixture.state().FirstLanguage = "Deutsch";
        fixture.state().SecondLanguage = "Englisch";
        fixture.state().FirstWords = {"Haus", "Hund", "Katze", "Baum"};
        fixture.state().SecondWords = {"house", "dog", "cat", "tree"};
        fixture.ui().RadioGroup1Item0->setChecked(true);  // first to second
        const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
        {
            QDir().mkpath(fixture.state().DataFolder);
            ReviewStore store(ReviewStore::DatabasePath(fixture.state().DataFolder),
                              ReviewStore::Access::Learn);
            const auto key = [](const Text& first, const Text& second, CardDirection direction) {
                return CardKey{"Deutsch", "Englisch", first, second, direction};
            };
            const auto f = CardDirection::FirstToSecond;
            Answer(store, key("Haus", "house", f), CardState::Review, now - kMsPerDay, now - 60000,
                   Rating::Good, CardState::Review);
            Answer(store, key("Hund", "dog", f), CardState::Learning, now + 600000, now - 50000,
                   Rating::Again, CardState::Review);
            Answer(store, key("Katze", "cat", f), CardState::Review, now + 3 * kMsPerDay,
                   now - 40000, Rating::Easy, CardState::Review);
            // Another direction than the one asked: not among the counts.
            Answer(store, key("Baum", "tree", CardDirection::SecondToFirst), CardState::Review,
                   now - kMsPerDay, now - 30000, Rating::Hard, CardState::Learning);
        }
        ProgressWindow* window = form.Lernstand1Click();
        QVERIFY(window != nullptr);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("Lernstand"));
        const QStringList labels = LabelTexts(*window);
        for (const char* expected :
             {"Neue Karten:", "In den Lernschritten:", "In der Wiederholung:", "Heute fällig:"}) {
            QVERIFY2(labels.contains(expected), qPrintable(labels.join('|')));
        }
        // New 1 (Baum), learning 1 (Hund), review 2 (Haus, Katze), due today 2.
        QVERIFY2(labels.join('|').contains("Neue Karten:|1|In den Lernschritten:|1|"
                                           "In der Wiederholung:|2|Heute fällig:|2"),
                 qPrintable(labels.join('|')));

        QChart* due = ChartTitled(*window, "Fällige Wiederholungen");
        QVERIFY(due != nullptr);
        auto* bars = qobject_cast<QBarSeries*>(due->series().value(0));
        QVERIFY(bars != nullptr);
        QCOMPARE(bars->barSets().size(), 1);
        const QBarSet* set = bars->barSets().first();
        QCOMPARE(set->count(), 30);
        double sum = 0;
        for (int i = 0; i < set->count(); ++i)
            sum += set->at(i);
        QCOMPARE(sum, 3.0);
        QCOMPARE(set->at(0), 2.0);

        // Three answers to cards in review this week, one of them Again.
        QChart* retention = ChartTitled(*window, "Tatsächliche Behaltensquote je Woche");
        QVERIFY(retention != nullptr);
        auto* line = qobject_cast<QLineSeries*>(retention->series().value(0));
        QVERIFY(line != nullptr);
        QCOMPARE(line->count(), 1);
        QVERIFY(qAbs(line->at(0).y() - 200.0 / 3.0) < 1e-9);
        window->close();
        QVERIFY(fixture.dialogs.shown().empty());
    }

    // Without a database yet every loaded card is new and nothing is made
    // on disk.
    void withoutADatabase() {
        WindowFixture fixture;
        TForm1& form = fixture.StartAll();
        fixture.state().FirstLanguage = "Deutsch";
        fixture.state().SecondLanguage = "Englisch";
        fixture.state().FirstWords = {"Haus", "Hund"};
        fixture.state().SecondWords = {"house", "dog"};
        fixture.ui().RadioGroup1Item2->setChecked(true);  // both
        ProgressWindow* window = form.Lernstand1Click();
        QVERIFY(LabelTexts(*window).join('|').contains("Neue Karten:|4|"));
        QVERIFY(ChartTitled(*window, "Tatsächliche Behaltensquote je Woche: noch keine") !=
                nullptr);
        QVERIFY(!QFile::exists(ReviewStore::DatabasePath(fixture.state().DataFolder)));
        window->close();
    }

    // Suspended cards are counted, and "Lernstand..." brings them back into
    // learning.
    void suspendedCardsBroughtBack() {
        WindowFixture fixture;
        TForm1& form = fixture.StartAll();
        fixture.state().FirstLanguage = "Deutsch";
        fixture.state().SecondLanguage = "Englisch";
        fixture.state().FirstWords = {"Haus", "Hund"};
        fixture.state().SecondWords = {"house", "dog"};
        fixture.ui().RadioGroup1Item0->setChecked(true);
        QDir().mkpath(fixture.state().DataFolder);
        const QString path = ReviewStore::DatabasePath(fixture.state().DataFolder);
        const CardKey key{"English", "German", "dog", "Hund", CardDirection::SecondToFirst};
        {
            ReviewStore store(path, ReviewStore::Access::Learn);
            store.SetSuspended(key, CardMemory{}, true);
        }
        ProgressWindow* window = form.Lernstand1Click();
        QVERIFY2(LabelTexts(*window).join('|').endsWith("Ausgesetzt:|1"),
                 qPrintable(LabelTexts(*window).join('|')));
        auto* button = window->findChild<QPushButton*>("bringBack");
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!button->isEnabled());
        window->close();
        QVERIFY(!ReviewStore(path, ReviewStore::Access::Read).FindCard(key));  // new again
        QVERIFY(fixture.dialogs.Texts(ScriptedDialogs::Kind::ErrorReport).isEmpty());
    }

    // A damaged database is refused in German through the error report,
    // and no window opens.
    void damagedDatabaseIsReported() {
        WindowFixture fixture;
        fixture.StartAll();
        QDir().mkpath(fixture.state().DataFolder);
        const QString path = ReviewStore::DatabasePath(fixture.state().DataFolder);
        WriteBytes(path, "Dies ist keine Datenbank.");
        fixture.ui().Lernstand1->trigger();
        QCOMPARE(fixture.dialogs.Texts(ScriptedDialogs::Kind::ErrorReport).size(), 1);
        QVERIFY(fixture.form->findChildren<ProgressWindow*>().isEmpty());
        QCOMPARE(ReadBytes(path), QByteArray("Dies ist keine Datenbank."));
    }

    // The export item asks for the file and writes the log.
    void exportItemWritesTheLog() {
        WindowFixture fixture;
        fixture.StartAll();
        QDir().mkpath(fixture.state().DataFolder);
        {
            ReviewStore store(ReviewStore::DatabasePath(fixture.state().DataFolder),
                              ReviewStore::Access::Learn);
            Answer(store, CardKey{"Deutsch", "Englisch", "Haus", "house"}, CardState::Learning,
                   1767269400000, 1767268800000, Rating::Good, CardState::New);
        }
        fixture.dialogs.AnswerSave(fixture.folder.path("verlauf"));
        fixture.ui().LernverlaufExportieren1->trigger();
        QVERIFY(fixture.dialogs.AllAnswersUsed());
        QCOMPARE(ReadBytes(fixture.folder.path("verlauf.csv")),
                 QByteArray("card_id,review_time,review_rating,review_state,review_duration\r\n"
                            "1,1767268800000,3,0,1500\r\n"));
    }
};

PAUKOMAT_TEST_MAIN(ProgressWindowTest)
#include "progress_window_test.moc"
