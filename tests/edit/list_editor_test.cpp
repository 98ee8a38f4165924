// The editor window as a learner uses it: opened from "Extras", cells typed
// into, pairs pasted, filtered and deleted, saved with the merge into the
// store, and the questions on closing, on another program's change and on
// another program's file.

#include <sys/resource.h>

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "edit/edit_menu.h"
#include "edit/list_editor.h"
#include "edit/list_table_model.h"
#include "edit/list_view.h"
#include "error_of.h"
#include "file_size_limit.h"
#include "lists/total_store.h"
#include "platform/file_paths.h"
#include "platform/guard.h"
#include "platform/qt_dialogs.h"
#include "platform/text.h"
#include "test_main.h"
#include "window_fixture.h"

using Kind = ScriptedDialogs::Kind;
using Answer = Dialogs::Answer;

namespace {

const QByteArray kList =
    "14:05:33\r\nDeutsch\r\nEnglisch\r\nHaus\r\nMasu\r\nBaum\r\nhouse\r\nmouse\r\ntree\r\n"
    "3\r\n0\r\n3\r\n";

// Another program's file that saving does not keep whole: KVTML as the
// older KDE trainers wrote it.
const QByteArray kKvtml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml><e><o l=\"Deutsch\">Haus</o>"
    "<t l=\"Englisch\">house</t></e></kvtml>\n";

// A main window and one editor on a list file of its own.
struct EditorFixture : WindowFixture {
    QString path;
    QPointer<ListEditor> editor;

    explicit EditorFixture(const QString& name = "Lektion 1.pauko1",
                           const QByteArray& bytes = kList) {
        Start();
        path = folder.path(name);
        WriteBytes(path, bytes);
        dialogs.AnswerOpen(path);
        Control<QAction>("ListeBearbeiten1")->trigger();
        editor = form->findChild<ListEditor*>();
    }
    ListTableModel& model() { return editor->Model(); }
    QString Cell(int row, int column) {
        return model().data(model().index(row, column), Qt::DisplayRole).toString();
    }
    bool SetCell(int row, int column, const QString& text) {
        return model().setData(model().index(row, column), text, Qt::EditRole);
    }
    QString StorePath() { return StorePath(folder.dataFolder()); }
    static QString StorePath(const QString& dataFolder) {
        return ::StorePath(dataFolder, "Deutsch", "Englisch");
    }
};

}  // namespace

class ListEditorTest : public QObject {
    Q_OBJECT
  private slots:
    void opensFromTheExtrasMenu() {
        EditorFixture f;
        QVERIFY(f.editor);
        QCOMPARE(f.dialogs.Texts(Kind::OpenFile).size(), 1);
        QCOMPARE(f.Control<QAction>("ListeBearbeiten1")->shortcut(), QKeySequence("Ctrl+E"));
        QCOMPARE(f.model().rowCount(), 4);  // three pairs and the empty last row
        QCOMPARE(f.model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Deutsch");
        QCOMPARE(f.model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Englisch");
        QCOMPARE(f.Cell(1, 2), "0");
        QCOMPARE(f.editor->windowTitle(), "Lektion 1.pauko1[*] – Liste bearbeiten");
        QVERIFY(!f.editor->isWindowModified());
        // The main window's loaded words stay as they were.
        QVERIFY(f.State().FirstWords.empty());
        // The same file again brings its window forward; a second file opens
        // a second window.
        f.dialogs.AnswerOpen(f.path);
        f.Control<QAction>("ListeBearbeiten1")->trigger();
        QCOMPARE(f.form->findChildren<ListEditor*>().size(), 1);
        const QString other = f.folder.path("b.pauko1");
        WriteBytes(other, kList);
        f.dialogs.AnswerOpen(other);
        f.Control<QAction>("ListeBearbeiten1")->trigger();
        QCOMPARE(f.form->findChildren<ListEditor*>().size(), 2);
        f.dialogs.AnswerOpen(std::nullopt);
        f.Control<QAction>("ListeBearbeiten1")->trigger();
        QCOMPARE(f.form->findChildren<ListEditor*>().size(), 2);
        QVERIFY(f.dialogs.AllAnswersUsed());
    }

    // A title keeps "[*]" of a file name as typed.
    void fileNameWithMarkInTheTitle() {
        EditorFixture f("Liste [*].pauko1");
        QCOMPARE(f.editor->windowTitle(), "Liste [*][*].pauko1[*] – Liste bearbeiten");
    }

    // Fix a typo, add a pair in the last row, delete one: saved in the
    // file's own format, merged into the store; the store keeps the pair
    // taken out.
    void editAddDeleteSave() {
        EditorFixture f;
        QVERIFY(f.SetCell(1, 0, "Maus"));
        QVERIFY(f.editor->isWindowModified());
        QVERIFY(f.SetCell(3, 0, "Katze"));
        QVERIFY(f.SetCell(3, 1, "cat"));
        QCOMPARE(f.model().rowCount(), 5);
        f.editor->View().setCurrentIndex(f.model().index(2, 0));
        f.editor->DeleteSelected();
        QVERIFY(f.editor->Save());
        QVERIFY(!f.editor->isWindowModified());
        const TextList lines = ReadTextFile(f.path);
        QCOMPARE(TextList(lines.begin() + 1, lines.end()),
                 (TextList{"Deutsch", "Englisch", "Haus", "Maus", "Katze", "house", "mouse", "cat",
                           "3", "0", "3"}));
        QVERIFY(lines[0] != "14:05:33");
        const TextList store = ReadTextFile(f.StorePath());
        QCOMPARE(
            TextList(store.begin() + 1, store.begin() + 9),
            (TextList{"Deutsch", "Englisch", "Haus", "Maus", "Katze", "house", "mouse", "cat"}));
        // Saved again unchanged: the same file, and the store learns again.
        const QByteArray saved = ReadBytes(f.path);
        QVERIFY(f.editor->Save());
        QCOMPARE(ReadBytes(f.path), saved);
        QCOMPARE(ReadTextFile(f.StorePath()).size(), std::size_t{3 + 3 * 6});
        QVERIFY(f.State().FirstWords.empty());
    }

    void savedUnchangedIsTheSameFile() {
        EditorFixture f;
        QVERIFY(f.editor->Save());
        QCOMPARE(ReadBytes(f.path), kList);
    }

    // Typing starts editing; a character the list cannot hold is refused at
    // once with its reason; Enter takes the word and moves down.
    void typingIntoCells() {
        EditorFixture f;
        f.editor->show();
        QApplication::setActiveWindow(f.editor);
        QVERIFY(QTest::qWaitForWindowActive(f.editor));
        ListView& view = f.editor->View();
        view.setCurrentIndex(f.model().index(1, 0));
        QTest::keyClicks(&view, "M");
        auto* cell = view.viewport()->findChild<QLineEdit*>();
        QVERIFY(cell);
        QTest::keyClicks(cell, "a");
        QTest::sendKeyEvent(QTest::Click, cell, Qt::Key_unknown, QString(QChar(0x03A9)),
                            Qt::NoModifier);
        QTest::keyClicks(cell, "us");
        QCOMPARE(cell->text(), "Maus");
        QCOMPARE(f.editor->statusBar()->currentMessage(),
                 "Das Zeichen „Ω“ kann Paukomat nicht speichern (nur westeuropäische Schrift).");
        QTest::keyClick(cell, Qt::Key_Return);
        QTRY_COMPARE(f.Cell(1, 0), "Maus");
        QCOMPARE(view.currentIndex(), f.model().index(2, 0));
        // Counts: 0 to 999 only.
        view.setCurrentIndex(f.model().index(0, 2));
        QTest::keyClicks(&view, "1");
        cell = view.viewport()->findChild<QLineEdit*>();
        QVERIFY(cell);
        QTest::keyClicks(cell, "234");
        QCOMPARE(cell->text(), "123");
        QCOMPARE(f.editor->statusBar()->currentMessage(),
                 "Die Wiederholungszahl ist eine ganze Zahl von 0 bis 999.");
        QTest::keyClick(cell, Qt::Key_Escape);
        QCOMPARE(f.Cell(0, 2), "3");
        // Del deletes, Ctrl+Z brings back, through the window's keys.
        view.setCurrentIndex(f.model().index(0, 0));
        QTest::keyClick(&view, Qt::Key_Delete);
        QCOMPARE(f.Cell(0, 0), "Maus");
        QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.Cell(0, 0), "Haus");
        QTest::keyClick(&view, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.Cell(0, 0), "Maus");
    }

    // The filter matches as the word search does; the rows keep the numbers
    // they have in the file.
    void filterKeepsTheFileNumbers() {
        EditorFixture f;
        QTest::keyClicks(&f.editor->FilterBox(), "US");
        QCOMPARE(f.model().rowCount(), 3);
        QCOMPARE(f.Cell(0, 1), "house");
        QCOMPARE(f.Cell(1, 1), "mouse");
        QCOMPARE(f.model().headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), "2");
        QCOMPARE(f.editor->statusBar()->currentMessage(), "2 von 3 Paaren");
        // An edit in the filtered view reaches the right pair.
        QVERIFY(f.SetCell(1, 0, "Maus"));
        QCOMPARE(f.editor->List().First(1), Text("Maus"));
        f.editor->FilterBox().clear();
        QCOMPARE(f.model().rowCount(), 4);
    }

    // Typing on in the filter looks only among the pairs already found;
    // after every step the table shows what a fresh filter with that text
    // shows, also when a change came in between.
    void filterAsTyped_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("typing on") << QStringList{"a", "au", "aus", "haus"};
        QTest::newRow("typing back") << QStringList{"haus", "hau", "ha", ""};
        QTest::newRow("another text") << QStringList{"au", "m", "mo", "mou"};
        QTest::newRow("capitals") << QStringList{"H", "HA", "haUS"};
        QTest::newRow("a cell changed between")
            << QStringList{"au", "set 3 0 Kaus", "aus", "set 0 0 Hut", "aus "};
        QTest::newRow("a row added between") << QStringList{"ka", "add Kasse", "kas", "kass"};
        QTest::newRow("a row deleted between") << QStringList{"a", "del 0", "au", "aus"};
    }
    void filterAsTyped() {
        QFETCH(QStringList, steps);
        const auto make = [] {
            return EditedList("Deutsch", "Englisch", {"Haus", "Maus", "Baum", "Katze", "Haustür"},
                              {"house", "mouse", "tree", "cat", "front door"}, CountList());
        };
        EditedList list = make();
        ListTableModel model(list);
        for (const QString& step : steps) {
            const QStringList parts = step.split(' ');
            if (parts[0] == "set") {
                model.Follow(list.SetCell(parts[1].toULong(),
                                          static_cast<EditColumn>(parts[2].toInt()),
                                          FromQString(parts[3])));
                continue;
            }
            if (parts[0] == "add") {
                model.Follow(
                    list.InsertRows(list.size(), {EditedPair{FromQString(parts[1]), "x"}}));
                continue;
            }
            if (parts[0] == "del") {
                model.Follow(list.RemoveRows({parts[1].toULong()}));
                continue;
            }
            model.SetFilter(FromQString(step));
            EditedList same = list;
            ListTableModel fresh(same);
            fresh.SetFilter(FromQString(step));
            QCOMPARE(model.rowCount(), fresh.rowCount());
            for (int row = 0; row < fresh.rowCount(); ++row) {
                QCOMPARE(model.ListRow(row), fresh.ListRow(row));
            }
        }
    }

    // Rows from a spreadsheet go in before the current row, the header
    // naming the languages skipped; one undo takes them out again.
    void pasteAndUndo() {
        EditorFixture f;
        f.editor->View().setCurrentIndex(f.model().index(1, 0));
        f.editor->Paste("Deutsch\tEnglisch\nKatze\tcat\nHund\tdog\n");
        QCOMPARE(f.Cell(1, 0), "Katze");
        QCOMPARE(f.Cell(2, 1), "dog");
        QCOMPARE(f.Cell(3, 0), "Masu");
        QCOMPARE(f.model().rowCount(), 6);
        f.editor->Undo();
        QCOMPARE(f.model().rowCount(), 4);
        QCOMPARE(f.Cell(1, 0), "Masu");
        // A refused paste changes nothing and says why.
        QCOMPARE(ErrorOf([&] { f.editor->Paste(QString("Haus\thouse\nΩ\tomega")); }),
                 "Nichts wurde eingefügt. Das Zeichen „Ω“ kann Paukomat nicht speichern (nur "
                 "westeuropäische Schrift).");
        QCOMPARE(f.model().rowCount(), 4);
    }

    // Copied rows carry the languages as a header; pasted into the same
    // list they come in again without it.
    void copyAndPasteThroughTheClipboard() {
        EditorFixture f;
        ListView& view = f.editor->View();
        view.selectionModel()->select(QItemSelection(f.model().index(0, 1), f.model().index(1, 1)),
                                      QItemSelectionModel::ClearAndSelect);
        f.editor->CopySelected();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 "Deutsch\tEnglisch\nHaus\thouse\nMasu\tmouse\n");
        view.setCurrentIndex(f.model().index(3, 0));
        f.editor->Paste();
        QCOMPARE(f.model().rowCount(), 6);
        QCOMPARE(f.Cell(3, 0), "Haus");
        QCOMPARE(f.Cell(4, 1), "mouse");
        QCOMPARE(f.model().data(f.model().index(4, 0), Qt::ToolTipRole).toString(),
                 "Dieses Paar steht mehrmals in der Liste.");
    }

    // Ctrl+X copies the selected rows, scattered or not, and takes them out
    // in one step: one undo brings them all back in their places.
    void cutIsCopyThenDeleteInOneStep() {
        EditorFixture f;
        ListView& view = f.editor->View();
        QItemSelection rows(f.model().index(0, 0), f.model().index(0, 2));
        rows.select(f.model().index(2, 1), f.model().index(2, 1));
        view.selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
        QAction* cut = nullptr;
        for (QAction* action : f.editor->findChildren<QAction*>()) {
            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_X)) {
                cut = action;
            }
        }
        QVERIFY(cut != nullptr);
        cut->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 "Deutsch\tEnglisch\nHaus\thouse\nBaum\ttree\n");
        QCOMPARE(f.model().rowCount(), 2);
        QCOMPARE(f.Cell(0, 0), "Masu");
        QVERIFY(f.editor->isWindowModified());
        f.editor->Undo();
        QCOMPARE(f.model().rowCount(), 4);
        QCOMPARE(f.Cell(0, 0), "Haus");
        QCOMPARE(f.Cell(1, 0), "Masu");
        QCOMPARE(f.Cell(2, 2), "3");
        QVERIFY(!f.editor->isWindowModified());
        // Nothing selected beyond the empty last row: nothing is cut.
        QGuiApplication::clipboard()->setText("unberührt");
        view.selectionModel()->clear();
        view.setCurrentIndex(f.model().index(3, 0));
        f.editor->CutSelected();
        QCOMPARE(QGuiApplication::clipboard()->text(), "unberührt");
        QCOMPARE(f.model().rowCount(), 4);
    }

    // The language names are the column headers, renamed like a cell.
    void renameLanguage() {
        EditorFixture f;
        f.editor->RenameLanguage(1, "Englisch (GB)");
        QCOMPARE(f.model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 "Englisch (GB)");
        QVERIFY(f.editor->isWindowModified());
        QCOMPARE(ErrorOf([&] { f.editor->RenameLanguage(0, QString(QChar(0x0416))); }),
                 "Das Zeichen „Ж“ kann Paukomat nicht speichern (nur westeuropäische Schrift).");
        f.editor->Undo();
        QCOMPARE(f.model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Englisch");
        QVERIFY(!f.editor->isWindowModified());
    }

    // Duplicates and pairs with an empty side are marked, with the reason.
    void marks() {
        EditorFixture f;
        QVERIFY(f.SetCell(2, 1, ""));
        QVERIFY(f.SetCell(3, 0, "HAUS"));
        QVERIFY(f.SetCell(3, 1, "house"));
        const auto tip = [&](int row) {
            return f.model().data(f.model().index(row, 0), Qt::ToolTipRole).toString();
        };
        QCOMPARE(tip(0), "Dieses Paar steht mehrmals in der Liste.");
        QCOMPARE(tip(3), "Dieses Paar steht mehrmals in der Liste.");
        QCOMPARE(tip(1), QString());
        QCOMPARE(tip(2), "Das Wort der zweiten Sprache fehlt.");
    }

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

    // A list whose languages have no names, or names no store file can
    // carry, is saved without a row of empty names and without a store file
    // made from them; the save is told as done, the store's part apart.
    void savedWithoutAStoreOfItsNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("message");
        QTest::newRow("table without a language row")
            << "quizlet.txt" << QByteArray("Haus\thouse\nBaum\ttree\n")
            << QByteArray("Haus\thome\nBaum\ttree\n") << QString();
        QTest::newRow("list without names")
            << "leer.pauko1" << QByteArray("12:00:00\r\n\r\n\r\nHaus\r\nhouse\r\n3\r\n")
            << QByteArray("\r\n\r\nHaus\r\nhome\r\n3\r\n") << QString();
        QTest::newRow("a name no file can carry")
            << "frage.pauko1"
            << QByteArray("12:00:00\r\nDeutsch\r\nEnglisch?\r\nHaus\r\nhouse\r\n3\r\n")
            << QByteArray("\r\nDeutsch\r\nEnglisch?\r\nHaus\r\nhome\r\n3\r\n")
            << QString(
                   "Die Liste wurde in %1 gespeichert, aber nicht in den Gesamtwortschatz "
                   "übernommen: ");
    }
    void savedWithoutAStoreOfItsNames() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        QFETCH(QString, message);
        EditorFixture f(name, bytes);
        QVERIFY(f.SetCell(0, 1, "home"));
        bool written = false;
        RunGuarded(f.dialogs, [&] { written = f.editor->Save(); });
        QVERIFY(written);
        QVERIFY(f.dialogs.Texts(Kind::ErrorReport).isEmpty());
        QVERIFY(ReadBytes(f.path).endsWith(saved));
        QVERIFY(!f.editor->isWindowModified());
        const QStringList messages = f.dialogs.Texts(Kind::Message);
        if (message.isEmpty()) {
            QVERIFY(messages.isEmpty());
        } else {
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].startsWith(message.arg(f.path)), qPrintable(messages[0]));
        }
        const QDir store(StoreFolder(f.folder.dataFolder()));
        QVERIFY(!store.exists() ||
                store.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
    }

    // "Speichern unter..." asks before replacing another file; the window
    // then edits the new file.
    void saveAs() {
        EditorFixture f;
        const QString target = f.folder.path("neu.kvtml");
        WriteBytes(target, "<kvtml/>");
        f.dialogs.AnswerSave(f.folder.path("neu.kvtml"), 0);
        f.dialogs.AnswerReplace(true);
        QVERIFY(f.editor->SaveAs());
        QCOMPARE(f.dialogs.Texts(Kind::ConfirmReplace), QStringList{ReplaceQuestion(target)});
        QVERIFY(ReadBytes(target).contains("<text>Masu</text>"));
        QCOMPARE(f.editor->File().path, target);
        QCOMPARE(ReadBytes(f.path), kList);
    }

    // A spreadsheet is never written: saving offers a copy in the program's
    // format beside it, which the window edits from then on.
    void spreadsheetSavedAsACopy_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("copyThere");
        for (const QString fixture : {"tabelle_mit_kopf.ods", "tabelle_mit_kopf.xlsx"}) {
            const QByteArray name = fixture.toUtf8();
            QTest::newRow(name + ", Ja") << fixture << true << false;
            QTest::newRow(name + ", Nein") << fixture << false << false;
            QTest::newRow(name + ", a copy there already") << fixture << true << true;
        }
    }
    void spreadsheetSavedAsACopy() {
        QFETCH(QString, fixture);
        QFETCH(bool, yes);
        QFETCH(bool, copyThere);
        const QByteArray sheet = ReadBytes(QStringLiteral(PAUKOMAT_FIXTURES "/") + fixture);
        EditorFixture f(fixture, sheet);
        QVERIFY(f.editor);
        const QString copy = f.folder.path("tabelle_mit_kopf.pauko1");
        if (copyThere) {
            WriteBytes(copy, kList);
        }
        QVERIFY(f.SetCell(0, 1, "home"));
        f.dialogs.AnswerConfirm(yes);
        if (yes && copyThere) {
            f.dialogs.AnswerReplace(false);
        }
        QCOMPARE(f.editor->Save(), yes && !copyThere);
        QCOMPARE(f.dialogs.Texts(Kind::Confirm),
                 QStringList{"Paukomat schreibt keine Tabellendokumente: " + f.path +
                             " bleibt, wie es ist. Die Liste stattdessen als Vokabeldatei "
                             "daneben speichern, als " +
                             copy + "?"});
        QCOMPARE(ReadBytes(f.path), sheet);
        QVERIFY(f.dialogs.AllAnswersUsed());
        if (copyThere) {
            QCOMPARE(ReadBytes(copy), kList);
        } else if (yes) {
            QCOMPARE(f.editor->File().path, copy);
            const TextList lines = ReadTextFile(copy);
            QVERIFY(lines.size() > 4);
            const std::size_t pairs = (lines.size() - 3) / 3;
            QCOMPARE(lines[3 + pairs], Text("home"));  // the first second-language word
        } else {
            QVERIFY(!FileExists(copy));
        }
    }

    // A full disk: the old file stays, the error says so, the changes stay
    // unsaved.
    void fullDisk() {
        EditorFixture f;
        f.editor->Paste(QString("Straßenbahnhaltestelle\ttram stop\n").repeated(50));
        bool saved = true;
        {
            const FileSizeLimit limit(200);
            RunGuarded(f.dialogs, [&] { saved = f.editor->Save(); });
        }
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport),
                 QStringList{"Datei \"" + f.path +
                             "\" kann nicht erstellt werden. Die Datei ist für das Dateisystem "
                             "zu groß."});
        QCOMPARE(ReadBytes(f.path), kList);
        QVERIFY(f.editor->isWindowModified());
    }
};

PAUKOMAT_TEST_MAIN(ListEditorTest)
#include "list_editor_test.moc"
