/*
 * Tests the main window as WindowFixture builds it: its start state, where its controls sit, where
 * the data folder goes, every way of closing, settings writes, line breaks in text boxes and the
 * context menu. Each slot makes its own fixture and takes the form from Start(), and calls Show()
 * only where real showing or input matters. Dialogs are scripted: AnswerConfirm sets the answer
 * before the action that asks, and Texts(Kind) reads back what was shown. MainWindowSeams runs
 * handlers by name and exposes CloseQuery and the outer size, so tests can reach them without
 * clicks.
 */
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTest>

#include "app/data_folder.h"
#include "main_window_seams.h"
#include "test_main.h"
#include "window_fixture.h"

using Kind = ScriptedDialogs::Kind;

namespace {

// Compared exactly, so every close route must ask with this one text.
const QString kCloseQuestion = QStringLiteral("Möchtest du wirklich beenden?");

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void startState() {
        WindowFixture f;
        TForm1& w = f.Start();
        QCOMPARE(w.windowTitle(), QStringLiteral("Paukomat"));
        QCOMPARE(f.State().DataFolder, f.folder.dataFolder());
        QVERIFY(QDir(f.folder.dataFolder()).exists());
        QVERIFY(!QFile::exists(f.settingsPath()));  // nothing written at start
        QCOMPARE(f.State().TypoAllowance, 1);
        QVERIFY(!f.State().CanAddPair);
        QVERIFY(!f.Control<QPushButton>("Button3")->isEnabled());
        QVERIFY(f.Control<QCheckBox>("CheckBox1")->isChecked());
        QVERIFY(!f.Control<QCheckBox>("CheckBox2")->isChecked());
        QVERIFY(!f.Control<QLabel>("Label5")->isEnabled());
        QVERIFY(!f.Control<QSlider>("TrackBar1")->isEnabled());
        QCOMPARE(f.Control<QSlider>("TrackBar1")->value(), 5);
        // 209 is the closed settings area; the panels tests count heights up to 212 as closed.
        QCOMPARE(MainWindowSeams::OuterHeight(w), 209);
        QCOMPARE(w.pos(), QPoint(189, 115));
        QCOMPARE(f.Control<QLineEdit>("Edit3")->palette().color(QPalette::Text),
                 QColor(128, 128, 128));
        QVERIFY(f.Control<QRadioButton>("RadioGroup1Item2")->isChecked());
        QVERIFY(!f.Control<QAction>("Speichern1")->isEnabled());
        QVERIFY(!Control<QTimer>(w, "Timer1")->isActive());
        QVERIFY(f.dialogs.shown().empty());
    }

    // Each row gives a control's geometry within its parent and whether it shows at start; hidden
    // controls still have fixed places, so they appear in place when their panel opens.
    void controlsStandAtTheirPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<bool>("visible");
        QTest::newRow("Button1") << "Button1" << QRect(8, 8, 129, 25) << true;
        QTest::newRow("Button4") << "Button4" << QRect(8, 40, 129, 25) << false;
        QTest::newRow("Button6") << "Button6" << QRect(232, 48, 145, 41) << false;
        QTest::newRow("ComboBox2") << "ComboBox2" << QRect(304, 8, 153, 21) << false;
        QTest::newRow("Edit3") << "Edit3" << QRect(320, 128, 145, 21) << true;
        QTest::newRow("UpDown1") << "UpDown1" << QRect(105, 248, 16, 21) << true;
        QTest::newRow("RadioGroup1") << "RadioGroup1" << QRect(280, 160, 185, 105) << true;
        QTest::newRow("Button8") << "Button8" << QRect(8, 272, 457, 17) << true;
        QTest::newRow("RichEdit1") << "RichEdit1" << QRect(144, 8, 321, 113) << false;
        QTest::newRow("Button15") << "Button15" << QRect(264, 96, 105, 17) << false;
    }
    void controlsStandAtTheirPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(bool, visible);
        WindowFixture f;
        f.Start();
        auto* widget = f.form->findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->geometry(), place);
        // The form is started but not shown, so plain isVisible() would be false for every
        // control; visibility is taken relative to the central widget instead.
        QCOMPARE(widget->isVisibleTo(f.form->centralWidget()), visible);
    }

    // DataFolderPath prefers USERPROFILE and otherwise uses HOME, appending "/Paukomat/"; the
    // variable is restored afterwards so later tests see the original environment.
    void dataFolderFallsBackToHome() {
        const QByteArray profile = qgetenv("USERPROFILE");
        // qgetenv gives an empty value both when the variable is unset and when it is empty, so
        // whether it was set is recorded separately to restore it exactly.
        const bool hadProfile = qEnvironmentVariableIsSet("USERPROFILE");
        qunsetenv("USERPROFILE");
        const QString home = qEnvironmentVariable("HOME");
        QCOMPARE(DataFolderPath(), home + "/Paukomat/");
        qputenv("USERPROFILE", "/x/y");
        QCOMPARE(DataFolderPath(), QStringLiteral("/x/y/Paukomat/"));
        if (hadProfile) {
            qputenv("USERPROFILE", profile);
        } else {
            qunsetenv("USERPROFILE");
        }
    }

    // Every way of closing asks the same question; No keeps the window and
    // still writes the settings.
    void closeRoutes_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("yes");
        // Four routes times two answers give eight rows, named like "Button5 yes".
        for (const char* route : {"Button5", "Beenden1", "Beenden2", "window"}) {
            QTest::addRow("%s yes", route) << route << true;
            QTest::addRow("%s no", route) << route << false;
        }
    }
    void closeRoutes() {
        QFETCH(QString, route);
        QFETCH(bool, yes);
        WindowFixture f;
        TForm1& w = f.Start();
        QVERIFY(f.Show());
        // The answer must be scripted before the route raises the confirm dialog.
        f.dialogs.AnswerConfirm(yes);
        if (route == "Button5") {
            f.Control<QPushButton>("Button5")->click();
        } else if (route == "Beenden1") {
            f.Control<QAction>("Beenden1")->trigger();
        } else if (route == "Beenden2") {
            Control<QAction>(w, "Beenden2")->trigger();
        } else {
            w.close();
        }
        QCOMPARE(f.dialogs.Texts(Kind::Confirm), QStringList{kCloseQuestion});
        // Yes closes the window; No leaves it visible.
        QCOMPARE(w.isVisible(), !yes);
        // The settings file has its full 46 lines whichever answer was given.
        QCOMPARE(f.settingsLines().size(), std::size_t(46));
    }

    // After a reset (SettingsDeleted set), closing with No returns false and no settings file
    // appears.
    void noWriteAfterReset() {
        WindowFixture f;
        f.Start();
        f.Arrange().SettingsDeleted = true;
        f.dialogs.AnswerConfirm(false);
        QVERIFY(!MainWindowSeams::CloseQuery(*f.form));
        QVERIFY(!QFile::exists(f.settingsPath()));
    }

    // Removing the data folder after start is not fatal: CloseQuery creates it again and writes
    // the full 46-line file.
    void vanishedDataFolderIsCreatedAgain() {
        WindowFixture f;
        f.Start();
        QVERIFY(QDir(f.folder.dataFolder()).removeRecursively());
        f.dialogs.AnswerConfirm(true);
        QVERIFY(MainWindowSeams::CloseQuery(*f.form));
        QCOMPARE(f.settingsLines().size(), std::size_t(46));
    }

    // A failed write is reported with the program's own text; the answer
    // still decides.
    void failedWriteOnClose_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void failedWriteOnClose() {
        QFETCH(bool, yes);
        WindowFixture f;
        f.Start();
        // The data folder is a file now, so nothing can be written into it.
        QVERIFY(QDir(f.folder.dataFolder()).removeRecursively());
        // A plain file named Paukomat where the folder should be stops the folder from being
        // created, so the write fails.
        WriteBytes(f.folder.path("Paukomat"), "x");
        f.dialogs.AnswerConfirm(yes);
        // CloseQuery still returns the user's answer after the failed write, and exactly one
        // message is shown.
        QCOMPARE(MainWindowSeams::CloseQuery(*f.form), yes);
        const QStringList messages = f.dialogs.Texts(Kind::Message);
        QCOMPARE(messages.size(), 1);
        // Only the start and end of the message are checked, spelled as the program shows them,
        // double space included.
        QVERIFY(messages[0].startsWith("Wenn du  diese Nachricht liest"));
        QVERIFY(messages[0].endsWith("bestelle einen Cheseburger."));
    }

    // A pasted word with a line break once shifted every later pair of the
    // store by one; every box of the window keeps line breaks out.
    void everyBoxKeepsLineBreaksOut() {
        WindowFixture f;
        TForm1& w = f.Start();
        // Every QLineEdit under the form is checked, so a new box without the filter makes this
        // fail.
        const QList<QLineEdit*> edits = w.findChildren<QLineEdit*>();
        QVERIFY(edits.size() >= 9);
        for (QLineEdit* edit : edits) {
            // The handlers (the search's store question) are not the point.
            const QSignalBlocker quiet(edit);
            edit->setText(QString());
            // A newline is turned into a space rather than kept.
            edit->insert("dog\n");
            QCOMPARE(edit->text(), QString("dog "));
            // The explicit length 3 keeps the embedded NUL; the whole insertion is dropped and the
            // text stays "dog ".
            edit->insert(QString::fromUtf8("a\0b", 3));
            QCOMPARE(edit->text(), QString("dog "));
        }
    }

    // PopupMenu1 holds three actions; Neu2 leads to the same result as the main menu's new list:
    // ComboBox1 shows and Speichern1 becomes enabled.
    void contextMenuLeadsToMainMenu() {
        WindowFixture f;
        TForm1& w = f.Start();
        QCOMPARE(Control<QMenu>(w, "PopupMenu1")->actions().size(), 3);
        Control<QAction>(w, "Neu2")->trigger();
        QVERIFY(f.Control<QComboBox>("ComboBox1")->isVisibleTo(&w));
        QVERIFY(f.Control<QAction>("Speichern1")->isEnabled());
    }
};

PAUKOMAT_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
