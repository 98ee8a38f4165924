/*
 * Checks the rule that decides whether a word pair may be added, the duplicate check for pairs,
 * and the main window's new-list flow. The two data-driven slots call AddButtonAllowed and
 * IsDuplicatePair directly, using Text values converted from QString table rows. The other slots
 * start a TForm1 through WindowFixture, find controls by object name and set them, click buttons
 * or send keys, and then read the fixture's State, its recorded dialogs and the widgets. Each
 * window slot builds its own fixture, so no state carries over from one slot to the next. Slots
 * that depend on focus or key delivery call Show first and wait for focus with QTRY_VERIFY.
 */
#include <QAction>
#include <QKeyEvent>
#include <QTest>

#include "app/widget_text.h"
#include "lists/add_button_rule.h"
#include "main_window_seams.h"
#include "platform/text.h"
#include "test_main.h"
#include "window_fixture.h"

using Kind = ScriptedDialogs::Kind;

namespace {

// Lets table rows written as QString be passed where Text is expected; FromQString does the
// conversion.
Text B(const QString& s) {
    return FromQString(s);
}

}  // namespace

class NewListTest : public QObject {
    Q_OBJECT
  private slots:
    // Index -1 marks a language typed rather than picked, and index 0 pairs with the "not chosen"
    // label. The last two columns hold the expected result for the change form (second argument
    // false) and the full form (true).
    void addButtonRule_data() {
        QTest::addColumn<QString>("lang1");
        QTest::addColumn<int>("item1");
        QTest::addColumn<QString>("lang2");
        QTest::addColumn<int>("item2");
        QTest::addColumn<QString>("word1");
        QTest::addColumn<QString>("word2");
        QTest::addColumn<bool>("change");
        QTest::addColumn<bool>("full");
        // Paired with index 0 in the rows where a language was not picked.
        const QString none = QStringLiteral(" - nicht Ausgewählt - ");
        QTest::newRow("all given") << "Deutsch" << 1 << "Englisch" << 2 << "Haus"
                                   << "house" << true << true;
        QTest::newRow("first not chosen") << none << 0 << "Englisch" << 2 << "Haus"
                                          << "house" << false << false;
        QTest::newRow("second not chosen") << "Deutsch" << 1 << none << 0 << "Haus"
                                           << "house" << false << false;
        QTest::newRow("same language") << "Deutsch" << 1 << "Deutsch" << 1 << "Haus"
                                       << "house" << false << false;
        // Typed "deutsch" (-1) against picked "Deutsch" (1) is allowed, whereas two equal indices
        // are refused.
        QTest::newRow("case differs") << "deutsch" << -1 << "Deutsch" << 1 << "Haus"
                                      << "house" << true << true;
        QTest::newRow("typed language") << "Latein" << -1 << "Deutsch" << 1 << "domus"
                                        << "Haus" << true << true;
        QTest::newRow("empty language") << "" << -1 << "Deutsch" << 1 << "a"
                                        << "b" << false << false;
        QTest::newRow("no first word") << "Deutsch" << 1 << "Englisch" << 2 << ""
                                       << "house" << false << false;
        QTest::newRow("no second word") << "Deutsch" << 1 << "Englisch" << 2 << "Haus"
                                        << "" << false << false;
        // Only the full form refuses equal words. "Hotel" against "hotel" passes it, so that
        // comparison respects letter case.
        QTest::newRow("same words") << "Deutsch" << 1 << "Englisch" << 2 << "Hotel"
                                    << "Hotel" << true << false;
        QTest::newRow("words differ in case") << "Deutsch" << 1 << "Englisch" << 2 << "Hotel"
                                              << "hotel" << true << true;
    }
    // Runs the same inputs under both forms, so each row fixes both results of the rule.
    void addButtonRule() {
        QFETCH(QString, lang1);
        QFETCH(int, item1);
        QFETCH(QString, lang2);
        QFETCH(int, item2);
        QFETCH(QString, word1);
        QFETCH(QString, word2);
        QFETCH(bool, change);
        QFETCH(bool, full);
        const AddButtonInputs in{B(lang1), B(lang2), item1, item2, B(word1), B(word2)};
        QCOMPARE(AddButtonAllowed(in, false), change);
        QCOMPARE(AddButtonAllowed(in, true), full);
    }

    // Each row is checked against the fixed list in duplicates(). A match needs both words on
    // their own side: the swapped pair and the pair with a trailing blank do not match.
    void duplicates_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("same") << "Haus"
                              << "house" << true;
        // Letter case is ignored for A–Z, so HAUS/House matches Haus/house.
        QTest::newRow("A-Z case") << "HAUS"
                                  << "House" << true;
        QTest::newRow("other translation") << "Haus"
                                           << "home" << false;
        // A case difference in the umlaut itself is not ignored, so this pair counts as new.
        QTest::newRow("umlaut case") << "äPFEL"
                                     << "apples" << false;
        QTest::newRow("umlaut same") << "Äpfel"
                                     << "apples" << true;
        QTest::newRow("trailing blank") << "Haus "
                                        << "house" << false;
        QTest::newRow("swapped") << "house"
                                 << "Haus" << false;
    }
    void duplicates() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, duplicate);
        // Äpfel goes through B, like the row values, so the stored word and the queried word are
        // converted the same way.
        const TextList firsts{"Katze", B("Äpfel"), "Haus"};
        const TextList seconds{"cat", "apples", "house"};
        QCOMPARE(IsDuplicatePair(firsts, seconds, B(first), B(second)), duplicate);
    }

    // Arrange pre-fills one pair and a Label1 caption, so the new list can be shown to clear them.
    void startingANewList() {
        WindowFixture f;
        TForm1& w = f.Start();
        f.Arrange().NewFirstWords = {"a"};
        f.Arrange().NewSecondWords = {"b"};
        SetCaption(f.Control<QLabel>("Label1"), "alt");
        f.Control<QComboBox>("ComboBox1")->setCurrentIndex(1);
        f.Control<QComboBox>("ComboBox2")->setCurrentIndex(2);
        f.Control<QLineEdit>("Edit1")->setText("Hotel");
        f.Control<QLineEdit>("Edit4")->setText("Hotel");
        QVERIFY(f.State().CanAddPair);  // change form: equal words pass
        // Clicking Button2 starts the new list and switches the rule to the full form.
        f.Control<QPushButton>("Button2")->click();
        QVERIFY(!f.State().CanAddPair);  // full form: they do not
        QVERIFY(!f.Control<QPushButton>("Button3")->isEnabled());
        QVERIFY(f.State().NewFirstWords.empty());
        QVERIFY(f.State().NewSecondWords.empty());
        // The caption set to "alt" before the click is gone.
        QCOMPARE(f.Control<QLabel>("Label1")->text(), QString());
        // The new-list layout sets the window's outer width to 479.
        QCOMPARE(MainWindowSeams::OuterWidth(w), 479);
        // The pair-entry controls must be visible while the list is built.
        for (QWidget* shown : {static_cast<QWidget*>(f.Control<QComboBox>("ComboBox1")),
                               static_cast<QWidget*>(f.Control<QComboBox>("ComboBox2")),
                               static_cast<QWidget*>(f.Control<QLineEdit>("Edit1")),
                               static_cast<QWidget*>(f.Control<QLineEdit>("Edit4")),
                               static_cast<QWidget*>(f.Control<QPushButton>("Button3")),
                               static_cast<QWidget*>(f.Control<QPushButton>("Button4"))}) {
            QVERIFY(shown->isVisibleTo(&w));
        }
        // Button2 and Button6 are hidden while a list is being built.
        QVERIFY(!f.Control<QPushButton>("Button2")->isVisibleTo(&w));
        QVERIFY(!f.Control<QPushButton>("Button6")->isVisibleTo(&w));
        // Saving stays enabled, and the first language box stays editable until the first pair is
        // added (compare addingPairs).
        QVERIFY(f.Control<QAction>("Speichern1")->isEnabled());
        QVERIFY(f.Control<QComboBox>("ComboBox1")->isEnabled());
        // Any change re-evaluates the change form.
        f.Control<QLineEdit>("Edit4")->setText("hotel");
        // Hotel/hotel differ in case, so the full form now allows adding.
        QVERIFY(f.Control<QPushButton>("Button3")->isEnabled());
    }

    void addingPairs() {
        WindowFixture f;
        TForm1& w = f.Start();
        // Runs the Button2 handler through the seam instead of clicking the button.
        MainWindowSeams::Run(w, "Button2Click");
        f.Control<QComboBox>("ComboBox1")->setCurrentIndex(1);
        f.Control<QComboBox>("ComboBox2")->setEditText("Latein");
        // Text typed into the editable box that matches no item leaves no selection, so the second
        // language comes from the typed text.
        QCOMPARE(SelectedItem(f.Control<QComboBox>("ComboBox2")), -1);
        f.Control<QLineEdit>("Edit1")->setText(QStringLiteral("Haus"));
        f.Control<QLineEdit>("Edit4")->setText(QStringLiteral("domus"));
        // After the add, the pair and both languages sit in State, both edits are cleared, and
        // both language boxes are locked so later pairs keep these languages.
        f.Control<QPushButton>("Button3")->click();
        QCOMPARE(f.State().NewFirstWords, TextList{"Haus"});
        QCOMPARE(f.State().NewSecondWords, TextList{"domus"});
        QCOMPARE(f.State().FirstLanguage, Text("Deutsch"));
        QCOMPARE(f.State().SecondLanguage, Text("Latein"));
        QCOMPARE(
            f.Control<QLabel>("Label1")->text(),
            QStringLiteral("Die Vokabel \"Haus\" wurde mit der Übersetzung \"domus\" hinugefügt."));
        QCOMPARE(f.Control<QLineEdit>("Edit1")->text(), QString());
        QCOMPARE(f.Control<QLineEdit>("Edit4")->text(), QString());
        QVERIFY(!f.Control<QPushButton>("Button3")->isEnabled());
        QVERIFY(!f.Control<QComboBox>("ComboBox1")->isEnabled());
        QVERIFY(!f.Control<QComboBox>("ComboBox2")->isEnabled());

        // HAUS/DOMUS match Haus/domus when A–Z case is ignored, so the add is refused with a
        // message.
        f.Control<QLineEdit>("Edit1")->setText(QStringLiteral("HAUS"));
        f.Control<QLineEdit>("Edit4")->setText(QStringLiteral("DOMUS"));
        f.Control<QPushButton>("Button3")->click();
        QCOMPARE(f.dialogs.Texts(Kind::Message), QStringList{"Die Vokabel ist schon vorhanden."});
        // The list keeps its one pair, and Edit1 keeps the refused text for correction.
        QCOMPARE(f.State().NewFirstWords.size(), std::size_t(1));
        QCOMPARE(f.Control<QLineEdit>("Edit1")->text(), QStringLiteral("HAUS"));

        // A new list unlocks the languages and keeps their texts.
        MainWindowSeams::Run(w, "Button2Click");
        QVERIFY(f.Control<QComboBox>("ComboBox1")->isEnabled());
        // The typed language name survives the new list, even though it matches no item.
        QCOMPARE(f.Control<QComboBox>("ComboBox2")->currentText(), QStringLiteral("Latein"));
    }

    void enterMovesThroughTheBoxes() {
        WindowFixture f;
        TForm1& w = f.Start();
        // The window must be shown to take focus. QTRY_VERIFY waits because focus changes arrive
        // through the event loop.
        QVERIFY(f.Show());
        MainWindowSeams::Run(w, "Button2Click");
        QTRY_VERIFY(f.Control<QComboBox>("ComboBox1")->hasFocus());
        // Before the rule is met Enter in Edit4 leads back to the first box.
        QTest::keyClick(f.Control<QComboBox>("ComboBox1")->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY(f.Control<QComboBox>("ComboBox2")->hasFocus());
        // Keypad Enter moves on just as Return does.
        QTest::keyClick(f.Control<QComboBox>("ComboBox2")->lineEdit(), Qt::Key_Enter);
        QTRY_VERIFY(f.Control<QLineEdit>("Edit1")->hasFocus());
        QTest::keyClicks(f.Control<QLineEdit>("Edit1"), "Haus");
        QTest::keyClick(f.Control<QLineEdit>("Edit1"), Qt::Key_Return);
        QTRY_VERIFY(f.Control<QLineEdit>("Edit4")->hasFocus());
        QTest::keyClicks(f.Control<QLineEdit>("Edit4"), "house");
        // No language is picked yet, so the rule fails: Return in Edit4 adds nothing and sends
        // focus back to ComboBox1.
        QTest::keyClick(f.Control<QLineEdit>("Edit4"), Qt::Key_Return);
        QTRY_VERIFY(f.Control<QComboBox>("ComboBox1")->hasFocus());
        QVERIFY(f.State().NewFirstWords.empty());
        QCOMPARE(f.Control<QComboBox>("ComboBox1")->count(), 5);  // Enter never adds an item

        // With both languages chosen Enter in Edit4 adds the pair and goes
        // to Edit1.
        f.Control<QComboBox>("ComboBox1")->setCurrentIndex(1);
        // Edit1 and Edit4 still hold Haus and house from the previous step, so the Return below
        // adds exactly that pair.
        f.Control<QComboBox>("ComboBox2")->setCurrentIndex(2);
        f.Control<QLineEdit>("Edit4")->setFocus();
        QTRY_VERIFY(f.Control<QLineEdit>("Edit4")->hasFocus());
        QTest::keyClick(f.Control<QLineEdit>("Edit4"), Qt::Key_Return);
        QCOMPARE(f.State().NewFirstWords, TextList{"Haus"});
        QTRY_VERIFY(f.Control<QLineEdit>("Edit1")->hasFocus());
        // Edit4 is emptied for the next word, and focus moves to Edit1.
        QCOMPARE(f.Control<QLineEdit>("Edit4")->text(), QString());

        // A duplicate leaves the focus in Edit4.
        QTest::keyClicks(f.Control<QLineEdit>("Edit1"), "haus");
        f.Control<QLineEdit>("Edit4")->setFocus();
        QTRY_VERIFY(f.Control<QLineEdit>("Edit4")->hasFocus());
        // haus/HOUSE equals the stored Haus/house when case is ignored, so the pair is refused.
        QTest::keyClicks(f.Control<QLineEdit>("Edit4"), "HOUSE");
        QTest::keyClick(f.Control<QLineEdit>("Edit4"), Qt::Key_Return);
        QCOMPARE(f.dialogs.Texts(Kind::Message), QStringList{"Die Vokabel ist schon vorhanden."});
        QVERIFY(f.Control<QLineEdit>("Edit4")->hasFocus());
    }

    // Composed characters arrive as key events that carry text but no key code.
    void typedCharactersStayInTheCodePage() {
        WindowFixture f;
        TForm1& w = f.Start();
        QVERIFY(f.Show());
        MainWindowSeams::Run(w, "Button2Click");
        f.Control<QLineEdit>("Edit1")->setFocus();
        QTRY_VERIFY(f.Control<QLineEdit>("Edit1")->hasFocus());
        // "rü" and "e " each carry two characters in one event, and the expected text keeps both.
        // The final Cyrillic letter is absent from the expected text "Grüße ".
        for (const QString& typed : {QStringLiteral("G"), QStringLiteral("rü"), QStringLiteral("ß"),
                                     QStringLiteral("e "), QStringLiteral("Ж")}) {
            // With Key_unknown, only the event's text can change the line edit.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QApplication::sendEvent(f.Control<QLineEdit>("Edit1"), &press);
        }
        QCOMPARE(f.Control<QLineEdit>("Edit1")->text(), QStringLiteral("Grüße "));
    }
};

// The test class is declared in this .cpp, so its moc output is included at the end of the file.
PAUKOMAT_TEST_MAIN(NewListTest)
#include "new_list_test.moc"
