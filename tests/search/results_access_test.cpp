// The search results as a screen reader finds them: a list of lines, read
// by their texts, with no header cells the box never shows.

#include <QAccessible>
#include <QTest>

#include "platform/text.h"
#include "search/results_box.h"
#include "test_main.h"

class ResultsAccessTest : public QObject {
    Q_OBJECT
  private slots:
    void linesAreAListWithoutHeaders() {
        const TextList first = {"Haus", "Maus", "Hund"};
        const TextList second = {"house", "mouse", "dog"};
        ResultsBox box;
        box.resize(300, 200);
        box.SetResults("Deutsch - Englisch", first, second, {0, 2});
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&box);
        QVERIFY(list != nullptr);
        QCOMPARE(list->role(), QAccessible::List);
        QVERIFY(list->tableInterface() == nullptr);
        const TextList lines = box.Lines();
        QCOMPARE(list->childCount(), static_cast<int>(lines.size()));
        for (int row = 0; row < list->childCount(); ++row) {
            QAccessibleInterface* line = list->child(row);
            QVERIFY(line != nullptr);
            QCOMPARE(line->role(), QAccessible::ListItem);
            QCOMPARE(line->text(QAccessible::Name),
                     ToQString(lines[static_cast<std::size_t>(row)]));
            QCOMPARE(list->indexOfChild(line), row);
            QCOMPARE(line->parent(), list);
            // Where the line stands on the screen finds it again.
            const QPoint centre = line->rect().center();
            QCOMPARE(list->childAt(centre.x(), centre.y()), line);
        }
        QVERIFY(list->child(list->childCount()) == nullptr);

        // Selection and the current line as the reader reports them.
        box.setFocus();
        QTRY_VERIFY(box.hasFocus());
        box.setCurrentIndex(box.model()->index(1, 0));
        QVERIFY(list->child(1)->state().selected);
        QVERIFY(list->child(1)->state().focused);
        QVERIFY(!list->child(0)->state().selected);
        QCOMPARE(list->focusChild(), list->child(1));

        // Fewer results later: lines beyond them are gone.
        QAccessibleInterface* third = list->child(2);
        box.SetResults("Deutsch - Englisch", first, second, {1});
        QCOMPARE(list->childCount(), 2);
        QVERIFY(!third->isValid());
        QCOMPARE(list->child(1)->text(QAccessible::Name), ToQString(box.Lines()[1]));
    }
};

PAUKOMAT_TEST_MAIN(ResultsAccessTest)
#include "results_access_test.moc"
