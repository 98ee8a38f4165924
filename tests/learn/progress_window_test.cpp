/*
 * Tests the progress window and the review store it reads. Most cases start the whole window
 * fixture, load a word list and a direction, and write answers into the learning database inside
 * an inner block. They then trigger the menu item and read the labels, chart series, axes and
 * accessible descriptions of what opens. The locale and marker cases build a ProgressWindow
 * straight from ProgressFigures. The rest cover suspended cards, damaged databases with or without
 * a backup, daily backups and the CSV export of the review log.
 */
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTest>

#include "learn/progress_window.h"
#include "learn/review_backup.h"
#include "learn/review_store.h"
#include "system_locale.h"
#include "test_main.h"
#include "window_fixture.h"

namespace {

// Answers `key` once, as the learning window stores an answer.
void Answer(ReviewStore& store, const CardKey& key, CardState state, std::int64_t dueMs,
            std::int64_t timeMs, Rating rating, CardState before) {
    // Only state, due time and last review vary per call; reps, stability and difficulty are fixed
    // values no test reads back. The log entry's last field is what the export writes as
    // review_duration, 1500 in the expected CSV.
    CardMemory memory;
    memory.state = state;
    memory.reps = 2;
    memory.stability = 5;
    memory.difficulty = 5;
    memory.lastReviewMs = timeMs;
    memory.dueMs = dueMs;
    store.RecordAnswer(key, memory, ReviewLogEntry{0, timeMs, rating, before, 0, 1500});
}

// Loads Haus/house and Hund/dog as Deutsch and Englisch, asked in the
// direction of `direction` ("RadioGroup1Item0" … "Item2"); returns the
// learning database's path, its folder made.
QString LoadTwoPairs(WindowFixture& fixture, const char* direction) {
    fixture.Arrange().FirstLanguage = "Deutsch";
    fixture.Arrange().SecondLanguage = "Englisch";
    fixture.Arrange().FirstWords = {"Haus", "Hund"};
    fixture.Arrange().SecondWords = {"house", "dog"};
    fixture.Control<QRadioButton>(direction)->setChecked(true);
    // Only the folder is made, so a ReviewStore can be opened at the returned path; the database
    // file itself is not created here.
    QDir().mkpath(fixture.State().DataFolder);
    return ReviewStore::DatabasePath(fixture.State().DataFolder);
}

// Texts come in findChildren order. Tests join them with '|' and look for a caption directly
// followed by its value, so they depend on each value label being created right after its caption.
QStringList LabelTexts(const QWidget& window) {
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Matching by prefix lets the plain retention title also find the "…: noch keine" title shown when
// there are no weeks.
QChart* ChartTitled(const QWidget& window, const QString& start) {
    for (QChartView* view : window.findChildren<QChartView*>()) {
        if (view->chart()->title().startsWith(start))
            return view->chart();
    }
    return nullptr;
}

// What a screen reader says of the chart: its view's description.
QString Spoken(const QWidget& window, const QChart* chart) {
    // Returns an empty string when no view shows `chart`.
    for (const QChartView* view : window.findChildren<QChartView*>()) {
        if (view->chart() == chart)
            return view->accessibleDescription();
    }
    return {};
}

// Weeks from Monday 4 January 2027 on, one for each share remembered (in
// percent), ten reviews each.
std::vector<WeekRetention> Weeks(const QList<int>& percents) {
    // Each week starts at 4:00 on its Monday. Passed is percents[i] / 10 in integer division, e.g.
    // 80 gives 8 of 10, and 95 would give 9.
    std::vector<WeekRetention> weeks;
    const QDate monday(2027, 1, 4);
    for (int i = 0; i < percents.size(); ++i) {
        weeks.push_back(
            WeekRetention{QDateTime(monday.addDays(7 * i), QTime(4, 0)).toMSecsSinceEpoch(), 10,
                          percents[i] / 10});
    }
    return weeks;
}

}  // namespace

// Each private slot is run by QTest as one case; a slot ending in _data supplies the rows for the
// slot of the same name.
class ProgressWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // The menu item opens the window over the loaded words, in the
    // directions the radio group asks: the counts, a bar for each of the
    // next 30 days and a point of retention for the week of the answers.
    void showsTheFiguresOfTheLoadedWords() {
        WindowFixture fixture;
        TForm1& form = fixture.StartAll();
        fixture.Arrange().FirstLanguage = "Deutsch";
        fixture.Arrange().SecondLanguage = "Englisch";
        fixture.Arrange().FirstWords = {"Haus", "Hund", "Katze", "Baum"};
        fixture.Arrange().SecondWords = {"house", "dog", "cat", "tree"};
        fixture.Control<QRadioButton>("RadioGroup1Item0")->setChecked(true);  // first to second
        // Taken once so every due and answer time is set relative to the same instant.
        const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
        {
            // The store lives only in this block, so its database is closed again before the menu
            // item opens it.
            QDir().mkpath(fixture.State().DataFolder);
            ReviewStore store(ReviewStore::DatabasePath(fixture.State().DataFolder),
                              ReviewStore::Access::Learn);
            const auto key = [](const Text& first, const Text& second, CardDirection direction) {
                return CardKey{"Deutsch", "Englisch", first, second, direction};
            };
            const auto f = CardDirection::FirstToSecond;
            // Haus is overdue by a day and Hund is due in ten minutes, so both count as due today;
            // Katze falls three days on.
            Answer(store, key("Haus", "house", f), CardState::Review, now - kMsPerDay, now - 60000,
                   Rating::Good, CardState::Review);
            Answer(store, key("Hund", "dog", f), CardState::Learning, now + 600000, now - 50000,
                   Rating::Again, CardState::Review);
            Answer(store, key("Katze", "cat", f), CardState::Review, now + 3 * kMsPerDay,
                   now - 40000, Rating::Easy, CardState::Review);
            // Another direction than the one asked: not among the counts.
            Answer(store, key("Baum", "tree", CardDirection::SecondToFirst), CardState::Review,
                   now - kMsPerDay, now - 30000, Rating::Hard, CardState::Learning);
            // A word of another list, forgotten: neither counted nor in the
            // retention.
            Answer(store, key("Wolke", "cloud", f), CardState::Relearning, now + 60000, now - 20000,
                   Rating::Again, CardState::Review);
        }
        // Lernstand1Click returns the window it opened, so the test can read it directly.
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
        // The due chart's first series is expected to be a bar series with a single bar set.
        auto* bars = qobject_cast<QBarSeries*>(due->series().value(0));
        QVERIFY(bars != nullptr);
        QCOMPARE(bars->barSets().size(), 1);
        const QBarSet* set = bars->barSets().first();
        QCOMPARE(set->count(), 30);
        double sum = 0;
        for (int i = 0; i < set->count(); ++i)
            sum += set->at(i);
        // Three cards fall in the 30 days: Haus and Hund on day 0, Katze on day 3. Baum's asked
        // direction has no answer, so it counts as new and has no due date.
        QCOMPARE(sum, 3.0);
        QCOMPARE(set->at(0), 2.0);

        // Three answers to the cards counted in review this week, one of
        // them Again; the chosen retention as a line across; the week
        // labelled by its Monday, the point with room around it.
        QChart* retention = ChartTitled(*window, "Tatsächliche Behaltensquote je Woche");
        QVERIFY(retention != nullptr);
        // The first series is the goal line. The test sets no retention, so 90 is the value the
        // window shows by default.
        auto* goal = qobject_cast<QLineSeries*>(retention->series().value(0));
        QVERIFY(goal != nullptr);
        QCOMPARE(goal->count(), 2);
        QCOMPARE(goal->at(0).y(), 90.0);
        auto* line = qobject_cast<QLineSeries*>(retention->series().value(1));
        QVERIFY(line != nullptr);
        QCOMPARE(line->count(), 1);
        // Haus (Good) and Katze (Easy) passed and Hund (Again) failed, so 2 of 3 gives 200 / 3 ≈
        // 66.67. It is compared with a tolerance because it is a double.
        QVERIFY(qAbs(line->at(0).y() - 200.0 / 3.0) < 1e-9);
        auto* weeks = qobject_cast<QCategoryAxis*>(retention->axes(Qt::Horizontal).value(0));
        QVERIFY(weeks != nullptr);
        // The point must lie strictly between the axis ends; this is the room around it.
        QVERIFY(weeks->min() < line->at(0).x() && line->at(0).x() < weeks->max());
        // The label is the Monday of the learning day's week. For a Wednesday, dayOfWeek is 3 and
        // addDays(-2) reaches Monday.
        const QDate today = QDateTime::fromMSecsSinceEpoch(LearningDayStart(now)).date();
        QCOMPARE(weeks->categoriesLabels(),
                 QStringList{today.addDays(1 - today.dayOfWeek()).toString("dd.MM.yyyy")});
        // This is the same lookup the Spoken helper does.
        QString description;
        for (const QChartView* view : window->findChildren<QChartView*>()) {
            if (view->chart() == retention) {
                description = view->accessibleDescription();
            }
        }
        // The spoken share is 66.67 rounded to 67.
        QVERIFY2(description.contains(": 67 % von 3 Wiederholungen") &&
                     description.endsWith("Gewünschte Erinnerungsquote 90 %."),
                 qPrintable(description));
        window->close();
        // A normal open shows no dialog at all.
        QVERIFY(fixture.dialogs.shown().empty());
    }

    // The weeks' first days, the days of the forecast and the numbers read
    // German on every desktop.
    void datesAndNumbersInGerman_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English (USA)") << "en_US";
        QTest::newRow("Arabic (Egypt)") << "ar_EG";
        QTest::newRow("German") << "de_DE";
    }
    void datesAndNumbersInGerman() {
        QFETCH(QString, locale);
        // The locale object lives to the end of the test, so the window is built while it is in
        // place.
        const SystemLocale system(locale);
        ProgressFigures figures;
        // It must read 12.345, with the German group separator, whatever the row's locale.
        figures.counts.newCards = 12345;
        figures.weeks = Weeks({80, 90});
        // The first week becomes 1200 of 1500, which is 80 % and shows the grouping in the spoken
        // text. The second stays 9 of 10, which is 90 %.
        figures.weeks[0].reviews = 1500;
        figures.weeks[0].passed = 1200;
        // Now is Wednesday 13 January 2027 at 10:00, so the forecast reads "heute", then 14.01 and
        // 15.01.
        const std::int64_t now = QDateTime(QDate(2027, 1, 13), QTime(10, 0)).toMSecsSinceEpoch();
        // Built without a fixture; the window needs only the figures and the time.
        ProgressWindow window(figures, now);
        QVERIFY2(LabelTexts(window).join('|').contains("Neue Karten:|12.345|"),
                 qPrintable(LabelTexts(window).join('|')));
        QChart* retention = ChartTitled(window, "Tatsächliche Behaltensquote je Woche");
        QVERIFY(retention != nullptr);
        auto* weeks = qobject_cast<QCategoryAxis*>(retention->axes(Qt::Horizontal).value(0));
        QVERIFY(weeks != nullptr);
        QCOMPARE(weeks->categoriesLabels(), (QStringList{"04.01.2027", "11.01.2027"}));
        QCOMPARE(Spoken(window, retention),
                 QString("Woche ab 04.01.2027: 80 % von 1.500 Wiederholungen; Woche ab "
                         "11.01.2027: 90 % von 10 Wiederholungen. Gewünschte Erinnerungsquote "
                         "90 %."));
        const QString due = Spoken(window, ChartTitled(window, "Fällige Wiederholungen"));
        QVERIFY2(due.startsWith("heute: 0, 14.01.2027: 0, 15.01.2027: 0, "), qPrintable(due));
    }

    // Every week's point is drawn whole inside the chart, also at 100 % and
    // at 0 % and at both ends of a year; the chosen retention stays a line
    // across.
    void everyRetentionPointWhole_data() {
        QTest::addColumn<QList<int>>("percents");
        QTest::newRow("one week, all remembered") << QList<int>{100};
        QTest::newRow("one week, all forgotten") << QList<int>{0};
        QTest::newRow("edges") << QList<int>{100, 50, 0};
        // 53 weeks from 4 January 2027 run into the next year.
        QTest::newRow("a year, all remembered") << QList<int>(53, 100);
    }
    void everyRetentionPointWhole() {
        QFETCH(QList<int>, percents);
        ProgressFigures figures;
        figures.weeks = Weeks(percents);
        figures.desiredRetention = 0.9;
        // One day after the last week's start, so that week is the current one.
        const std::int64_t now = figures.weeks.back().weekStartMs + kMsPerDay;
        ProgressWindow window(figures, now);
        // The chart needs a fixed size and an exposed window before plotArea and mapToPosition
        // give real pixel values.
        window.resize(760, 680);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QChart* chart = ChartTitled(window, "Tatsächliche Behaltensquote je Woche");
        QVERIFY(chart != nullptr);
        // The test polls until layout has given the plot area a usable height.
        QTRY_VERIFY(chart->plotArea().height() > 50);
        auto* goal = qobject_cast<QLineSeries*>(chart->series().value(0));
        // Series index 2 is expected to be the scatter of weekly points; index 1 is the line
        // through them.
        auto* points = qobject_cast<QScatterSeries*>(chart->series().value(2));
        QVERIFY(goal != nullptr && points != nullptr);
        QCOMPARE(points->count(), int(percents.size()));
        // The marker and its outline.
        const qreal reach = (points->markerSize() + points->pen().widthF()) / 2;
        const QRectF area = chart->plotArea();
        for (const QPointF& point : points->points()) {
            // The value is converted to chart pixels through that series' axes.
            const QPointF at = chart->mapToPosition(point, points);
            const QRectF marker(at.x() - reach, at.y() - reach, 2 * reach, 2 * reach);
            QVERIFY2(area.contains(marker),
                     qPrintable(QString("week %1 at %2 %: marker %3,%4 outside %5,%6 to %7,%8")
                                    .arg(point.x())
                                    .arg(point.y())
                                    .arg(marker.left())
                                    .arg(marker.top())
                                    .arg(area.left())
                                    .arg(area.top())
                                    .arg(area.right())
                                    .arg(area.bottom())));
        }
        QCOMPARE(goal->count(), 2);
        for (const QPointF& end : goal->points()) {
            QCOMPARE(end.y(), 90.0);
        }
        const QPointF left = chart->mapToPosition(goal->at(0), goal);
        const QPointF right = chart->mapToPosition(goal->at(1), goal);
        // The goal's ends must reach both plot edges, within a pixel.
        QVERIFY(left.x() <= area.left() + 1 && right.x() >= area.right() - 1);
        // The goal line must lie strictly between the plot area's top and bottom edges.
        QVERIFY(area.top() < left.y() && left.y() < area.bottom());
    }

    // Without a database yet every loaded card is new and nothing is made
    // on disk.
    void withoutADatabase() {
        WindowFixture fixture;
        TForm1& form = fixture.StartAll();
        fixture.Arrange().FirstLanguage = "Deutsch";
        fixture.Arrange().SecondLanguage = "Englisch";
        fixture.Arrange().FirstWords = {"Haus", "Hund"};
        fixture.Arrange().SecondWords = {"house", "dog"};
        // Both directions of two pairs make four cards, all new.
        fixture.Control<QRadioButton>("RadioGroup1Item2")->setChecked(true);  // both
        ProgressWindow* window = form.Lernstand1Click();
        QVERIFY(LabelTexts(*window).join('|').contains("Neue Karten:|4|"));
        QVERIFY(ChartTitled(*window, "Tatsächliche Behaltensquote je Woche: noch keine") !=
                nullptr);
        // Reading the figures must not create the database file.
        QVERIFY(!QFile::exists(ReviewStore::DatabasePath(fixture.State().DataFolder)));
        window->close();
    }

    // Suspended cards are counted, and "Lernstand..." brings them back into
    // learning.
    void suspendedCardsBroughtBack() {
        WindowFixture fixture;
        TForm1& form = fixture.StartAll();
        const QString path = LoadTwoPairs(fixture, "RadioGroup1Item0");
        // The expected count of 1 includes this card, though its languages and direction differ
        // from the loaded list's.
        const CardKey key{"English", "German", "dog", "Hund", CardDirection::SecondToFirst};
        {
            ReviewStore store(path, ReviewStore::Access::Learn);
            // The card is suspended with a default memory.
            store.SetSuspended(key, CardMemory{}, true);
        }
        ProgressWindow* window = form.Lernstand1Click();
        QVERIFY2(LabelTexts(*window).join('|').contains("|Ausgesetzt:|1|"),
                 qPrintable(LabelTexts(*window).join('|')));
        auto* button = window->findChild<QPushButton*>("bringBack");
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // The button turns off once the cards are back, so a second click cannot repeat it.
        QVERIFY(!button->isEnabled());
        window->close();
        // A read-only open after the window closed finds no record for the key, so the card counts
        // as new again.
        QVERIFY(!ReviewStore(path, ReviewStore::Access::Read).FindCard(key));  // new again
        QVERIFY(fixture.dialogs.Texts(ScriptedDialogs::Kind::ErrorReport).isEmpty());
    }

    // A damaged database is refused in German through the error report,
    // and no window opens.
    void damagedDatabaseIsReported() {
        WindowFixture fixture;
        fixture.StartAll();
        QDir().mkpath(fixture.State().DataFolder);
        const QString path = ReviewStore::DatabasePath(fixture.State().DataFolder);
        // The file is plain text at the database path, so opening it as a database must fail.
        WriteBytes(path, "Dies ist keine Datenbank.");
        // Triggering the action runs the menu's own error handling, which Lernstand1Click would
        // bypass.
        fixture.Control<QAction>("Lernstand1")->trigger();
        QCOMPARE(fixture.dialogs.Texts(ScriptedDialogs::Kind::ErrorReport).size(), 1);
        QVERIFY(fixture.form->findChildren<ProgressWindow*>().isEmpty());
        // The refused file is left byte for byte as it was.
        QCOMPARE(ReadBytes(path), QByteArray("Dies ist keine Datenbank."));
    }

    // A damaged database with a backup beside it: "Lernstand..." explains
    // and offers the backup; taken, it replaces the database and the
    // damaged file stays beside it; declined, nothing changes.
    void damagedDatabaseRestoredFromBackup_data() {
        QTest::addColumn<bool>("restore");
        QTest::newRow("backup taken") << true;
        QTest::newRow("backup declined") << false;
    }
    void damagedDatabaseRestoredFromBackup() {
        QFETCH(bool, restore);
        WindowFixture fixture;
        TForm1& form = fixture.StartAll();
        const QString path = LoadTwoPairs(fixture, "RadioGroup1Item0");
        const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
        {
            ReviewStore store(path, ReviewStore::Access::Learn);
            // The direction is left default-constructed.
            Answer(store, CardKey{"Deutsch", "Englisch", "Haus", "house", {}}, CardState::Review,
                   now + kMsPerDay, now - 60000, Rating::Good, CardState::Learning);
            // The first call of a learning day makes a backup and returns a non-empty result; the
            // second call the same day returns empty.
            QVERIFY(!BackUpLearningDay(store, now).isEmpty());
            QVERIFY(BackUpLearningDay(store, now).isEmpty());  // once a day
        }
        QByteArray bytes = ReadBytes(path);
        // This overwrites 64 bytes from offset 4096 onward. The damaged bytes are kept for the
        // comparisons below.
        for (int i = 4096; i < 4096 + 64; ++i) {
            bytes[i] = char(0xA5);
        }
        WriteBytes(path, bytes);
        // The confirm dialog's answer is scripted before the action runs, since the dialog is
        // asked during the trigger.
        fixture.dialogs.AnswerConfirm(restore);
        fixture.Control<QAction>("Lernstand1")->trigger();
        const QStringList asked = fixture.dialogs.Texts(ScriptedDialogs::Kind::Confirm);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(
            asked[0].contains("ist beschädigt") && asked[0].contains("Soll die Sicherung vom "),
            qPrintable(asked[0]));
        QVERIFY(fixture.dialogs.Texts(ScriptedDialogs::Kind::ErrorReport).isEmpty());
        const auto windows = form.findChildren<ProgressWindow*>();
        // On restore, the damaged file is moved aside under this pattern.
        const QStringList kept =
            QDir(fixture.State().DataFolder).entryList({"lernstand-beschaedigt-*.sqlite"});
        // When declined, no window opens, the damaged file stays in place and nothing is moved
        // aside.
        if (!restore) {
            QVERIFY(windows.isEmpty());
            QCOMPARE(ReadBytes(path), bytes);
            QVERIFY(kept.isEmpty());
            return;
        }
        QCOMPARE(windows.size(), 1);
        // The restored backup holds Haus in review, so the count is 1.
        QVERIFY2(LabelTexts(*windows[0]).join('|').contains("In der Wiederholung:|1|"),
                 qPrintable(LabelTexts(*windows[0]).join('|')));
        QCOMPARE(kept.size(), 1);
        // The file moved aside holds exactly the damaged bytes.
        QCOMPARE(ReadBytes(fixture.State().DataFolder + kept[0]), bytes);
        windows[0]->close();
    }

    // A backup a learning day, the newest seven kept.
    void backupsKeptForSevenDays() {
        TempDataFolder folder;
        // The folder is passed with a trailing '/', as DatabasePath joins it directly.
        const QString path = ReviewStore::DatabasePath(folder.root() + "/");
        ReviewStore store(path, ReviewStore::Access::Learn);
        Answer(store, CardKey{"Deutsch", "Englisch", "Haus", "house", {}}, CardState::Review, 0, 0,
               Rating::Good, CardState::Learning);
        // Noon on 1 December 2026, so nine steps of a day give nine learning days, 1 to 9
        // December.
        const std::int64_t start = QDateTime(QDate(2026, 12, 1), QTime(12, 0)).toMSecsSinceEpoch();
        for (int day = 0; day < 9; ++day) {
            QVERIFY(!BackUpLearningDay(store, start + day * kMsPerDay).isEmpty());
        }
        // Before 4:00 it is still the day before.
        QVERIFY(BackUpLearningDay(store, start + 8 * kMsPerDay + 15 * 3600 * 1000).isEmpty());
        // Newest first: 9 down to 3 December, which is seven days, so 1 and 2 December were
        // removed.
        const QStringList backups = LearningBackups(path);
        QCOMPARE(backups.size(), kLearningBackupsKept);
        QCOMPARE(BackupDay(backups.front()), QString("09.12.2026"));
        QCOMPARE(BackupDay(backups.back()), QString("03.12.2026"));
        // A backup is a full store that opens on its own and holds the one card.
        QCOMPARE(ReviewStore(backups.back(), ReviewStore::Access::Read).AllCards().size(),
                 std::size_t(1));
    }

    // The export item asks for the file and writes the log.
    void exportItemWritesTheLog() {
        WindowFixture fixture;
        fixture.StartAll();
        QDir().mkpath(fixture.State().DataFolder);
        {
            ReviewStore store(ReviewStore::DatabasePath(fixture.State().DataFolder),
                              ReviewStore::Access::Learn);
            // The card is due ten minutes after its answer time, the difference of the two values
            // being 600000 ms.
            Answer(store, CardKey{"Deutsch", "Englisch", "Haus", "house"}, CardState::Learning,
                   1767269400000, 1767268800000, Rating::Good, CardState::New);
        }
        // The answer has no extension, and the file appears as verlauf.csv.
        fixture.dialogs.AnswerSave(fixture.folder.path("verlauf"));
        fixture.Control<QAction>("LernverlaufExportieren1")->trigger();
        QVERIFY(fixture.dialogs.AllAnswersUsed());
        // The single row has card id 1, the answer time, Good written as 3, the state before (New)
        // written as 0, and the duration 1500 set in Answer. Lines end in CRLF.
        QCOMPARE(ReadBytes(fixture.folder.path("verlauf.csv")),
                 QByteArray("card_id,review_time,review_rating,review_state,review_duration\r\n"
                            "1,1767268800000,3,0,1500\r\n"));
    }
};

PAUKOMAT_TEST_MAIN(ProgressWindowTest)
#include "progress_window_test.moc"
