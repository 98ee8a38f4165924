/*
 * Tests the answer checking. SplitAlternatives cuts an answer into alternatives at commas and
 * semicolons, and CountLetterErrors counts wrong, missing and surplus letters between two words.
 * CheckAnswer combines both to compare a typed answer with the expected one. Each data table is
 * paired with a slot that fetches its columns and runs the function.
 */
#include <QTest>

#include "platform/text.h"
#include "practice/answer_check.h"
#include "test_main.h"
#include "text_fixtures.h"

namespace {

int Count(const QString& expected, const QString& typed) {
    // Starts at -1, so an out parameter that CountLetterErrors never writes shows up as a mismatch
    // instead of a lucky 0.
    int count = -1;
    CountLetterErrors(FromQString(expected), FromQString(typed), count);
    return count;
}

}  // namespace

class AnswerCheckTest : public QObject {
    Q_OBJECT
  private slots:
    // Empty input still yields one empty alternative, and separators at either edge or doubled
    // yield empty pieces. With ignoreSpaces only the space character is removed, even inside a
    // word, while a tab stays; without it, the space after a separator stays at the front of the
    // next piece.
    void split_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ignoreSpaces");
        QTest::addColumn<QStringList>("alternatives");
        QTest::newRow("one word") << "Haus" << false << QStringList{"Haus"};
        QTest::newRow("empty") << "" << false << QStringList{""};
        QTest::newRow("comma and semicolon")
            << "gehen,laufen;rennen" << false << QStringList{"gehen", "laufen", "rennen"};
        QTest::newRow("leading space kept")
            << "gehen, laufen" << false << QStringList{"gehen", " laufen"};
        QTest::newRow("spaces removed")
            << "gehen, laufen" << true << QStringList{"gehen", "laufen"};
        QTest::newRow("inner space removed") << "to go" << true << QStringList{"togo"};
        QTest::newRow("trailing separator") << "Haus," << false << QStringList{"Haus", ""};
        QTest::newRow("leading separator") << ",Haus" << false << QStringList{"", "Haus"};
        QTest::newRow("two separators") << "a,,b" << false << QStringList{"a", "", "b"};
        QTest::newRow("only spaces, removed") << "   " << true << QStringList{""};
        QTest::newRow("only spaces, kept") << "   " << false << QStringList{"   "};
        QTest::newRow("tab stays") << "to\tgo ; x" << true << QStringList{"to\tgo", "x"};
        QTest::newRow("to walk, spaces kept")
            << "to go; to walk" << false << QStringList{"to go", " to walk"};
        QTest::newRow("to walk, spaces removed")
            << "to go; to walk" << true << QStringList{"togo", "towalk"};
        QTest::newRow("umlauts untouched")
            << QStringLiteral("Äpfel;Öl") << false << QStringList{"Äpfel", "Öl"};
    }
    void split() {
        QFETCH(QString, text);
        QFETCH(bool, ignoreSpaces);
        QFETCH(QStringList, alternatives);
        // The list is appended to, not replaced.
        TextList list{"earlier"};
        Text original = FromQString(text);
        SplitAlternatives(original, ignoreSpaces, list);
        TextList expected{"earlier"};
        // The expected list is the earlier entry followed by the new pieces in their order.
        const TextList pieces = Texts(alternatives);
        expected.insert(expected.end(), pieces.begin(), pieces.end());
        QCOMPARE(list, expected);
        // The input text must come out of the split unchanged.
        QCOMPARE(original, FromQString(text));
    }

    // Each wrong, missing or surplus letter costs one, and swapped letters cost two. For the
    // longer cases, "laufen" against "lafem" costs 2 (u missing, n typed as m), and "Straße"
    // against "Strasse" costs 2 (ß typed as s, plus a surplus s). "Donaudampfschifffahrt" has 21
    // letters and contains "dampf", so it is 16 letters away from it. "aaaa" against "aa" costs 2.
    void letterErrors_data() {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::newRow("equal") << "Haus"
                               << "Haus" << 0;
        QTest::newRow("A-Z case ignored") << "Haus"
                                          << "hAUS" << 0;
        QTest::newRow("umlaut case counts")
            << QStringLiteral("Ärger") << QStringLiteral("ärger") << 1;
        QTest::newRow("one wrong") << "Haus"
                                   << "Hays" << 1;
        QTest::newRow("one missing in the middle") << "Hausaufgabe"
                                                   << "Hasaufgabe" << 1;
        QTest::newRow("one surplus in the middle") << "Hausaufgabe"
                                                   << "Hausaufgrabe" << 1;
        QTest::newRow("one missing at the end") << "Hause"
                                                << "Haus" << 1;
        QTest::newRow("one surplus at the end") << "Haus"
                                                << "Hause" << 1;
        QTest::newRow("one missing at the start") << "Haus"
                                                  << "aus" << 1;
        QTest::newRow("missing and wrong") << "laufen"
                                           << "lafem" << 2;
        QTest::newRow("swapped letters") << "Haus"
                                         << "Huas" << 2;
        QTest::newRow("empty against abc") << ""
                                           << "abc" << 3;
        QTest::newRow("abc against empty") << "abc"
                                           << "" << 3;
        QTest::newRow("both empty") << ""
                                    << "" << 0;
        QTest::newRow("nothing alike") << "abc"
                                       << "xyz" << 3;
        QTest::newRow("sharp s is no ss") << QStringLiteral("Straße") << "Strasse" << 2;
        // Bytes next to A-Z must not fold like letters ('@' / '`', '[' / '{').
        QTest::newRow("neighbours of A-Z") << "@["
                                           << "`{" << 2;
        QTest::newRow("long against short") << "Donaudampfschifffahrt"
                                            << "dampf" << 16;
        QTest::newRow("repeated letters") << "aaaa"
                                          << "aa" << 2;
    }
    void letterErrors() {
        QFETCH(QString, expected);
        QFETCH(QString, typed);
        QFETCH(int, count);
        // Count converts both QStrings to Text with FromQString before counting.
        QCOMPARE(Count(expected, typed), count);
        // Which text is longer must not change the count.
        QCOMPARE(Count(typed, expected), count);
    }

    // sameNumber tells whether typed and expected split into the same number of alternatives, and
    // every row where it is false expects a count of 0. An empty typed answer still splits into
    // one empty alternative, so against "Haus" it is one against one and costs all 4 letters.
    void checkAnswer_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("ignoreSpaces");
        QTest::addColumn<bool>("sameNumber");
        QTest::addColumn<int>("count");
        // min(c(gehen, laufen), c(gehen, gehn)) + min(c(laufen, laufen), c(laufen, gehn))
        QTest::newRow("any order, one slip") << "laufen;gehn"
                                             << "gehen, laufen" << true << true << 1;
        QTest::newRow("fewer alternatives") << "gehen"
                                            << "gehen, laufen" << true << false << 0;
        QTest::newRow("same word") << "Haus"
                                   << "Haus" << true << true << 0;
        QTest::newRow("case of A-Z") << "HAUS"
                                     << "haus" << false << true << 0;
        QTest::newRow("empty against one") << ""
                                           << "Haus" << true << true << 4;
        QTest::newRow("empty against two") << ""
                                           << "gehen, laufen" << true << false << 0;
        // The trailing comma gives the expected side a second, empty alternative, so the numbers
        // differ.
        QTest::newRow("trailing comma expected") << "Haus"
                                                 << "Haus," << true << false << 0;
        // A comma and a semicolon split alike; a against x and b against y cost one each, giving
        // 2.
        QTest::newRow("separators interchangeable") << "a;b"
                                                    << "x,y" << false << true << 2;
        QTest::newRow("order free") << "laufen, gehen"
                                    << "gehen, laufen" << true << true << 0;
        QTest::newRow("spaces removed") << "to go; to walk"
                                        << "togo;towalk" << true << true << 0;
        // c(togo, "to go") = 1 and c(towalk, " to walk") = 2.
        QTest::newRow("spaces kept") << "to go; to walk"
                                     << "togo;towalk" << false << true << 3;
        // With spaces removed, the blank answer becomes one empty alternative and costs the 4
        // letters of "Haus".
        QTest::newRow("spaces only, removed") << "  "
                                              << "Haus" << true << true << 4;
        // Both rows may take the typed 'a'; the typed 'b' adds nothing.
        QTest::newRow("one typed serves two rows") << "a, b"
                                                   << "a, a" << true << true << 0;
        // Per expected row, not per typed column: the wild 'xxxxxxxx' is no
        // row's best match, so it adds nothing.
        QTest::newRow("minimum per expected row") << "Haus, xxxxxxxx"
                                                  << "Haus, Maus" << true << true << 1;
        // Each expected word takes its closest typed word: gehen and gehn cost 1, laufen and
        // lauffen cost 1, rennen costs 0, so the total is 2.
        QTest::newRow("three alternatives") << "rennen;gehn;lauffen"
                                            << "gehen;laufen;rennen" << false << true << 2;
    }
    void checkAnswer() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, ignoreSpaces);
        QFETCH(bool, sameNumber);
        QFETCH(int, count);
        // Start from the opposite values so both outputs are seen to be written.
        int gotCount = 12345;
        bool gotSame = !sameNumber;
        CheckAnswer(FromQString(typed), FromQString(expected), ignoreSpaces, gotCount, gotSame);
        QCOMPARE(gotSame, sameNumber);
        QCOMPARE(gotCount, count);
    }
};

PAUKOMAT_TEST_MAIN(AnswerCheckTest)
#include "answer_check_test.moc"
