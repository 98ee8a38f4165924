#include <QAccessible>
#include <QAction>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "learn/learn_menu.h"
#include "learn/learn_window.h"
#include "scripted_dialogs.h"
#include "system_locale.h"
#include "temp_data_folder.h"
#include "test_main.h"
#include "window_fixture.h"

namespace {

constexpr std::int64_t kStart = 1'800'000'000'000;

// A learning window over a few words, on a clock the test moves.
struct LearnFixture {
    TempDataFolder folder;
    ScriptedDialogs dialogs;
    TextList first{"Haus", "gehen", "<b>Maus</b>"};
    TextList second{"house", "go, walk", "mouse"};
    std::int64_t now = kStart;
    std::unique_ptr<LearnWindow> window;

    QString DatabasePath() const { return ReviewStore::DatabasePath(folder.dataFolder()); }
    LearnWindow& Open(int typoAllowance = 1) {
        QDir().mkpath(folder.dataFolder());
        auto store = std::make_unique<ReviewStore>(DatabasePath(), ReviewStore::Access::Learn);
        const LearnWords words{std::make_shared<const TextList>(first),
                               std::make_shared<const TextList>(second),
                               "Deutsch",
                               "Englisch",
                               DirectionsAsked::FirstToSecond,
                               true,
                               typoAllowance};
        window = std::make_unique<LearnWindow>(std::move(store), words, dialogs, nullptr,
                                               [this] { return now; });
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get())) {
            QTest::qFail("learning window not shown", __FILE__, __LINE__);
        }
        return *window;
    }
    void Type(const QString& answer) {
        window->AnswerEdit()->setText(answer);
        QTest::keyClick(window->AnswerEdit(), Qt::Key_Return);
    }
    QString Question() const { return window->QuestionLabel()->text(); }
    QString Verdict() const { return window->VerdictLabel()->text(); }
    // The review log as stored.
    std::vector<ReviewLogEntry> Log() {
        window.reset();
        std::vector<ReviewLogEntry> log;
        ReviewStore(DatabasePath(), ReviewStore::Access::Read)
            .ForEachReview([&](const ReviewLogEntry& e) { log.push_back(e); });
        return log;
    }
};

}  // namespace

class LearnWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Enter judges; then Enter takes the rating proposed, a digit another
    // one; the answer is stored and the next card is asked.
    void answerJudgedRatedAndStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<int>("rating");
        QTest::newRow("right, Enter") << "house" << int(Qt::Key_Return) << "Richtig!" << 3;
        QTest::newRow("typo, Enter")
            << "hous" << int(Qt::Key_Return) << "Fast richtig: 1 falscher Buchstabe" << 2;
        QTest::newRow("wrong, Enter") << "Maus" << int(Qt::Key_Enter)
                                      << "Falsch. Richtig ist: house. Deine Antwort: Maus" << 1;
        QTest::newRow("right, but Leicht") << "house" << int(Qt::Key_4) << "Richtig!" << 4;
        QTest::newRow("wrong, but Gut")
            << "dog" << int(Qt::Key_3) << "Falsch. Richtig ist: house. Deine Antwort: dog" << 3;
    }
    void answerJudgedRatedAndStored() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, verdict);
        QFETCH(int, rating);
        LearnFixture f;
        LearnWindow& w = f.Open();
        QCOMPARE(f.Question(), QString("Haus"));
        QCOMPARE(w.LanguagesLabel()->text(), QString("Deutsch → Englisch"));
        QCOMPARE(w.CountsLabel()->text(),
                 QString("Heute noch: 3 neu, 0 in Lernschritten, 0 zu wiederholen"));
        QVERIFY(!w.RatingButton(Rating::Good)->isEnabled());
        // A digit while typing is part of the answer, not a rating.
        QTest::keyClick(w.AnswerEdit(), Qt::Key_3);
        QCOMPARE(w.AnswerEdit()->text(), QString("3"));
        f.now += 4000;
        f.Type(typed);
        QCOMPARE(f.Verdict(), verdict);
        QVERIFY(w.RatingButton(Rating::Good)->isEnabled());
        QCOMPARE(w.RatingButton(Rating::Again)->text(), QString("Nochmal\n1 Min"));
        QCOMPARE(w.RatingButton(Rating::Good)->text(), QString("Gut\n10 Min"));
        QVERIFY(w.RatingButton(Rating::Easy)->text().endsWith("Tage"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(f.Question(), QString("gehen"));
        QCOMPARE(w.AnswerEdit()->text(), QString());
        QCOMPARE(f.Verdict(), QString());
        const std::vector<ReviewLogEntry> log = f.Log();
        QCOMPARE(log.size(), std::size_t(1));
        QCOMPARE(int(log[0].rating), rating);
        QCOMPARE(log[0].reviewTime, kStart + 4000);
        QCOMPARE(log[0].stateBefore, CardState::New);
        QVERIFY(log[0].durationMs >= 0);
    }

    // What the window shows reaches a screen reader: each label's name is
    // its text, each rating button's name has its interval.
    void accessibleTexts_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("name");
        QTest::newRow("word asked") << "question"
                                    << "Haus";
        QTest::newRow("direction") << "languages"
                                   << "Deutsch → Englisch";
        QTest::newRow("counts") << "counts"
                                << "Heute noch: 3 neu, 0 in Lernschritten, 0 zu wiederholen";
        QTest::newRow("verdict with the answer expected")
            << "verdict"
            << "Falsch. Richtig ist: house. Deine Antwort: Maus";
        QTest::newRow("Nochmal") << "1"
                                 << "Nochmal, 1 Min, Taste 1";
        QTest::newRow("Schwer") << "2"
                                << "Schwer, 6 Min, Taste 2";
        QTest::newRow("Gut") << "3"
                             << "Gut, 10 Min, Taste 3";
        QTest::newRow("Rückgängig") << "takeBack"
                                    << "Rückgängig";
    }
    void accessibleTexts() {
        QFETCH(QString, part);
        QFETCH(QString, name);
        LearnFixture f;
        LearnWindow& w = f.Open();
        f.Type("Maus");
        QWidget* widget = nullptr;
        if (part == "question") {
            widget = w.QuestionLabel();
        } else if (part == "languages") {
            widget = w.LanguagesLabel();
        } else if (part == "counts") {
            widget = w.CountsLabel();
        } else if (part == "verdict") {
            widget = w.VerdictLabel();
        } else if (part == "takeBack") {
            widget = w.TakeBackButton();
        } else {
            widget = w.RatingButton(static_cast<Rating>(part.toInt()));
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name).remove('&'), name);
    }

    // "Rückgängig" (Strg+Z, also from the answer box) takes back the last
    // answer: its card is asked again with an empty box, the counts and the
    // log are as before; the answer typed never comes back into the box.
    void takeBackAnswer_data() {
        QTest::addColumn<QString>("typedAfter");
        QTest::addColumn<bool>("judged");
        QTest::newRow("at once") << "" << false;
        QTest::newRow("with a word typed for the next card") << "geh" << false;
        QTest::newRow("with the next card judged") << "go, walk" << true;
    }
    void takeBackAnswer() {
        QFETCH(QString, typedAfter);
        QFETCH(bool, judged);
        LearnFixture f;
        LearnWindow& w = f.Open();
        QVERIFY(!w.TakeBackButton()->isEnabled());
        const QString counts = w.CountsLabel()->text();
        f.Type("house");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.Question(), QString("gehen"));
        QVERIFY(w.TakeBackButton()->isEnabled());
        QTest::keyClicks(w.AnswerEdit(), typedAfter);
        if (judged) {
            QTest::keyClick(w.AnswerEdit(), Qt::Key_Return);
            QCOMPARE(f.Verdict(), QString("Richtig!"));
        }
        w.AnswerEdit()->setFocus();
        QTest::keyClick(w.AnswerEdit(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.Question(), QString("Haus"));
        QCOMPARE(w.AnswerEdit()->text(), QString());
        QCOMPARE(f.Verdict(), QString());
        QCOMPARE(w.CountsLabel()->text(), counts);
        QVERIFY(!w.RatingButton(Rating::Good)->isEnabled());
        QVERIFY(!w.TakeBackButton()->isEnabled());
        // Nothing more to take back, and nothing comes into the box.
        QTest::keyClick(w.AnswerEdit(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.Question(), QString("Haus"));
        QCOMPARE(w.AnswerEdit()->text(), QString());
        QVERIFY(f.Log().empty());
    }

    // A different number of alternatives asks the same card again; words
    // are shown as typed, never as markup.
    void askedAgainAndShownPlain() {
        LearnFixture f;
        LearnWindow& w = f.Open();
        f.Type("house");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.Question(), QString("gehen"));
        f.Type("go");
        QCOMPARE(f.Verdict(),
                 QString("Bitte gib 2 Antworten ein, getrennt durch Komma oder Semikolon."));
        QVERIFY(!w.RatingButton(Rating::Good)->isEnabled());
        QCOMPARE(f.Question(), QString("gehen"));
        f.Type("walk; go");
        QCOMPARE(f.Verdict(), QString("Richtig!"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.Question(), QString("<b>Maus</b>"));
        QCOMPARE(w.QuestionLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(w.VerdictLabel()->textFormat(), Qt::PlainText);
    }

    // The other translation of the word asked is not wrong: the window
    // says so, the learner types again and no lapse is stored.
    void otherTranslationTypedAgain() {
        LearnFixture f;
        f.first = {"Haus", "Haus"};
        f.second = {"home", "house"};
        LearnWindow& w = f.Open();
        QCOMPARE(f.Question(), QString("Haus"));
        f.Type("house");
        QCOMPARE(f.Verdict(),
                 QString("„house“ ist richtig, aber für ein anderes Paar. Gefragt ist: home. Bitte "
                         "noch einmal."));
        QVERIFY(!w.RatingButton(Rating::Again)->isEnabled());
        QTest::keyClick(w.AnswerEdit(), Qt::Key_Return);  // no rating from Enter
        QCOMPARE(f.Question(), QString("Haus"));
        f.Type("home");
        QCOMPARE(f.Verdict(), QString("Richtig!"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const std::vector<ReviewLogEntry> log = f.Log();
        QCOMPARE(log.size(), std::size_t(1));
        QCOMPARE(log[0].rating, Rating::Good);
    }

    // Cards in their steps keep their time: the window says when the next
    // is due and asks it then; "Trotzdem weiter" asks it early, but never
    // the card just rated.
    void stepsKeepTheirTime() {
        LearnFixture f;
        LearnWindow& w = f.Open();
        w.NewLimitBox()->setValue(2);
        f.Type("house");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);  // Gut: 10 minutes on
        f.now += kMsPerMinute;
        f.Type("go, walk");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);  // Nochmal: a minute on
        QCOMPARE(f.Question(), QString("Für jetzt ist alles gelernt."));
        QVERIFY2(f.Verdict().startsWith("Die nächste Karte ist in 1 Minute fällig. Mit "
                                        "„Trotzdem weiter“ geht es schon jetzt weiter. "),
                 qPrintable(f.Verdict()));
        QVERIFY(w.LearnAheadButton()->isVisible());
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(w.LearnAheadButton());
        QCOMPARE(button->text(QAccessible::Name).remove('&'), QString("Trotzdem weiter"));
        // Not due yet: the timer changes nothing.
        f.now += 30 * 1000;
        QVERIFY(QMetaObject::invokeMethod(w.WaitTimer(), "timeout"));
        QCOMPARE(f.Question(), QString("Für jetzt ist alles gelernt."));
        // Early on the learner's word: the card rated before, not the last.
        QTest::mouseClick(w.LearnAheadButton(), Qt::LeftButton);
        QCOMPARE(f.Question(), QString("Haus"));
        QVERIFY(w.LearnAheadButton()->isHidden());
        f.Type("house");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
        QCOMPARE(f.Question(), QString("Für jetzt ist alles gelernt."));
        QVERIFY(w.LearnAheadButton()->isVisible());  // "gehen", due in half a minute
        f.now += 30 * 1000;
        QVERIFY(QMetaObject::invokeMethod(w.WaitTimer(), "timeout"));
        QCOMPARE(f.Question(), QString("gehen"));
    }

    // A card forgotten 8 times is marked as hard to remember, readable to a
    // screen reader; "Aussetzen" takes it out of learning.
    void hardCardMarkedAndSuspended() {
        LearnFixture f;
        {
            QDir().mkpath(f.folder.dataFolder());
            ReviewStore store(f.DatabasePath(), ReviewStore::Access::Learn);
            CardMemory memory;
            memory.state = CardState::Review;
            memory.stability = 1;
            memory.difficulty = 9;
            memory.reps = 20;
            memory.lapses = 8;
            memory.lastReviewMs = kStart - kMsPerDay;
            memory.dueMs = kStart - kMsPerMinute;
            store.RecordAnswer(CardKey{"Deutsch", "Englisch", "gehen", "go, walk", {}}, memory,
                               ReviewLogEntry{});
        }
        LearnWindow& w = f.Open();
        QCOMPARE(f.Question(), QString("gehen"));
        const QString hard =
            "Schwer zu merken: 8-mal vergessen. „Aussetzen“ nimmt die Karte aus "
            "dem Lernen, bis du sie unter „Lernstand...“ zurückholst.";
        QVERIFY(w.HardLabel()->isVisible());
        QCOMPARE(w.HardLabel()->text(), hard);
        QCOMPARE(QAccessible::queryAccessibleInterface(w.HardLabel())->text(QAccessible::Name),
                 hard);
        QTest::mouseClick(w.SuspendButton(), Qt::LeftButton);
        QCOMPARE(f.Question(), QString("Haus"));
        QVERIFY(w.HardLabel()->isHidden());
        f.window.reset();
        QVERIFY(ReviewStore(f.DatabasePath(), ReviewStore::Access::Read)
                    .FindCard(CardKey{"Deutsch", "Englisch", "gehen", "go, walk", {}})
                    ->suspended);
    }

    // When the new cards of the day are used, the window says so and when
    // the next card is due; the limit and the retention set in the window
    // and its place are kept in the database, konfig.ini is not written.
    void nothingDueAndSettingsKept() {
        LearnFixture f;
        {
            LearnWindow& w = f.Open();
            w.NewLimitBox()->setValue(1);
            f.Type("house");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);  // Nochmal: a minute on
            QCOMPARE(f.Question(), QString("Für jetzt ist alles gelernt."));
            QVERIFY2(f.Verdict().startsWith("Die nächste Karte ist in 1 Minute fällig. Die "),
                     qPrintable(f.Verdict()));
            QVERIFY(w.LearnAheadButton()->isHidden());
            // Asked when it is due.
            f.now += kMsPerMinute;
            QVERIFY(QMetaObject::invokeMethod(w.WaitTimer(), "timeout"));
            QCOMPARE(f.Question(), QString("Haus"));
            f.Type("house");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
            QCOMPARE(f.Question(), QString("Für jetzt ist alles gelernt."));
            QVERIFY2(f.Verdict().startsWith("Die nächste Karte ist am "), qPrintable(f.Verdict()));
            QVERIFY(f.Verdict().endsWith(
                "Die neuen Karten für heute in Deutsch und Englisch sind gelernt; morgen ab 4 Uhr "
                "kommen weitere."));
            QVERIFY(!w.AnswerEdit()->isEnabled());
            w.RetentionBox()->setValue(85);
            w.resize(700, 500);
            // More new cards today: learning goes on at once.
            w.NewLimitBox()->setValue(2);
            QCOMPARE(f.Question(), QString("gehen"));
            w.close();
        }
        f.window.reset();
        const LearnSettings settings =
            ReviewStore(f.DatabasePath(), ReviewStore::Access::Read).Settings();
        QCOMPARE(settings.dailyNewLimit, 2);
        QCOMPARE(settings.desiredRetention, 0.85);
        QVERIFY(!settings.windowGeometry.isEmpty());
        // The database and its backup of the day, nothing else.
        QCOMPARE(QDir(f.folder.dataFolder()).entryList(QDir::Files),
                 (QStringList{"lernstand-sicherung-2027-01-15.sqlite", "lernstand.sqlite"}));
        LearnWindow& again = f.Open();
        QCOMPARE(again.size(), QSize(700, 500));
        QCOMPARE(again.NewLimitBox()->value(), 2);
        QCOMPARE(again.RetentionBox()->value(), 85);
    }

    // The day and time the next card is due read German on every desktop.
    void nextDueDayInGerman_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English (USA)") << "en_US";
        QTest::newRow("Arabic (Egypt)") << "ar_EG";
        QTest::newRow("German") << "de_DE";
    }
    void nextDueDayInGerman() {
        QFETCH(QString, locale);
        const SystemLocale system(locale);
        LearnFixture f;
        f.now = QDateTime(QDate(2027, 1, 5), QTime(21, 0)).toMSecsSinceEpoch();
        QDir().mkpath(f.folder.dataFolder());
        {
            ReviewStore store(f.DatabasePath(), ReviewStore::Access::Learn);
            store.SetDailyNewLimit(0);
            CardMemory memory;
            memory.state = CardState::Review;
            memory.stability = 5;
            memory.difficulty = 5;
            memory.reps = 3;
            memory.lastReviewMs = f.now - 5 * kMsPerDay;
            memory.dueMs = QDateTime(QDate(2027, 1, 6), QTime(9, 30)).toMSecsSinceEpoch();
            store.RecordAnswer(CardKey{"Deutsch", "Englisch", "Haus", "house", {}}, memory, {});
        }
        f.Open();
        QCOMPARE(f.Question(), QString("Für jetzt ist alles gelernt."));
        QCOMPARE(f.Verdict(),
                 QString("Die nächste Karte ist am 06.01.2027 um 09:30 Uhr fällig. Die neuen "
                         "Karten für heute in Deutsch und Englisch sind gelernt; morgen ab 4 Uhr "
                         "kommen weitere."));
    }

    // "Lernen..." waits for loaded words (also for Ctrl+L), then opens the
    // window over them in the directions chosen; a database in use is
    // reported and no window opens.
    void menuItem() {
        WindowFixture f;
        TForm1& form = f.StartAll();
        QVERIFY(f.Show());
        QVERIFY(!f.Control<QAction>("Lernen1")->isEnabled());
        QCOMPARE(f.Control<QAction>("Lernen1")->shortcut(), QKeySequence("Ctrl+L"));
        f.Arrange().FirstWords = {"Haus"};
        f.Arrange().SecondWords = {"house"};
        f.Arrange().FirstLanguage = "Deutsch";
        f.Arrange().SecondLanguage = "Englisch";
        f.Control<QRadioButton>("RadioGroup1Item1")->setChecked(true);
        QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(f.Control<QAction>("Lernen1")->isEnabled());
        auto* window = form.findChild<LearnWindow*>("LearnWindow");
        QVERIFY(window);
        QCOMPARE(window->QuestionLabel()->text(), QString("house"));
        window->close();
        QTRY_VERIFY(!form.findChild<LearnWindow*>("LearnWindow"));

        ReviewStore other(ReviewStore::DatabasePath(f.State().DataFolder),
                          ReviewStore::Access::Learn);
        f.Control<QAction>("Lernen1")->trigger();
        QVERIFY(!form.findChild<LearnWindow*>("LearnWindow"));
        const QStringList errors = f.dialogs.Texts(ScriptedDialogs::Kind::ErrorReport);
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].contains("wird gerade von einem anderen Paukomat benutzt"));
    }

    // The menu Extras takes part in no relabelling: an armed rename mode
    // leaves its captions alone and stays armed, and konfig.ini keeps its
    // 46 lines.
    void menuNotRelabelled() {
        WindowFixture f;
        TForm1& form = f.StartAll();
        QVERIFY(f.Show());
        f.Control<QLineEdit>("Edit7")->setText("Neuer Name");
        MainWindowSeams::Run(form, "Button10Click");
        MainWindowSeams::Run(form, "Button11Click");
        QVERIFY(f.State().MenuRenameArmed && f.State().ItemRenameArmed);
        emit f.Control<QMenu>("Extras1")->aboutToShow();
        f.Control<QAction>("Lernen1")->trigger();  // no words: nothing happens
        QCOMPARE(f.Control<QMenu>("Extras1")->title(), QString("&Extras"));
        QCOMPARE(f.Control<QAction>("Lernen1")->text(), QString("&Lernen..."));
        QVERIFY(f.State().MenuRenameArmed && f.State().ItemRenameArmed);
        QCOMPARE(f.Control<QLineEdit>("Edit7")->text(), QString("Neuer Name"));
        f.dialogs.AnswerConfirm(false);
        MainWindowSeams::CloseQuery(form);
        QCOMPARE(f.settingsLines().size(), std::size_t(46));
    }
};

PAUKOMAT_TEST_MAIN(LearnWindowTest)
#include "learn_window_test.moc"
