#include <QTest>

#include "platform/errors.h"
#include "platform/text.h"
#include "search/word_match.h"
#include "test_main.h"
#include "text_fixtures.h"

Q_DECLARE_METATYPE(MatchCase)

namespace {

using Indices = std::vector<std::size_t>;

}  // namespace

Q_DECLARE_METATYPE(Indices)

class WordMatchTest : public QObject {
    Q_OBJECT
  private slots:
    void houseList_data() {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<MatchCase>("mode");
        QTest::addColumn<QStringList>("lines");
        const MatchCase folded = MatchCase::FoldAtoZ;
        const MatchCase exact = MatchCase::Exact;
        const QString header = "Deutsch - Englisch";
        QTest::newRow("H") << "H" << folded
                           << QStringList{header, "Haus - house", "Hausaufgabe - homework"};
        QTest::newRow("HAUS") << "HAUS" << folded
                              << QStringList{header, "Haus - house", "Hausaufgabe - homework"};
        QTest::newRow("ous") << "ous" << folded
                             << QStringList{header, "Haus - house", "Maus - mouse"};
        QTest::newRow("xyz") << "xyz" << folded << QStringList{header};
        QTest::newRow("HAUS exact") << "HAUS" << exact << QStringList{header};
        QTest::newRow("Haus exact")
            << "Haus" << exact << QStringList{header, "Haus - house", "Hausaufgabe - homework"};
        QTest::newRow("h exact, second words")
            << "h" << exact << QStringList{header, "Haus - house", "Hausaufgabe - homework"};
        QTest::newRow("M exact, first word only")
            << "M" << exact << QStringList{header, "Maus - mouse"};
        QTest::newRow("in every pair")
            << "o" << exact
            << QStringList{header, "Haus - house", "Maus - mouse", "Hausaufgabe - homework"};
        QTest::newRow("space in needle") << "s - h" << folded << QStringList{header};
    }
    void houseList() {
        QFETCH(QString, needle);
        QFETCH(MatchCase, mode);
        QFETCH(QStringList, lines);
        const TextList first{"Haus", "Maus", "Hausaufgabe"};
        const TextList second{"house", "mouse", "homework"};
        const Indices pairs = MatchingPairs(first, second, FromQString(needle), mode);
        QCOMPARE(Strings(ResultLines("Deutsch", "Englisch", first, second, pairs)), lines);
    }

    void matching_data() {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<MatchCase>("mode");
        QTest::addColumn<Indices>("pairs");
        const MatchCase folded = MatchCase::FoldAtoZ;
        const MatchCase exact = MatchCase::Exact;
        const QStringList umlauts{QStringLiteral("Äpfel"), QStringLiteral("Bär"), "Apfel"};
        const QStringList none{"", "", ""};
        QTest::newRow("a finds A") << umlauts << none << "a" << folded << Indices{2};
        QTest::newRow("ä does not find Ä")
            << umlauts << none << QStringLiteral("ä") << folded << Indices{1};
        QTest::newRow("Ä does not find ä")
            << umlauts << none << QStringLiteral("Ä") << folded << Indices{0};
        QTest::newRow("Ä exact") << umlauts << none << QStringLiteral("Ä") << exact << Indices{0};
        // Bytes next to A-Z are no letters: '@' is not '`', '[' is not '{'.
        QTest::newRow("neighbours of A-Z")
            << QStringList{"`x", "{y", "@x"} << none << "@" << folded << Indices{2};
        QTest::newRow("both sides give one pair")
            << QStringList{"Haus", "Maus"} << QStringList{"house", "mouse"} << "h" << folded
            << Indices{0};
        QTest::newRow("second side only")
            << QStringList{"gehen", "laufen"} << QStringList{"go", "run"} << "UN" << folded
            << Indices{1};
        QTest::newRow("list order kept")
            << QStringList{"b", "ab", "c", "ba"} << QStringList{"", "", "b", ""} << "b" << exact
            << Indices{0, 1, 2, 3};
        QTest::newRow("at the very end")
            << QStringList{"Maus"} << QStringList{"x"} << "US" << folded << Indices{0};
        QTest::newRow("whole word")
            << QStringList{"Maus"} << QStringList{"x"} << "maus" << folded << Indices{0};
        QTest::newRow("longer than the word")
            << QStringList{"Maus"} << QStringList{"x"} << "Mause" << folded << Indices{};
        QTest::newRow("restart after partial match")
            << QStringList{"aaab"} << QStringList{"x"} << "AAB" << folded << Indices{0};
        QTest::newRow("spaces are part of the needle")
            << QStringList{"to go", "togo"} << QStringList{"", ""} << "O G" << folded << Indices{0};
        QTest::newRow("a space alone") << QStringList{"to go", "togo"} << QStringList{"", "a b"}
                                       << " " << exact << Indices{0, 1};
        QTest::newRow("exact keeps case")
            << QStringList{"haus", "Haus"} << QStringList{"", ""} << "Haus" << exact << Indices{1};
        // The empty needle is contained in every pair; partner or not.
        QTest::newRow("empty needle")
            << QStringList{"a", "b", "c"} << QStringList{"x"} << "" << folded << Indices{0, 1, 2};
        QTest::newRow("missing partners") << QStringList{"Haus", "Maus", "Hund"}
                                          << QStringList{"house"} << "h" << folded << Indices{0, 2};
        QTest::newRow("second words beyond the first are no pairs")
            << QStringList{"Haus"} << QStringList{"house", "Hund"} << "Hund" << exact << Indices{};
        QTest::newRow("no words") << QStringList{} << QStringList{} << "a" << folded << Indices{};
    }
    void matching() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QString, needle);
        QFETCH(MatchCase, mode);
        QFETCH(Indices, pairs);
        QCOMPARE(MatchingPairs(Texts(first), Texts(second), FromQString(needle), mode), pairs);
    }

    void resultLinesWithMissingPartner() {
        const TextList first{"Haus", "Hund"};
        const TextList second{"house"};
        QCOMPARE(Strings(ResultLines("Deutsch", "Englisch", first, second, {1, 0})),
                 (QStringList{"Deutsch - Englisch", "Hund - ", "Haus - house"}));
        QCOMPARE(Strings(ResultLines("", "", {}, {}, {})), QStringList{" - "});
        try {
            ResultLines("Deutsch", "Englisch", first, second, {2});
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), QStringLiteral("Listenindex überschreitet das Maximum (2)"));
        }
    }

    void resultsText_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("header only") << QStringList{"Deutsch - Englisch"};
        QTest::newRow("empty lines kept") << QStringList{"", "a", ""};
        QTest::newRow("code page")
            << QStringList{QStringLiteral("Bär - bear"), QStringLiteral("Straße - street"),
                           QStringLiteral("€ „Zitat“ – ÿ")};
    }
    void resultsText() {
        QFETCH(QStringList, lines);
        QCOMPARE(ResultsText(Texts(lines)), lines.join('\n'));
    }

    void resultsTextKeepsEveryByte() {
        // The bytes without a character of their own must come out as ToQString
        // gives them, so the box shows what the list holds.
        Text all;
        for (int b = 1; b < 256; ++b) {
            all.push_back(static_cast<char>(b));
        }
        QCOMPARE(ResultsText({all, all}), ToQString(all + "\n" + all));
    }
};

PAUKOMAT_TEST_MAIN(WordMatchTest)
#include "word_match_test.moc"
