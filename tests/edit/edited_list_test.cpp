// The edited list: every change, its undoing and redoing, the marks and the
// German order of a sort.

#include <QCollator>
#include <QTest>
#include <algorithm>

#include "edit/edited_list.h"
#include "edit/german_order.h"
#include "edit/list_sort.h"
#include "platform/text.h"
#include "test_main.h"

namespace {

// "Haus|house|3" per pair; the count may be left out ("3").
EditedList Make(const QStringList& pairs) {
    // Builds three parallel columns row by row; cells.value gives an empty string for a cell that
    // is not there, so "Haus" alone opens with an empty second word.
    TextList first;
    TextList second;
    CountList counts;
    for (const QString& pair : pairs) {
        const QStringList cells = pair.split('|');
        first.push_back(FromQString(cells.value(0)));
        second.push_back(FromQString(cells.value(1)));
        // The count falls back to "3" only when the third cell is absent. "e|f|" splits into three
        // cells, the last one empty, so its count stays empty, as the row about counts that are no
        // plain number needs.
        counts.Append(FromQString(cells.size() > 2 ? cells[2] : QStringLiteral("3")));
    }
    // The languages are always Deutsch and Englisch here. The "same language" step relies on the
    // first, and languagesAreChangesToo undoes back to the second.
    return EditedList("Deutsch", "Englisch", first, second, counts);
}

// Every row comes out as FIRST|SECOND|COUNT with the count always written, so expected lists name
// the counts Make filled in: "b|2" comes back as "b|2|3".
QStringList Pairs(const EditedList& list) {
    QStringList pairs;
    for (std::size_t row = 0; row < list.size(); ++row) {
        pairs << ToQString(list.First(row)) + '|' + ToQString(list.Second(row)) + '|' +
                     ToQString(list.CountText(row));
    }
    return pairs;
}

// Indices keep the order they are written in, so "remove 2,0" hands RemoveRows row 2 before row 0.
std::vector<std::size_t> Rows(const QString& text) {
    std::vector<std::size_t> rows;
    for (const QString& row : text.split(',')) {
        rows.push_back(row.toULongLong());
    }
    return rows;
}

// One step of a script: "set ROW COLUMN TEXT", "insert AT a|b|c;d|e",
// "remove 0,2", "move FIRST LAST DELTA", "sort COLUMN", "language SIDE NAME".
bool Step(EditedList& list, const QString& step) {
    // Words after the fixed positions are joined again with blanks, so a cell or a language name
    // may hold spaces, as in "language 1 Englisch (GB)".
    const QStringList words = step.split(' ');
    const QString& what = words[0];
    // Each branch yields whether the call's result has a value; the tests read a result without
    // one as a change that was not made.
    if (what == "set") {
        return list
            .SetCell(words[1].toULongLong(), static_cast<EditColumn>(words[2].toInt()),
                     FromQString(words.mid(3).join(' ')))
            .has_value();
    }
    if (what == "insert") {
        std::vector<EditedPair> pairs;
        // Pairs follow the position, split by ';' with their cells split by '|', and a missing
        // count falls back to "3". "insert 0 " leaves an empty rest that still splits into one
        // pair of empty cells, so changesThatChangeNothing calls InsertRows with no pairs itself.
        for (const QString& pair : words.mid(2).join(' ').split(';')) {
            const QStringList cells = pair.split('|');
            pairs.push_back({FromQString(cells.value(0)), FromQString(cells.value(1)),
                             FromQString(cells.value(2, "3"))});
        }
        return list.InsertRows(words[1].toULongLong(), pairs).has_value();
    }
    if (what == "remove") {
        return list.RemoveRows(Rows(words[1])).has_value();
    }
    if (what == "move") {
        // Rows FIRST to LAST move by DELTA as one block: "move 0 1 1" moves Haus and Maus down one
        // place, bringing Baum to the top.
        return list.MoveRows(words[1].toULongLong(), words[2].toULongLong(), words[3].toInt())
            .has_value();
    }
    if (what == "sort") {
        // The order from SortedOrder goes through Reorder, so a sort is one undo step like the
        // others.
        return list.Reorder(SortedOrder(list, static_cast<EditColumn>(words[1].toInt())))
            .has_value();
    }
    if (what == "language") {
        return list.SetLanguage(words[1].toInt(), FromQString(words.mid(2).join(' '))).has_value();
    }
    // An unknown verb gives false, so the QVERIFY2 in changesUndoAndRedo fails and names the step.
    return false;
}

}  // namespace

class EditedListTest : public QObject {
    Q_OBJECT
  private slots:
    // Each script runs forward, is undone step by step back to the list as
    // opened, and redone to the same end.
    void changesUndoAndRedo_data() {
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("end");
        // Maus and Baum stand out of alphabetical order in the start list, so every sort moves
        // rows.
        const QStringList three{"Haus|house|3", "Maus|mouse|0", "Baum|tree|7"};
        QTest::newRow("fix a typo") << three << QStringList{"set 1 1 mice"}
                                    << QStringList{"Haus|house|3", "Maus|mice|0", "Baum|tree|7"};
        QTest::newRow("a count") << three << QStringList{"set 2 2 12"}
                                 << QStringList{"Haus|house|3", "Maus|mouse|0", "Baum|tree|12"};
        QTest::newRow("add at the end")
            << three << QStringList{"insert 3 Katze|cat"}
            << QStringList{"Haus|house|3", "Maus|mouse|0", "Baum|tree|7", "Katze|cat|3"};
        QTest::newRow("paste two in the middle")
            << three << QStringList{"insert 1 A|a|1;B|b|2"}
            << QStringList{"Haus|house|3", "A|a|1", "B|b|2", "Maus|mouse|0", "Baum|tree|7"};
        QTest::newRow("remove first and last")
            << three << QStringList{"remove 2,0"} << QStringList{"Maus|mouse|0"};
        QTest::newRow("remove all") << three << QStringList{"remove 0,1,2"} << QStringList{};
        QTest::newRow("move one up") << three << QStringList{"move 2 2 -1"}
                                     << QStringList{"Haus|house|3", "Baum|tree|7", "Maus|mouse|0"};
        QTest::newRow("move two down")
            << three << QStringList{"move 0 1 1"}
            << QStringList{"Baum|tree|7", "Haus|house|3", "Maus|mouse|0"};
        QTest::newRow("sort by the first language")
            << three << QStringList{"sort 0"}
            << QStringList{"Baum|tree|7", "Haus|house|3", "Maus|mouse|0"};
        // house before mouse before tree gives Haus, Maus, Baum.
        QTest::newRow("sort by the second language")
            << QStringList{"Baum|tree|7", "Haus|house|3", "Maus|mouse|0"} << QStringList{"sort 1"}
            << QStringList{"Haus|house|3", "Maus|mouse|0", "Baum|tree|7"};
        QTest::newRow("sort by counts")
            << three << QStringList{"sort 2"}
            << QStringList{"Maus|mouse|0", "Haus|house|3", "Baum|tree|7"};
        // The start rows have two cells, so the expected rows show the count 3 that Make gave
        // them; the two "a" rows keep their order, 1 before 4.
        QTest::newRow("sort is stable")
            << QStringList{"b|2", "a|1", "B|3", "a|4"} << QStringList{"sort 0"}
            << QStringList{"a|1|3", "a|4|3", "b|2|3", "B|3|3"};
        // Traced: Hause,Maus,Baum; Ast is added at the end; Maus is removed, leaving
        // Hause,Baum,Ast; Ast moves up to give Hause,Ast,Baum; sorting by branch, house, tree
        // gives Ast,Hause,Baum; then Ast's count becomes 5.
        QTest::newRow("edit, add, remove, move, sort")
            << three << QStringList{"set 0 0 Hause", "insert 3 Ast|branch",
                                    "remove 1",      "move 2 2 -1",
                                    "sort 1",        "set 0 2 5"}
            << QStringList{"Ast|branch|5", "Hause|house|3", "Baum|tree|7"};
        // Removing c|d|x and moving e|f| above a|b|03 must leave the texts "" and "03" exactly as
        // they were, through undo and redo as well.
        QTest::newRow("counts that are no plain number come back as they were")
            << QStringList{"a|b|03", "c|d|x", "e|f|"} << QStringList{"remove 1", "move 1 1 -1"}
            << QStringList{"e|f|", "a|b|03"};
    }
    void changesUndoAndRedo() {
        QFETCH(QStringList, start);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, end);
        EditedList list = Make(start);
        // Snapshot taken before any step; undoing everything must return exactly to it, with
        // counts compared as text.
        const QStringList opened = Pairs(list);
        for (const QString& step : steps) {
            QVERIFY2(Step(list, step), qPrintable(step));
            // Every kept step marks the list as unsaved at once.
            QVERIFY(list.IsModified());
        }
        QCOMPARE(Pairs(list), end);
        // Undoing every kept step must lead back to the list as opened and clear the unsaved mark.
        while (list.CanUndo()) {
            QVERIFY(list.Undo());
        }
        QCOMPARE(Pairs(list), opened);
        QVERIFY(!list.IsModified());
        // Redoing every step must rebuild the same end, so the undone steps were kept for redo.
        while (list.CanRedo()) {
            QVERIFY(list.Redo());
        }
        QCOMPARE(Pairs(list), end);
    }

    // Changes that change nothing are not kept: no undo step, no unsaved mark.
    void changesThatChangeNothing_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("same text") << "set 0 0 Haus";
        // Step would insert one pair of empty cells here, so the test calls InsertRows with an
        // empty vector instead.
        QTest::newRow("nothing inserted") << "insert 0 ";
        // Only two rows exist, so row 5 names no row.
        QTest::newRow("row beyond the end") << "remove 5";
        QTest::newRow("first row up") << "move 0 0 -1";
        QTest::newRow("last row down") << "move 1 1 1";
        // Haus already stands before Maus.
        QTest::newRow("sorted already") << "sort 0";
        QTest::newRow("same language") << "language 0 Deutsch";
    }
    void changesThatChangeNothing() {
        QFETCH(QString, step);
        EditedList list = Make({"Haus|house", "Maus|mouse"});
        if (step.startsWith("insert")) {
            QVERIFY(!list.InsertRows(0, {}));
        } else {
            QVERIFY(!Step(list, step));
        }
        // No undo step and no unsaved mark show the call left no trace.
        QVERIFY(!list.CanUndo());
        QVERIFY(!list.IsModified());
    }

    void languagesAreChangesToo() {
        EditedList list = Make({"Haus|house"});
        QVERIFY(Step(list, "language 1 Englisch (GB)"));
        QCOMPARE(list.Language(1), Text("Englisch (GB)"));
        // Undo restores the name Make gave, so a language change is an undo step.
        QVERIFY(list.Undo());
        QCOMPARE(list.Language(1), Text("Englisch"));
    }

    // The unsaved mark follows the place of the last save in the undo steps.
    void savedPlace() {
        EditedList list = Make({"Haus|house"});
        QVERIFY(Step(list, "set 0 0 A"));
        // The saved place now lies after the first step.
        list.MarkSaved();
        QVERIFY(!list.IsModified());
        // Undo moves away from the saved place, so the list counts as unsaved; redo returns to it.
        QVERIFY(list.Undo());
        QVERIFY(list.IsModified());
        QVERIFY(list.Redo());
        QVERIFY(!list.IsModified());
        // Undone and changed otherwise: the saved state cannot come back.
        QVERIFY(list.Undo());
        // A new step after an undo drops the redo of "A", which was the saved state. Undoing "B"
        // then reaches the list as opened, which was never saved, so the list stays unsaved.
        QVERIFY(Step(list, "set 0 0 B"));
        QVERIFY(list.IsModified());
        QVERIFY(list.Undo());
        QVERIFY(list.IsModified());
    }

    // Two pairs side by side: long words are compared eight letters at a
    // time, so capitals and other letters stand at every place of them.
    void duplicatePairs_data() {
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("duplicate");
        // ß is not read as SS: the words differ even though every ASCII letter matches up to case.
        QTest::newRow("long, capitals throughout")
            << "Straßenbahnhaltestelle|TRAM STOP AT THE CORNER"
            << "STRASSENBAHNHALTESTELLE|tram stop at the corner" << false;
        QTest::newRow("long, same but case")
            << "Straßenbahnhaltestelle|tram stop at the corner"
            << "STRAßENBAHNHALTESTELLE|Tram Stop At The Corner" << true;
        // '[' and '@' lie just beside the capitals and must stay as they are, while A and Z at the
        // ends of the range are folded.
        QTest::newRow("Z and [ and @ and A") << "AZ[@|x"
                                             << "az[@|X" << true;
        // '[' and '{' are 32 apart like 'A' and 'a', yet they are no case pair; the '[' stands
        // ninth, past the first eight letters.
        QTest::newRow("[ is no capital of {") << "abcdefgh[|x"
                                              << "abcdefgh{|x" << false;
        // Only A to Z fold, so Ä, Ö and Ü against ä, ö and ü differ.
        QTest::newRow("umlauts keep their case") << "ÄÖÜabcdefg|x"
                                                 << "äöüabcdefg|x" << false;
        // Joined, both rows read "Haustürx"; the sides are compared apart, so the rows differ.
        QTest::newRow("border between the words") << "Haustür|x"
                                                  << "Haus|türx" << false;
        // The same case at the eight-letter border: "abcdefgh" plus "i" against "abcdefghi" plus
        // nothing.
        QTest::newRow("eight letters and one more") << "abcdefgh|i"
                                                    << "abcdefghi|" << false;
        QTest::newRow("empty sides") << "|"
                                     << "|" << true;
    }
    // A list of thousands sorts its hashes another way than a short one.
    void duplicatesInALargeList() {
        TextList first;
        TextList second;
        // 5000 rows of "Wort i" and "word 7i", all distinct.
        for (int i = 0; i < 5000; ++i) {
            first.push_back("Wort " + IntToStr(i));
            second.push_back("word " + IntToStr(i * 7));
        }
        // Row 5000 matches row 17 up to case, because 17·7 = 119 gives "word 119"; row 18 holds
        // "word 126" and has no partner.
        first.push_back("WORT 17");
        second.push_back("Word 119");
        const EditedList list("Deutsch", "Englisch", first, second, CountList());
        for (const std::size_t row : {std::size_t{17}, std::size_t{5000}}) {
            QVERIFY(list.IsDuplicate(row));
        }
        for (const std::size_t row : {std::size_t{0}, std::size_t{18}, std::size_t{4999}}) {
            QVERIFY(!list.IsDuplicate(row));
        }
    }
    void duplicatePairs() {
        QFETCH(QString, one);
        QFETCH(QString, other);
        QFETCH(bool, duplicate);
        // A third, different row must never be marked, and both rows of the pair must agree.
        const EditedList list = Make({one, other, "ganz|anders"});
        QCOMPARE(list.IsDuplicate(0), duplicate);
        QCOMPARE(list.IsDuplicate(1), duplicate);
        QVERIFY(!list.IsDuplicate(2));
    }

    // Duplicates compare A to Z regardless of case, as the new-list boxes
    // do; they follow every change, also of a large list.
    void duplicates() {
        // Rows 0 and 1 match up to case; Häus differs by its umlaut, so row 2 stands alone.
        EditedList list = Make({"Haus|house", "haus|HOUSE", "Häus|house", "Maus|mouse"});
        QVERIFY(list.IsDuplicate(0));
        QVERIFY(list.IsDuplicate(1));
        QVERIFY(!list.IsDuplicate(2));
        // Changing row 1 breaks the pair, and row 0 loses its mark as well.
        QVERIFY(Step(list, "set 1 0 Hut"));
        QVERIFY(!list.IsDuplicate(0));
        // Row 3 matches row 2 only after both of its cells are set; undoing the second cell ends
        // the match.
        QVERIFY(Step(list, "set 3 0 Häus"));
        QVERIFY(Step(list, "set 3 1 house"));
        QVERIFY(list.IsDuplicate(2));
        QVERIFY(list.Undo());
        QVERIFY(!list.IsDuplicate(2));

        // Many rows at once take the other road through the hashes.
        std::vector<EditedPair> many(200, EditedPair{"x", "y"});
        // 200 equal pairs inserted at row 1 mark each other, while row 0 (Haus|house, now alone)
        // stays unmarked.
        QVERIFY(list.InsertRows(1, many));
        QVERIFY(list.IsDuplicate(1));
        QVERIFY(!list.IsDuplicate(0));
        // Removes rows 1 to 199, leaving one x|y at row 1 without a partner; undo brings back the
        // 199 rows and their marks.
        std::vector<std::size_t> rows(199);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i] = i + 1;
        }
        QVERIFY(list.RemoveRows(rows));
        QVERIFY(!list.IsDuplicate(1));
        QCOMPARE(list.First(1), Text("x"));
        QVERIFY(list.Undo());
        QVERIFY(list.IsDuplicate(1));
    }

    // The key order agrees with the German collation of the system for
    // words as learners write them: umlauts beside their base letter, case
    // and accents only where nothing else differs.
    void germanOrder_data() {
        QTest::addColumn<QStringList>("words");
        QTest::newRow("umlauts by their base letter")
            << QStringList{"Zebra", "Äpfel", "Apfel", "Affe", "Ofen", "Öl", "Ober", "Übel", "Uhr"};
        QTest::newRow("sharp s as ss") << QStringList{"Strasse", "Straße", "Strasze", "Strand"};
        QTest::newRow("case and accents last")
            << QStringList{"haus", "Haus", "Häuser", "hausen", "Café", "cafe", "Cafe"};
        QTest::newRow("digits before letters, blanks first")
            << QStringList{"a b", "ab", "2 Hunde", "10 Katzen", "Zahl"};
    }
    void germanOrder() {
        QFETCH(QStringList, words);
        // The system's German collation gives the reference order.
        QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
        QStringList expected = words;
        // Both sorts are stable, so words a comparison calls equal keep their input order in both.
        std::stable_sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) {
            return collator.compare(a, b) < 0;
        });
        QStringList ours = words;
        std::stable_sort(ours.begin(), ours.end(), [](const QString& a, const QString& b) {
            return CompareGerman(FromQString(a), FromQString(b)) < 0;
        });
        QCOMPARE(ours, expected);
        // The sort of the list gives the same order.
        QStringList pairs;
        for (const QString& word : words) {
            pairs << word + "|x";
        }
        // Every second word is "x", so only the first column decides the list's sort.
        EditedList list = Make(pairs);
        list.Reorder(SortedOrder(list, EditColumn::First));
        QStringList sorted;
        for (std::size_t row = 0; row < list.size(); ++row) {
            sorted << ToQString(list.First(row));
        }
        QCOMPARE(sorted, expected);
    }
};

PAUKOMAT_TEST_MAIN(EditedListTest)
#include "edited_list_test.moc"
