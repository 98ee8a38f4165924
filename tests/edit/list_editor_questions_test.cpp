// The editor window's questions before a file is written or changes are
// given up: on closing, on another program's change, on another program's
// file it cannot keep whole, and "Speichern unter..." onto itself; Enter
// keeps the file.

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "editor_fixture.h"
#include "platform/qt_dialogs.h"
#include "test_main.h"

class ListEditorQuestionsTest : public QObject {
    Q_OBJECT
  private slots:
    void closeQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        QTest::newRow("Ja saves and closes") << int(Answer::Yes) << true << true;
        QTest::newRow("Nein closes") << int(Answer::No) << true << false;
        QTest::newRow("Abbrechen keeps the window") << int(Answer::Cancel) << false << false;
    }

    void closeQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, written);
        EditorFixture f;
        f.editor->show();
        QVERIFY(f.SetCell(1, 0, "Maus"));
        f.dialogs.AnswerYesNoCancel(static_cast<Answer>(answer));
        QCOMPARE(f.editor->close(), closed);
        QCOMPARE(f.dialogs.Texts(Kind::YesNoCancel),
                 QStringList{"Änderungen an Lektion 1.pauko1 speichern?"});
        QCOMPARE(ReadBytes(f.path) != kList, written);
        QCOMPARE(FileExists(f.StorePath()), written);
        // Unchanged, the window closes without a question.
        if (!closed) {
            f.editor->Undo();
            QVERIFY(f.editor->close());
        }
    }

    // Closing the main window asks each editor with unsaved changes first.
    void mainWindowAsksTheEditors() {
        EditorFixture f;
        f.form->show();
        f.editor->show();
        QVERIFY(f.SetCell(1, 0, "Maus"));
        f.dialogs.AnswerYesNoCancel(Answer::Cancel);
        QVERIFY(!f.form->close());
        QVERIFY(f.dialogs.Texts(Kind::Confirm).isEmpty());
        QVERIFY(f.editor);
        f.dialogs.AnswerYesNoCancel(Answer::No);
        f.dialogs.AnswerConfirm(false);
        QVERIFY(!f.form->close());
        QCOMPARE(f.dialogs.Texts(Kind::Confirm), QStringList{"Möchtest du wirklich beenden?"});
    }

    // A file another program changed since it was opened is overwritten only
    // after a Ja.
    void changedOnDisk_data() {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }

    void changedOnDisk() {
        QFETCH(bool, overwrite);
        EditorFixture f;
        QVERIFY(f.SetCell(1, 0, "Maus"));
        const QByteArray other = QByteArray(kList).replace("Baum", "Ast");
        WriteBytes(f.path, other);
        f.dialogs.AnswerLoss(overwrite);
        QCOMPARE(f.editor->Save(), overwrite);
        QCOMPARE(f.dialogs.Texts(Kind::ConfirmLoss),
                 QStringList{"Die Datei " + f.path +
                             " wurde geändert, seit sie hier geöffnet wurde, wohl von einem "
                             "anderen Programm. Trotzdem mit diesem Stand überschreiben?"});
        QCOMPARE(ReadBytes(f.path) == other, !overwrite);
        QCOMPARE(f.editor->isWindowModified(), !overwrite);
    }

    // Another program's file that saving cannot keep whole is replaced only
    // after a Ja, asked once; a table kept whole is saved without a question.
    void otherProgramsFile() {
        EditorFixture f("Vokabeln.kvtml", kKvtml);
        QVERIFY(f.SetCell(0, 1, "home"));
        f.dialogs.AnswerLoss(false);
        QVERIFY(!f.editor->Save());
        QCOMPARE(ReadBytes(f.path), kKvtml);
        QVERIFY(!f.model().flags(f.model().index(0, 2)).testFlag(Qt::ItemIsEditable));
        f.dialogs.AnswerLoss(true);
        QVERIFY(f.editor->Save());
        QVERIFY(ReadBytes(f.path).contains("<text>home</text>"));
        QVERIFY(f.editor->Save());
        QCOMPARE(f.dialogs.Texts(Kind::ConfirmLoss).size(), 2);

        EditorFixture table("Vokabeln.csv", "Deutsch;Englisch\r\nHaus;house\r\n");
        QVERIFY(table.SetCell(0, 1, "home"));
        QVERIFY(table.editor->Save());
        QCOMPARE(ReadBytes(table.path), QByteArray("Deutsch;Englisch\r\nHaus;home\r\n"));
        QVERIFY(table.dialogs.Texts(Kind::ConfirmLoss).isEmpty());
    }

    // Enter on each question before a file is overwritten keeps the file:
    // the boxes as the program shows them, Enter pressed in them.
    void enterKeepsTheFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("changedMeanwhile");
        QTest::newRow("another program's file") << "Vokabeln.kvtml" << kKvtml << false;
        QTest::newRow("changed on disk") << "Lektion 1.pauko1" << kList << true;
    }

    void enterKeepsTheFile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, changedMeanwhile);
        TempDataFolder folder;
        const QString path = folder.path(name);
        WriteBytes(path, bytes);
        QtDialogs dialogs;
        ListEditor editor(dialogs, folder.dataFolder(), OpenListForEditing(path));
        QVERIFY(editor.Model().setData(editor.Model().index(0, 1), "home", Qt::EditRole));
        QByteArray onDisk = bytes;
        if (changedMeanwhile) {
            onDisk.replace("Baum", "Ast");
            WriteBytes(path, onDisk);
        }
        QStringList asked;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            asked << box->windowTitle();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QVERIFY(!editor.Save());
        QCOMPARE(asked, QStringList{"Bestätigung"});
        QCOMPARE(ReadBytes(path), onDisk);
        QVERIFY(editor.isWindowModified());
        QVERIFY(!FileExists(EditorFixture::StorePath(folder.dataFolder())));
    }

    // "Speichern unter..." onto the file being edited is the save of
    // Ctrl+S: no question for the program's own file, the questions of
    // Ctrl+S for another program's file or one changed meanwhile.
    void saveAsOntoItself_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("changedMeanwhile");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("yes");
        QTest::newRow("own file") << "Lektion 1.pauko1" << kList << false << false << false;
        QTest::newRow("changed on disk, Nein")
            << "Lektion 1.pauko1" << kList << true << true << false;
        QTest::newRow("changed on disk, Ja") << "Lektion 1.pauko1" << kList << true << true << true;
        QTest::newRow("another program's file, Nein")
            << "Vokabeln.kvtml" << kKvtml << false << true << false;
        QTest::newRow("another program's file, Ja")
            << "Vokabeln.kvtml" << kKvtml << false << true << true;
    }

    void saveAsOntoItself() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, changedMeanwhile);
        QFETCH(bool, asked);
        QFETCH(bool, yes);
        EditorFixture f(name, bytes);
        QVERIFY(f.SetCell(0, 1, "home"));
        QByteArray onDisk = bytes;
        if (changedMeanwhile) {
            onDisk.replace("Baum", "Ast");
            WriteBytes(f.path, onDisk);
        }
        // Chosen as the dialog gives it, once with a detour through the folder.
        f.dialogs.AnswerSave(QFileInfo(f.path).absolutePath() + "/./" + name, 0);
        if (asked) {
            f.dialogs.AnswerLoss(yes);
        }
        const bool written = !asked || yes;
        QCOMPARE(f.editor->SaveAs(), written);
        QCOMPARE(f.dialogs.Texts(Kind::ConfirmLoss).size(), asked ? 1 : 0);
        QVERIFY(f.dialogs.Texts(Kind::ConfirmReplace).isEmpty());
        QCOMPARE(ReadBytes(f.path) == onDisk, !written);
        QVERIFY(!written || ReadBytes(f.path).contains("home"));
        QCOMPARE(f.editor->isWindowModified(), !written);
        QCOMPARE(f.editor->File().path, f.path);
        QVERIFY(f.dialogs.AllAnswersUsed());
    }
};

PAUKOMAT_TEST_MAIN(ListEditorQuestionsTest)
#include "list_editor_questions_test.moc"
