#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "main_window_seams.h"
#include "test_main.h"
#include "window_fixture.h"

using Kind = ScriptedDialogs::Kind;

namespace {

const QString kPlaceholder = QStringLiteral("Neue Beschriftung");

QString HelpText(const QString& button10, const QString& button11) {
    return QStringLiteral(
               "Zum umbenennen eines Menüs/eines Menüpunktes, gib bitte als erstes den neuen "
               "Namen in das dafür vorgesehene Textfeld ein. Anschließend solltest du den Button "
               "\"") +
           button10 + "\" b.z.w. den Button \"" + button11 +
           QStringLiteral(
               "\" anklicken.\n\rNun brauchst du nur noch das Betreffende Menü/den betreffenden "
               "Menüpunkt anklicken.\n\rEr erhält nun deine Aufschrift.");
}

// Opens a menu of the menu bar with the mouse, as the learner does, and
// closes it again.
void OpenWithMouse(TForm1& w, QMenu* menu) {
    QMenuBar* bar = Control<QMenuBar>(w, "MainMenu1");
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    menu->close();
}

// Types a caption into Edit7 and arms the item mode.
void ArmItemMode(WindowFixture& f, const QString& caption) {
    f.Control<QLineEdit>("Edit7")->setText(caption);
    f.Control<QPushButton>("Button11")->click();
    QVERIFY(f.State().ItemRenameArmed);
}

}  // namespace

class MenuRenameTest : public QObject {
    Q_OBJECT
  private slots:
    // Button11 arms the item mode only while Edit7 holds a new caption, and
    // always disarms it; Button10 toggles the menu mode whatever Edit7 holds.
    void arming_data() {
        QTest::addColumn<QString>("edit7");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<bool>("itemArmedAfter");
        QTest::newRow("caption arms") << "Neu" << false << true;
        QTest::newRow("placeholder does not arm") << kPlaceholder << false << false;
        QTest::newRow("empty does not arm") << "" << false << false;
        QTest::newRow("caption disarms") << "Neu" << true << false;
        QTest::newRow("placeholder disarms") << kPlaceholder << true << false;
    }
    void arming() {
        QFETCH(QString, edit7);
        QFETCH(bool, armed);
        QFETCH(bool, itemArmedAfter);
        WindowFixture f;
        f.Start();
        f.Control<QLineEdit>("Edit7")->setText(edit7);
        f.Arrange().ItemRenameArmed = armed;
        f.Arrange().MenuRenameArmed = armed;
        f.Control<QPushButton>("Button11")->click();
        f.Control<QPushButton>("Button10")->click();
        QCOMPARE(f.State().ItemRenameArmed, itemArmedAfter);
        QCOMPARE(f.State().MenuRenameArmed, !armed);
        QCOMPARE(f.Control<QLineEdit>("Edit7")->text(), edit7);
    }

    void armingWithPlaceholderThenCaption() {
        WindowFixture f;
        f.Start();
        f.Control<QPushButton>("Button11")->click();
        QVERIFY(!f.State().ItemRenameArmed);
        f.Control<QLineEdit>("Edit7")->setText(QStringLiteral("Neu"));
        f.Control<QPushButton>("Button11")->click();
        QVERIFY(f.State().ItemRenameArmed);
    }

    // With the item mode armed, the chosen item takes Edit7's text instead
    // of doing its work; the caption reaches its line of the settings file.
    void itemRename_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("line");
        QTest::newRow("Neu1") << "Neu1" << 30;
        QTest::newRow("Speichern1") << "Speichern1" << 31;
        QTest::newRow("Laden1") << "Laden1" << 32;
        QTest::newRow("Beenden1") << "Beenden1" << 33;
        QTest::newRow("HilfebeidemUmbenenneneinesMens1") << "HilfebeidemUmbenenneneinesMens1" << 35;
    }
    void itemRename() {
        QFETCH(QString, item);
        QFETCH(int, line);
        WindowFixture f;
        TForm1& w = f.Start();
        QVERIFY(f.Show());
        QAction* action = w.findChild<QAction*>(item);
        action->setEnabled(true);  // Speichern1 is usable while a list is built
        ArmItemMode(f, QStringLiteral("Neu&er Name"));
        action->trigger();
        QCOMPARE(action->text(), QStringLiteral("Neu&er Name"));
        QCOMPARE(f.Control<QLineEdit>("Edit7")->text(), QString());
        QVERIFY(!f.State().ItemRenameArmed);
        // The item's own work did not run: no box, no view changed, no close.
        QVERIFY(f.dialogs.shown().empty());
        QVERIFY(w.isVisible());
        QVERIFY(f.Control<QPushButton>("Button2")->isVisible());
        QCOMPARE(f.settingsLineAfterClose(line), QStringLiteral("Neu&er Name"));
    }

    // Disarmed, the items do their work.
    void itemsWorkWhenNotArmed() {
        WindowFixture f;
        TForm1& w = f.Start();
        f.Control<QLineEdit>("Edit7")->setText(QStringLiteral("Neu"));
        f.Control<QAction>("HilfebeidemUmbenenneneinesMens1")->trigger();
        QCOMPARE(f.dialogs.Texts(Kind::Message),
                 QStringList{HelpText("Menü ändern", "Menüpunkt ändern")});
        f.Control<QAction>("Neu1")->trigger();
        QVERIFY(f.Control<QPushButton>("Button4")->isVisibleTo(&w));
        QCOMPARE(f.Control<QAction>("Neu1")->text(), QStringLiteral("&Neu"));
        QCOMPARE(f.Control<QLineEdit>("Edit7")->text(), QStringLiteral("Neu"));
    }

    void beendenRenamesThenCloses() {
        WindowFixture f;
        TForm1& w = f.Start();
        QVERIFY(f.Show());
        ArmItemMode(f, QStringLiteral("Aus"));
        f.Control<QAction>("Beenden1")->trigger();
        QCOMPARE(f.Control<QAction>("Beenden1")->text(), QStringLiteral("Aus"));
        QVERIFY(w.isVisible());
        f.dialogs.AnswerConfirm(true);
        f.Control<QAction>("Beenden1")->trigger();
        QCOMPARE(f.dialogs.Texts(Kind::Confirm),
                 QStringList{QStringLiteral("Möchtest du wirklich beenden?")});
        QVERIFY(!w.isVisible());
    }

    // The context menu's items click the main menu's; armed, those take the
    // caption and the context menu keeps its own.
    void contextMenuRenamesMainItem_data() {
        QTest::addColumn<QString>("contextItem");
        QTest::addColumn<QString>("mainItem");
        QTest::newRow("Neu2") << "Neu2"
                              << "Neu1";
        QTest::newRow("Laden2") << "Laden2"
                                << "Laden1";
        QTest::newRow("Beenden2") << "Beenden2"
                                  << "Beenden1";
    }
    void contextMenuRenamesMainItem() {
        QFETCH(QString, contextItem);
        QFETCH(QString, mainItem);
        WindowFixture f;
        TForm1& w = f.Start();
        QAction* context = contextItem == "Neu2"     ? Control<QAction>(w, "Neu2")
                           : contextItem == "Laden2" ? Control<QAction>(w, "Laden2")
                                                     : Control<QAction>(w, "Beenden2");
        const QString own = context->text();
        ArmItemMode(f, QStringLiteral("&Anders"));
        context->trigger();
        QCOMPARE(w.findChild<QAction*>(mainItem)->text(), QStringLiteral("&Anders"));
        QCOMPARE(context->text(), own);
        QVERIFY(f.dialogs.shown().empty());
    }

    // Opening a menu of the bar renames it when the menu mode is armed, the
    // item mode is not, and Edit7 holds a new caption.
    void menuRename_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("edit7");
        QTest::addColumn<bool>("renamed");
        QTest::addColumn<int>("line");
        QTest::newRow("Datei1") << "Datei1"
                                << "&Akten" << true << 29;
        QTest::newRow("Hilfe1") << "Hilfe1"
                                << "&Akten" << true << 36;
        QTest::newRow("placeholder") << "Datei1" << kPlaceholder << false << 29;
        QTest::newRow("empty") << "Hilfe1"
                               << "" << false << 36;
    }
    void menuRename() {
        QFETCH(QString, menu);
        QFETCH(QString, edit7);
        QFETCH(bool, renamed);
        QFETCH(int, line);
        WindowFixture f;
        TForm1& w = f.Start();
        QVERIFY(f.Show());
        auto* target = w.findChild<QMenu*>(menu);
        const QString design = target->title();
        f.Control<QLineEdit>("Edit7")->setText(edit7);
        f.Control<QPushButton>("Button10")->click();
        OpenWithMouse(w, target);
        QCOMPARE(target->title(), renamed ? edit7 : design);
        QCOMPARE(f.Control<QLineEdit>("Edit7")->text(), renamed ? QString() : edit7);
        // A menu that took no caption stays armed for the next time.
        QCOMPARE(f.State().MenuRenameArmed, !renamed);
        QCOMPARE(f.settingsLineAfterClose(line), renamed ? edit7 : design);
    }

    // With both modes armed the item mode comes first; the menu takes a
    // caption only once the item mode is spent.
    void bothModesArmed() {
        WindowFixture f;
        TForm1& w = f.Start();
        QVERIFY(f.Show());
        f.Control<QPushButton>("Button10")->click();
        ArmItemMode(f, QStringLiteral("Eins"));
        OpenWithMouse(w, f.Control<QMenu>("Datei1"));
        QCOMPARE(f.Control<QMenu>("Datei1")->title(), QStringLiteral("&Datei"));
        f.Control<QAction>("Laden1")->trigger();
        QCOMPARE(f.Control<QAction>("Laden1")->text(), QStringLiteral("Eins"));
        QVERIFY(f.State().MenuRenameArmed);
        f.Control<QLineEdit>("Edit7")->setText(QStringLiteral("Zwei"));
        OpenWithMouse(w, f.Control<QMenu>("Datei1"));
        QCOMPARE(f.Control<QMenu>("Datei1")->title(), QStringLiteral("Zwei"));
        QVERIFY(!f.State().MenuRenameArmed);
        QVERIFY(f.dialogs.shown().empty());
    }

    // Armed with a caption, an item takes whatever Edit7 holds when it is
    // chosen: nothing, or the placeholder after the box was left empty. An
    // empty caption is stored as an empty line and comes back.
    void emptiedEdit7_data() {
        QTest::addColumn<bool>("leaveBox");
        QTest::addColumn<QString>("caption");
        QTest::newRow("emptied") << false << "";
        QTest::newRow("left empty") << true << "Neue Beschriftung";
    }
    void emptiedEdit7() {
        QFETCH(bool, leaveBox);
        QFETCH(QString, caption);
        WindowFixture f;
        TForm1& w = f.Start();
        QVERIFY(f.Show());
        MainWindowSeams::Run(w, "Button9Click");
        ArmItemMode(f, QStringLiteral("Weg"));
        f.Control<QLineEdit>("Edit7")->setFocus();
        f.Control<QLineEdit>("Edit7")->setText(QString());
        if (leaveBox) {
            f.Control<QLineEdit>("Edit5")->setFocus();
        }
        f.Control<QAction>("Speichern1")->setEnabled(true);
        f.Control<QAction>("Speichern1")->trigger();
        QCOMPARE(f.Control<QAction>("Speichern1")->text(), caption);
        QCOMPARE(f.settingsLineAfterClose(31), caption);
        f.form.reset();
        f.Start();
        QCOMPARE(f.Control<QAction>("Speichern1")->text(), caption);
    }

    // A disabled item cannot be chosen and keeps its caption and the mode.
    void disabledItemKeepsCaption() {
        WindowFixture f;
        f.Start();
        ArmItemMode(f, QStringLiteral("Neu"));
        QVERIFY(!f.Control<QAction>("Speichern1")->isEnabled());
        f.Control<QAction>("Speichern1")->trigger();
        QCOMPARE(f.Control<QAction>("Speichern1")->text(), QStringLiteral("&Speichern"));
        QVERIFY(f.State().ItemRenameArmed);
    }

    // The help names the two buttons by their current captions.
    void helpQuotesRelabelledButton() {
        WindowFixture f;
        TForm1& w = f.Start();
        f.Control<QLineEdit>("Edit7")->setText(QStringLiteral("Menü &umbenennen"));
        w.Button10DragDrop(f.Control<QLineEdit>("Edit7"));
        f.Control<QAction>("HilfebeidemUmbenenneneinesMens1")->trigger();
        QCOMPARE(f.dialogs.Texts(Kind::Message),
                 QStringList{HelpText("Menü &umbenennen", "Menüpunkt ändern")});
    }

    // "&" before a letter makes it the access key of the menu and the item.
    // Opened from the keyboard, a menu that takes a new title drops down
    // all the same, its new title highlighted in the menu bar.
    void renamedMenuOpensFromTheKeyboard_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("key");
        QTest::newRow("Datei1") << "Datei1" << int(Qt::Key_D);
        QTest::newRow("Hilfe1") << "Hilfe1" << int(Qt::Key_H);
    }
    void renamedMenuOpensFromTheKeyboard() {
        QFETCH(QString, menu);
        QFETCH(int, key);
        WindowFixture f;
        TForm1& w = f.Start();
        QVERIFY(f.Show());
        auto* target = w.findChild<QMenu*>(menu);
        f.Control<QLineEdit>("Edit7")->setText(QStringLiteral("Mein &Menü"));
        f.Control<QPushButton>("Button10")->click();
        QTest::keyClick(w.windowHandle(), Qt::Key(key), Qt::AltModifier);
        QTRY_COMPARE(target->title(), QStringLiteral("Mein &Menü"));
        QTRY_VERIFY(target->isVisible());
        QTest::qWait(50);
        QVERIFY(target->isVisible());
        QCOMPARE(f.Control<QMenuBar>("MainMenu1")->activeAction(), target->menuAction());
        target->close();
    }

    void accessKeys() {
        WindowFixture f;
        TForm1& w = f.Start();
        QVERIFY(f.Show());
        ArmItemMode(f, QStringLiteral("&Quiz"));
        f.Control<QAction>("Neu1")->trigger();
        f.Control<QLineEdit>("Edit7")->setText(QStringLiteral("&Xtra"));
        f.Control<QPushButton>("Button10")->click();
        MainWindowSeams::Run(w, "Datei1Click");
        QCOMPARE(f.Control<QMenu>("Datei1")->title(), QStringLiteral("&Xtra"));

        QTest::keyClick(w.windowHandle(), Qt::Key_X, Qt::AltModifier);
        QTRY_VERIFY(f.Control<QMenu>("Datei1")->isVisible());
        QTest::keyClick(f.Control<QMenu>("Datei1"), Qt::Key_Q);
        // Neu1 did its work: the new-list view shows its save button.
        QTRY_VERIFY(f.Control<QPushButton>("Button4")->isVisible());
    }
};

PAUKOMAT_TEST_MAIN(MenuRenameTest)
#include "menu_rename_test.moc"
