// Suspended cards of every language pair brought back from "Lernstand...",
// whatever list is loaded, and the window fitting the screen.
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "learn/progress.h"
#include "learn/progress_window.h"
#include "learn/review_store.h"
#include "learn/suspended_panel.h"
#include "test_main.h"
#include "window_fixture.h"

namespace {

// Two cards answered and suspended in two language pairs, one of them the
// other way round, and one answered card still in learning.
struct SuspendedFixture : WindowFixture {
    QString path;
    const CardKey french{"Deutsch", "Franz\xF6sisch", "Katze", "chat",
                         CardDirection::SecondToFirst};
    const CardKey english{"Deutsch", "Englisch", "Hund", "dog", CardDirection::FirstToSecond};
    const CardKey learning{"Deutsch", "Englisch", "Haus", "house", CardDirection::FirstToSecond};

    SuspendedFixture() {
        StartAll();
        // The loaded list is of yet another pair.
        Arrange().FirstLanguage = "Deutsch";
        Arrange().SecondLanguage = "Spanisch";
        Arrange().FirstWords = {"Haus"};
        Arrange().SecondWords = {"casa"};
        QDir().mkpath(State().DataFolder);
        path = ReviewStore::DatabasePath(State().DataFolder);
        ReviewStore store(path, ReviewStore::Access::Learn);
        for (const CardKey& key : {french, english, learning}) {
            CardMemory memory;
            memory.state = CardState::Review;
            memory.stability = 7.5;
            memory.dueMs = 123456;
            store.RecordAnswer(key, memory, ReviewLogEntry{});
        }
        store.SetSuspended(french, CardMemory{}, true);
        store.SetSuspended(english, CardMemory{}, true);
    }
    SuspendedPanel* Panel(ProgressWindow& window) { return window.findChild<SuspendedPanel*>(); }
    QStringList Listed(SuspendedPanel& panel) {
        QStringList texts;
        for (int i = 0; i < panel.List()->count(); ++i) {
            texts << panel.List()->item(i)->text();
        }
        return texts;
    }
    bool Suspended(const CardKey& key) {
        const auto card = ReviewStore(path, ReviewStore::Access::Read).FindCard(key);
        return card && card->suspended;
    }
};

}  // namespace

class SuspendedPanelTest : public QObject {
    Q_OBJECT
  private slots:
    // Listed as asked (language of the question first), by language pair;
    // the chosen one brought back, then all; the memory stays.
    void everyPairBroughtBack() {
        SuspendedFixture f;
        ProgressWindow* window = f.form->Lernstand1Click();
        SuspendedPanel* panel = f.Panel(*window);
        QVERIFY(panel);
        QCOMPARE(f.Listed(*panel), (QStringList{QString("Deutsch → Englisch: Hund → dog"),
                                                QString("Französisch → Deutsch: chat → Katze")}));
        QVERIFY(!panel->BringBackChosenButton()->isEnabled());
        QVERIFY(panel->findChild<QLabel*>()->text().startsWith("2 Karten sind ausgesetzt."));
        panel->List()->item(1)->setSelected(true);
        QVERIFY(panel->BringBackChosenButton()->isEnabled());
        QTest::mouseClick(panel->BringBackChosenButton(), Qt::LeftButton);
        QVERIFY(!f.Suspended(f.french));
        QVERIFY(f.Suspended(f.english));
        QCOMPARE(f.Listed(*panel), QStringList{QString("Deutsch → Englisch: Hund → dog")});
        QVERIFY(panel->findChild<QLabel*>()->text().startsWith("Eine Karte ist ausgesetzt."));
        QTest::mouseClick(panel->BringBackAllButton(), Qt::LeftButton);
        QVERIFY(!f.Suspended(f.english));
        QVERIFY(f.Listed(*panel).isEmpty());
        QVERIFY(!panel->BringBackAllButton()->isEnabled());
        QVERIFY(panel->findChild<QLabel*>()->text().contains("Keine Karte ist ausgesetzt."));
        const ReviewStore store(f.path, ReviewStore::Access::Read);
        for (const CardKey& key : {f.french, f.english, f.learning}) {
            QCOMPARE(store.FindCard(key)->memory.stability, 7.5);
            QCOMPARE(store.FindCard(key)->memory.dueMs, qint64(123456));
        }
        QVERIFY(f.dialogs.Texts(ScriptedDialogs::Kind::ErrorReport).isEmpty());
        window->close();
    }

    // While another program learns, the cards stay suspended and listed,
    // and the learner hears why.
    void databaseInUseKeepsTheList() {
        SuspendedFixture f;
        ProgressWindow* window = f.form->Lernstand1Click();
        SuspendedPanel* panel = f.Panel(*window);
        {
            const ReviewStore learning(f.path, ReviewStore::Access::Learn);
            QTest::mouseClick(panel->BringBackAllButton(), Qt::LeftButton);
        }
        QCOMPARE(f.Listed(*panel).size(), 2);
        QVERIFY(f.Suspended(f.french));
        QCOMPARE(f.dialogs.Texts(ScriptedDialogs::Kind::ErrorReport).size(), 1);
        window->close();
    }

    // No suspended card: no panel.
    void noneSuspendedNoPanel() {
        SuspendedFixture f;
        {
            ReviewStore store(f.path, ReviewStore::Access::Learn);
            BringBackCards(store, SuspendedCards(store));
        }
        ProgressWindow* window = f.form->Lernstand1Click();
        QVERIFY(!f.Panel(*window));
        window->close();
    }

    // The window with all its parts stays within the screen's free area;
    // what does not fit scrolls.
    void fitsTheScreen() {
        SuspendedFixture f;
        ProgressWindow* window = f.form->Lernstand1Click();
        const QRect room = window->screen()->availableGeometry();
        QVERIFY2(window->height() <= room.height() && window->width() <= room.width(),
                 qPrintable(QString("%1x%2 in %3x%4")
                                .arg(window->width())
                                .arg(window->height())
                                .arg(room.width())
                                .arg(room.height())));
        window->close();
    }
};

PAUKOMAT_TEST_MAIN(SuspendedPanelTest)
#include "suspended_panel_test.moc"
