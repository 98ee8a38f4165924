/*
 * Tests for DrawSheet: each test builds a Sheet from SmallSheet, sets its options, draws it into a
 * RecordingCanvas and checks where the recorded rectangles, lines and texts land. TopOf and
 * Described turn the canvas's recorded items into numbers and strings that QCOMPARE can check. The
 * expected coordinates follow from SmallSheet's fixed sizes and the canvas's fixed width per
 * character. WordLine, which DrawSheet uses for each word, is also checked on its own.
 */
#include <QTest>

#include "platform/text.h"
#include "recording_canvas.h"
#include "test_main.h"
#include "testsheet/sheet.h"
#include "text_fixtures.h"

namespace {

// Full texts, blanks included, because TopOf finds a text only by exact match.
const Text kGuardianLine = "Unterschrift des Erziehungsberechtigten: ___________________";
const Text kTeacherLine = "Unterschrift des Lehrers: ___________________";
const Text kAverageLine = "Der Durchschnitt ist: ___";

// An image of 500 x 700 in a window 506 wide, with `wordCount` words.
Sheet SmallSheet(int wordCount) {
    // Every field is fixed so the coordinates below can be exact. The six lowerBounds match the
    // six grades, and gradeTable overwrites them by index 0 to 5.
    Sheet s;
    s.width = 500;
    s.height = 700;
    s.outerWidth = 506;
    s.firstLanguage = "Englisch";
    s.secondLanguage = "Deutsch";
    s.heading = "Lektion 3";
    s.time = "12:34:56";
    for (int i = 0; i < wordCount; ++i) {
        s.words.push_back("w" + std::to_string(i));
    }
    s.totalPoints = 20;
    s.lowerBounds = {"19,2", "17,6", "15", "12,2", "7", "0"};
    s.topBound = "20";
    return s;
}

// One string per recorded item, in drawing order. A failing QCOMPARE then shows the whole sheet,
// and indexOf gives drawing order. Rectangles and lines give both corners; texts give only their
// top-left point.
QStringList Described(const RecordingCanvas& canvas) {
    QStringList out;
    for (const DrawnItem& item : canvas.items) {
        switch (item.kind) {
            case DrawnItem::Rectangle:
                out << QStringLiteral("rect %1,%2-%3,%4")
                           .arg(item.x1)
                           .arg(item.y1)
                           .arg(item.x2)
                           .arg(item.y2);
                break;
            case DrawnItem::Line:
                out << QStringLiteral("line %1,%2-%3,%4")
                           .arg(item.x1)
                           .arg(item.y1)
                           .arg(item.x2)
                           .arg(item.y2);
                break;
            case DrawnItem::Text:
                out << QStringLiteral("text %1,%2 %3")
                           .arg(item.x1)
                           .arg(item.y1)
                           .arg(ToQString(item.text));
                break;
        }
    }
    return out;
}

// Returns -1 when FindText finds nothing, and bottomLines uses that value to mean a line was not
// drawn.
int TopOf(const RecordingCanvas& canvas, const Text& text) {
    const DrawnItem* item = canvas.FindText(text);
    return item != nullptr ? item->y1 : -1;
}

}  // namespace

class SheetTest : public QObject {
    Q_OBJECT
  private slots:
    // Checks the complete item list, so any extra, missing or reordered item fails, not just a
    // moved one.
    void sheetWithoutWordsOrOptions() {
        RecordingCanvas canvas;
        DrawSheet(canvas, SmallSheet(0));
        const QStringList expected = {
            "rect 0,0-500,700",
            "text 17,17 Englisch - Deutsch",
            "text 223,17 Lektion 3",  // centred: 250 - 54 / 2
            "text 435,17 12:34:56",   // ends 17 from the right: 500 - 17 - 48
            "line 17,31-483,31",
            "text 17,56 Bitte übersetze die folgenden Vokabeln von Englisch nach Deutsch:",
            "text 474,79 /20",      // centred on x 483
            "rect 406,97-489,199",  // placed from the window's outer width 506
            "text 410,99 Note:",
        };
        QCOMPARE(Described(canvas), expected);
    }

    // Ten words with every option on, to check how each section's top follows from the one before.
    void tenWordsWithEveryOption() {
        Sheet sheet = SmallSheet(10);
        sheet.gradeTable = sheet.averageLine = sheet.teacherSignature = sheet.guardianSignature =
            true;
        RecordingCanvas canvas;
        DrawSheet(canvas, sheet);
        for (int i = 0; i < 10; ++i) {
            // Word lines start at 77 and are 14 apart: w3 at 119, w9 at 203, and "/20" follows 16
            // further down at 219.
            QCOMPARE(TopOf(canvas, WordLine("w" + std::to_string(i))), 77 + 14 * i);
        }
        QCOMPARE(TopOf(canvas, "/20"), 219);
        QVERIFY(Described(canvas).contains("rect 406,237-489,339"));
        QCOMPARE(TopOf(canvas, "Note:"), 239);
        QCOMPARE(TopOf(canvas, "Hier kannst du ablesen, mit welcher Punktzahl,"), 239);
        QCOMPARE(TopOf(canvas, "du welche Note erreichst:"), 253);
        // Frame around the numbers and the row: 22 characters of the row,
        // two lines of 13.
        QVERIFY(Described(canvas).contains("rect 14,271-152,304"));
        for (const char* number : {"1", "2", "3", "4", "5", "6"}) {
            QCOMPARE(TopOf(canvas, number), 273);
        }
        QCOMPARE(TopOf(canvas, "19,2 17,6 15 12,2 7 0 "), 287);
        QCOMPARE(TopOf(canvas, kAverageLine), 309);
        QCOMPARE(TopOf(canvas, kTeacherLine), 331);
        QCOMPARE(TopOf(canvas, kGuardianLine), 353);
        // The frame comes before what stands inside it.
        const QStringList items = Described(canvas);
        // Compares positions in Described's list, which keeps drawing order, so a frame drawn
        // after its text would fail here.
        QVERIFY(items.indexOf("rect 14,271-152,304") <
                items.indexOf("text 17,287 19,2 17,6 15 12,2 7 0 "));
    }

    void bottomLines_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("table");
        QTest::addColumn<bool>("average");
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<bool>("guardian");
        QTest::addColumn<QList<int>>("tops");  // average, teacher, guardian; -1 when absent
        // With ten words, the average line is at 309 when the grade table is drawn and at 261
        // without it. When only the guardian line is present, it moves up to 261, the first free
        // slot.
        QTest::newRow("no table, all three")
            << 10 << false << true << true << true << QList<int>{261, 283, 305};
        QTest::newRow("guardian only")
            << 10 << false << false << false << true << QList<int>{-1, -1, 261};
        QTest::newRow("table, teacher and guardian")
            << 0 << true << false << true << true << QList<int>{-1, 169, 191};
        QTest::newRow("table, average only")
            << 3 << true << true << false << false << QList<int>{211, -1, -1};
        QTest::newRow("none") << 5 << true << false << false << false << QList<int>{-1, -1, -1};
    }
    void bottomLines() {
        QFETCH(int, words);
        QFETCH(bool, table);
        QFETCH(bool, average);
        QFETCH(bool, teacher);
        QFETCH(bool, guardian);
        QFETCH(QList<int>, tops);
        Sheet sheet = SmallSheet(words);
        sheet.gradeTable = table;
        sheet.averageLine = average;
        sheet.teacherSignature = teacher;
        sheet.guardianSignature = guardian;
        RecordingCanvas canvas;
        DrawSheet(canvas, sheet);
        QCOMPARE((QList<int>{TopOf(canvas, kAverageLine), TopOf(canvas, kTeacherLine),
                             TopOf(canvas, kGuardianLine)}),
                 tops);
        // The second line of the table's caption stands in for the whole table: it is present
        // exactly when gradeTable is set.
        QCOMPARE(canvas.FindText("du welche Note erreichst:") != nullptr, table);
    }

    void gradeTable_data() {
        QTest::addColumn<QStringList>("bounds");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("row");
        // Widths of 6 per character: "6" stands one blank (6) left of where
        // the rule of "2" to "5" would put it (140).
        QTest::newRow("automatic for 20")
            << QStringList{"19,2", "17,6", "15", "12,2", "7", "0"}
            << QList<int>{29, 59, 83, 107, 128, 134} << "19,2 17,6 15 12,2 7 0 ";
        // Six empty bounds make the row six blanks: the numbers sit 6 apart from 17, and "6"
        // shares x 41 with "5".
        QTest::newRow("empty boxes") << QStringList{"", "", "", "", "", ""}
                                     << QList<int>{17, 23, 29, 35, 41, 41} << "      ";
        QTest::newRow("wide last") << QStringList{"1", "1", "1", "1", "1", "1000"}
                                   << QList<int>{20, 32, 44, 56, 68, 83} << "1 1 1 1 1 1000 ";
    }
    void gradeTable() {
        QFETCH(QStringList, bounds);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, row);
        Sheet sheet = SmallSheet(0);
        sheet.gradeTable = true;
        for (int g = 0; g < 6; ++g) {
            sheet.lowerBounds[static_cast<std::size_t>(g)] = FromQString(bounds[g]);
        }
        RecordingCanvas canvas;
        DrawSheet(canvas, sheet);
        QList<int> lefts;
        for (const char* number : {"1", "2", "3", "4", "5", "6"}) {
            const DrawnItem* item = canvas.FindText(number);
            QVERIFY(item != nullptr);
            // With no words, everything shifts up to start at 77: the numbers at 133 and the row
            // of bounds at 147.
            QCOMPARE(item->y1, 77 + 56);
            lefts << item->x1;
        }
        QCOMPARE(lefts, numbers);
        const DrawnItem* drawnRow = canvas.FindText(FromQString(row));
        QVERIFY(drawnRow != nullptr);
        QCOMPARE(drawnRow->x1, 17);
        QCOMPARE(drawnRow->y1, 77 + 70);
        // The frame's right edge grows with the row: for "19,2 17,6 15 12,2 7 0 ", 22 characters
        // times 6 plus 20 gives 152, the same edge as in tenWordsWithEveryOption.
        const int rightEdge = RecordingCanvas::kCharWidth * int(row.size()) + 20;
        QVERIFY(Described(canvas).contains(QStringLiteral("rect 14,131-%1,164").arg(rightEdge)));
    }

    // WordLine gives the word, " - ", then one underscore for each character, counted as
    // characters rather than bytes, so "Bär" gets three.
    void wordLine_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("line");
        QTest::newRow("four letters") << "Haus"
                                      << "Haus - ____";
        QTest::newRow("umlaut is one character") << "Bär"
                                                 << "Bär - ___";
        QTest::newRow("blank counts") << "zu Hause"
                                      << "zu Hause - ________";
        // An empty word still gets the separator, but no underscores.
        QTest::newRow("empty") << ""
                               << " - ";
    }
    void wordLine() {
        QFETCH(QString, word);
        QFETCH(QString, line);
        QCOMPARE(ToQString(WordLine(FromQString(word))), line);
    }
};

PAUKOMAT_TEST_MAIN(SheetTest)
#include "sheet_test.moc"
