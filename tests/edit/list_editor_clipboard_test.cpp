// Pairs through the clipboard in the editor window: pasted from a
// spreadsheet, copied, cut and pasted back, and undone.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>

#include "edit/list_view.h"
#include "editor_fixture.h"
#include "error_of.h"
#include "parley_sample.h"
#include "table_samples.h"
#include "test_main.h"

class ListEditorClipboardTest : public QObject {
    Q_OBJECT
  private slots:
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
    // A pair cut and pasted elsewhere keeps what another program's file
    // held beside its words: Anki's guid, note type, deck and tags; a
    // Parley entry's grade, comment, French and lessons. The file then
    // holds the same bytes in another order.
    void cutAndPastedKeepsTheRest_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("moved");  // what goes with the first pair
        QTest::newRow("Anki export")
            << "Notizen.txt" << kAnki
            << QByteArray(
                   "f>N9v6*xa#\tBasic\tFranz\xC3\xB6sisch\tle chat\tdie Katze\tTiere "
                   "Lektion1\n");
        QTest::newRow("Parley") << "Tiere.kvtml" << kParley
                                << QByteArray(
                                       "    <comment>bellt</comment>\n"
                                       "   </translation>\n"
                                       "   <translation id=\"1\">\n"
                                       "    <text>dog</text>\n"
                                       "    <grade>\n"
                                       "     <currentgrade>3</currentgrade>\n"
                                       "     <count>4</count>\n"
                                       "    </grade>\n"
                                       "   </translation>\n"
                                       "   <translation id=\"2\">\n"
                                       "    <text>chien</text>");
    }
    void cutAndPastedKeepsTheRest() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, moved);
        EditorFixture f(name, bytes);
        QVERIFY(f.editor);
        const Text first = f.editor->List().First(0);
        f.editor->View().selectionModel()->select(
            QItemSelection(f.model().index(0, 0), f.model().index(0, 1)),
            QItemSelectionModel::ClearAndSelect);
        f.editor->CutSelected();
        // Pasted at the end, from the empty last row.
        f.editor->View().setCurrentIndex(f.model().index(f.model().rowCount() - 1, 0));
        f.editor->Paste();
        QCOMPARE(f.editor->List().First(f.editor->List().size() - 1), first);
        QVERIFY(f.editor->Save());
        const QByteArray saved = ReadBytes(f.path);
        QVERIFY(saved != bytes);
        QByteArray sortedSaved = saved;
        QByteArray sortedBytes = bytes;
        std::sort(sortedSaved.begin(), sortedSaved.end());
        std::sort(sortedBytes.begin(), sortedBytes.end());
        QCOMPARE(sortedSaved, sortedBytes);
        QVERIFY(saved.contains(moved));
        const OpenedList again = OpenListForEditing(f.path);
        QCOMPARE(again.list.First(again.list.size() - 1), first);
        if (name.endsWith(".txt")) {
            QVERIFY(saved.endsWith(moved));
        }
    }
};

PAUKOMAT_TEST_MAIN(ListEditorClipboardTest)
#include "list_editor_clipboard_test.moc"
