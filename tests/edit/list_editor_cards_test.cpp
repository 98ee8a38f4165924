// A word corrected in the editor window takes its learning cards along when
// the list is saved.

#include <QPointer>
#include <QStatusBar>
#include <QTest>

#include "edit/list_editor.h"
#include "edit/list_table_model.h"
#include "learn/review_store.h"
#include "test_main.h"
#include "window_fixture.h"

using Kind = ScriptedDialogs::Kind;

namespace {

// "Haus,hous" with a typo, and "Baum,tree".
const QByteArray kList =
    "14:05:33\r\nDeutsch\r\nEnglisch\r\nHaus\r\nBaum\r\nhous\r\ntree\r\n3\r\n3\r\n";

// The languages match those written in kList, so these keys name the cards of that list's pairs; a
// changed word gives a different key.
CardKey Key(const Text& first, const Text& second, CardDirection direction) {
    return CardKey{"Deutsch", "Englisch", first, second, direction};
}

// The fixture fills the learning database before the list is opened, then opens the editor through
// the main window's action. editor is a QPointer, so QVERIFY(f.editor) fails if no editor window
// was found.
struct CardsFixture : WindowFixture {
    QString database;
    QPointer<ListEditor> editor;

    CardsFixture() {
        Start();
        // The store below lives in its own block so it is closed again before any save; the second
        // test shows that an open Learn store keeps the save from updating the cards.
        database = ReviewStore::DatabasePath(folder.dataFolder());
        {
            // Both directions of "Haus,hous" answered: 2 and 1 times.
            ReviewStore store(database, ReviewStore::Access::Learn);
            // Distinct values, so that after the save the cards can be seen to keep their learning
            // state: stability 4.5 and due time 123456 are checked later.
            CardMemory memory;
            memory.stability = 4.5;
            memory.dueMs = 123456;
            memory.state = CardState::Review;
            // Two answers forward and one backward give two cards, which is the ": 2" the status
            // bar reports, and two log entries for the forward card.
            store.RecordAnswer(Key("Haus", "hous", CardDirection::FirstToSecond), memory, {});
            store.RecordAnswer(Key("Haus", "hous", CardDirection::FirstToSecond), memory, {});
            store.RecordAnswer(Key("Haus", "hous", CardDirection::SecondToFirst), memory, {});
        }
        const QString path = folder.path("Lektion.pauko1");
        WriteBytes(path, kList);
        // The scripted dialog answers the open request with this path before the action runs, so
        // no real file dialog appears.
        dialogs.AnswerOpen(path);
        Control<QAction>("ListeBearbeiten1")->trigger();
        editor = form->findChild<ListEditor*>();
    }
    // Edits go through the model's setData with EditRole, as a typed edit does, and report whether
    // the model took the change.
    bool SetCell(int row, int column, const QString& text) {
        ListTableModel& model = editor->Model();
        return model.setData(model.index(row, column), text, Qt::EditRole);
    }
};

}  // namespace

class ListEditorCardsTest : public QObject {
    Q_OBJECT
  private slots:
    void cardsFollowTheFixedWord() {
        CardsFixture f;
        QVERIFY(f.editor);
        // Row 0, column 1 is the English "hous".
        QVERIFY(f.SetCell(0, 1, "house"));
        QVERIFY(f.editor->Save());
        QVERIFY2(f.editor->statusBar()->currentMessage().contains(
                     ". Lernkarten mit geänderten Wörtern behalten ihren Lernstand: 2."),
                 qPrintable(f.editor->statusBar()->currentMessage()));
        const ReviewStore store(f.database, ReviewStore::Access::Read);
        // Still exactly two cards: the old ones are carried over to the new words, not joined by
        // new ones.
        QCOMPARE(store.AllCards().size(), std::size_t(2));
        for (const CardDirection direction :
             {CardDirection::FirstToSecond, CardDirection::SecondToFirst}) {
            const auto card = store.FindCard(Key("Haus", "house", direction));
            QVERIFY(card);
            QCOMPARE(card->memory.stability, 4.5);
            QCOMPARE(card->memory.dueMs, qint64(123456));
        }
        // The log still speaks of the cards.
        int ofForward = 0;
        const qint64 forward =
            store.FindCard(Key("Haus", "house", CardDirection::FirstToSecond))->id;
        // The two forward answers must still point at the forward card's id after its words
        // changed.
        store.ForEachReview([&](const ReviewLogEntry& e) { ofForward += e.cardId == forward; });
        QCOMPARE(ofForward, 2);
        QVERIFY(f.dialogs.Texts(Kind::Message).isEmpty());
    }

    // While a program that learns holds the database, the save is told and
    // the cards keep the old words; the next save takes them along.
    void databaseInUseTriedAgainOnTheNextSave() {
        CardsFixture f;
        QVERIFY(f.SetCell(0, 1, "house"));
        {
            // The store stays open in Learn access for the whole save, so the list is written but
            // the cards cannot follow.
            const ReviewStore learning(f.database, ReviewStore::Access::Learn);
            QVERIFY(f.editor->Save());
        }
        const QStringList messages = f.dialogs.Texts(Kind::Message);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains("Der Lernstand der geänderten Wörter wurde aber nicht "
                                      "übernommen") &&
                     messages[0].contains("wird gerade von einem anderen Paukomat benutzt"),
                 qPrintable(messages[0]));
        {
            const ReviewStore store(f.database, ReviewStore::Access::Read);
            QVERIFY(store.FindCard(Key("Haus", "hous", CardDirection::FirstToSecond)));
        }
        // A second change gives the next save something to write; the earlier change of "hous" is
        // taken along with it.
        QVERIFY(f.SetCell(1, 1, "trees"));
        QVERIFY(f.editor->Save());
        const ReviewStore store(f.database, ReviewStore::Access::Read);
        QVERIFY(store.FindCard(Key("Haus", "house", CardDirection::FirstToSecond)));
        QVERIFY(store.FindCard(Key("Haus", "house", CardDirection::SecondToFirst)));
    }

    // Without a learning database saving creates none.
    void noDatabaseNoneMade() {
        CardsFixture f;
        // The fixture made the database; with it removed, a save must neither create one nor show
        // a message.
        QVERIFY(QFile::remove(f.database));
        QVERIFY(f.SetCell(0, 1, "house"));
        QVERIFY(f.editor->Save());
        QVERIFY(!QFile::exists(f.database));
        QVERIFY(f.dialogs.Texts(Kind::Message).isEmpty());
    }
};

PAUKOMAT_TEST_MAIN(ListEditorCardsTest)
#include "list_editor_cards_test.moc"
