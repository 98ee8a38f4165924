// Which pairs got other words since the last save, followed through the
// editor's moves, sorts, removals and undo.

#include <QTest>

#include "edit/edited_list.h"
#include "edit/saved_words.h"
#include "test_main.h"

namespace {

// Each "FIRST|SECOND" string becomes one row, split at the first bar. A string without a bar gets
// an empty second word. Every row gets the count "3", and the languages are Deutsch and Englisch.
EditedList Make(const QStringList& pairs) {
    TextList first;
    TextList second;
    CountList counts;
    for (const QString& pair : pairs) {
        first.push_back(FromQString(pair.section('|', 0, 0)));
        second.push_back(FromQString(pair.section('|', 1, 1)));
        counts.Append("3");
    }
    return EditedList("Deutsch", "Englisch", first, second, counts);
}

// One change as text: "set ROW COLUMN WORD", "remove ROW", "add ROW
// FIRST|SECOND", "up ROW" (one place up), "reverse" (the whole list),
// "undo".
void Apply(EditedList& list, const QString& change) {
    // Splitting on single spaces lets a word with spaces be joined back from parts 3 onwards, so
    // "set 0 1 a b" sets the word "a b".
    const QStringList parts = change.split(' ');
    // For "reverse" and "undo" there is no part 1, so value(1) gives an empty string and the row
    // is 0, which those changes ignore.
    const auto row = static_cast<std::size_t>(parts.value(1).toInt());
    if (parts[0] == "set") {
        // The column is given by number, and 1 changes the second word: "set 0 1 house" turns
        // Haus|hous into Haus|house.
        list.SetCell(row, static_cast<EditColumn>(parts[2].toInt()),
                     FromQString(parts.mid(3).join(' ')));
    } else if (parts[0] == "remove") {
        list.RemoveRows({row});
    } else if (parts[0] == "add") {
        // "add 1 Katze|cat" puts the new pair between Haus and Baum, so Baum moves down to row 2.
        list.InsertRows(row, {EditedPair{FromQString(parts[2].section('|', 0, 0)),
                                         FromQString(parts[2].section('|', 1, 1))}});
    } else if (parts[0] == "up") {
        // First and last row are the same, so only that row moves up one. With "up 2", Hund ends
        // at row 1, where the next "set 1 1 dog" reaches it.
        list.MoveRows(row, row, -1);
    } else if (parts[0] == "reverse") {
        std::vector<std::uint32_t> order;
        // Counting down with i-- > 0 stops after index 0 without wrapping below zero. Three rows
        // give the order {2, 1, 0}, and an empty list gives an empty order.
        for (std::size_t i = list.size(); i-- > 0;) {
            order.push_back(static_cast<std::uint32_t>(i));
        }
        list.Reorder(order);
    } else if (parts[0] == "undo") {
        list.Undo();
    } else {
        // QFAIL returns from Apply and fails the running test, so a misspelt change string is
        // caught rather than skipped.
        QFAIL(qPrintable("unknown change " + change));
    }
}

QStringList Shown(const std::vector<RenamedPair>& renamed) {
    QStringList shown;
    for (const RenamedPair& pair : renamed) {
        // Each pair is written as "before > after", with both words on each side, matching the
        // expected strings in the data rows.
        shown << ToQString(pair.firstBefore + "|" + pair.secondBefore + " > " + pair.firstAfter +
                           "|" + pair.secondAfter);
    }
    return shown;
}

}  // namespace

class SavedWordsTest : public QObject {
    Q_OBJECT
  private slots:
    // The list Haus|hous, Baum|tree, Hund|dgo as opened, then the changes.
    void renamedSinceOpening_data() {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("renamed");
        QTest::newRow("nothing changed") << QStringList{} << QStringList{};
        QTest::newRow("one word fixed")
            << QStringList{"set 0 1 house"} << QStringList{"Haus|hous > Haus|house"};
        QTest::newRow("both words of a pair, in two steps")
            << QStringList{"set 2 0 Hunde", "set 2 1 dogs"} << QStringList{"Hund|dgo > Hunde|dogs"};
        QTest::newRow("fixed, then the list turned round")
            << QStringList{"set 2 1 dog", "reverse"} << QStringList{"Hund|dgo > Hund|dog"};
        // After turning round, Hund stands at row 0, so the fix is made there. Its saved words are
        // still found for it.
        QTest::newRow("turned round, then fixed where the pair stands now")
            << QStringList{"reverse", "set 0 1 dog"} << QStringList{"Hund|dgo > Hund|dog"};
        QTest::newRow("a row above removed, then fixed")
            << QStringList{"remove 0", "set 1 1 dog"} << QStringList{"Hund|dgo > Hund|dog"};
        QTest::newRow("moved up, then fixed")
            << QStringList{"up 2", "set 1 1 dog"} << QStringList{"Hund|dgo > Hund|dog"};
        QTest::newRow("fixed and undone") << QStringList{"set 0 1 house", "undo"} << QStringList{};
        QTest::newRow("fixed back by hand")
            << QStringList{"set 0 1 house", "set 0 1 hous"} << QStringList{};
        QTest::newRow("a pair added is no renamed pair")
            << QStringList{"add 1 Katze|cat", "set 1 1 kitten"} << QStringList{};
        QTest::newRow("a renamed pair removed is none")
            << QStringList{"set 0 1 house", "remove 0"} << QStringList{};
        // Undoing the removal brings Baum back at row 1 as the same saved pair, so the later fix
        // counts as a rename.
        QTest::newRow("removal undone, then fixed")
            << QStringList{"remove 1", "undo", "set 1 1 trees"}
            << QStringList{"Baum|tree > Baum|trees"};
    }
    void renamedSinceOpening() {
        QFETCH(QStringList, changes);
        QFETCH(QStringList, renamed);
        EditedList list = Make({"Haus|hous", "Baum|tree", "Hund|dgo"});
        // The snapshot is taken before any change is applied. Renamed compares the edited list
        // against these words.
        const SavedWords saved(list);
        for (const QString& change : changes) {
            Apply(list, change);
        }
        QCOMPARE(Shown(saved.Renamed(list)), renamed);
    }

    // After a save the words saved are the ones compared with; the language
    // names are those the cards were learned under.
    void comparedWithTheLastSave() {
        EditedList list = Make({"Haus|hous", "Baum|tree"});
        list.SetCell(0, EditColumn::Second, "house");
        list.SetLanguage(1, "English");
        // Taken after the first edit, so Haus|house rather than Haus|hous is the word compared
        // with.
        const SavedWords saved(list);
        QCOMPARE(saved.Language(1), Text("English"));
        list.SetCell(0, EditColumn::Second, "home");
        // The word goes through FromQString so that the umlaut reaches the list as converted text.
        list.SetCell(1, EditColumn::First, FromQString("Bäume"));
        QCOMPARE(Shown(saved.Renamed(list)),
                 (QStringList{"Haus|house > Haus|home", QString("Baum|tree > Bäume|tree")}));
    }
};

PAUKOMAT_TEST_MAIN(SavedWordsTest)
#include "platform/text.h"
#include "saved_words_test.moc"
