// The editor window as a learner uses it: opened from "Extras", cells typed
// into, filtered, marked, the languages renamed.

#include <QApplication>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include "edit/list_view.h"
#include "editor_fixture.h"
#include "error_of.h"
#include "test_main.h"

class ListEditorWindowTest : public QObject {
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
};

PAUKOMAT_TEST_MAIN(ListEditorWindowTest)
#include "list_editor_window_test.moc"
#include "platform/text.h"
