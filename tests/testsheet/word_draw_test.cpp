/*
 * Tests DrawWords, which draws a requested number of different texts from a list of entries in
 * which a text's repeats act as its weight, and reports through tooMany when the list holds too
 * few different texts. A local wrapper turns each TextList into string views before calling it.
 * Every test seeds the random source first, so each row draws the same way on every run. The
 * data-driven tests run each row with three counts of random picks per word, so both ways of
 * drawing and their mix must give the same guarantees.
 */
#include <QTest>
#include <set>
#include <string_view>
#include <vector>

#include "platform/random.h"
#include "test_main.h"
#include "testsheet/word_draw.h"
#include "text_fixtures.h"

namespace {

// The draw from entries held as texts, as views of them, the way a test sheet
// passes its list.
WordDraw DrawWords(const TextList& entries, int count,
                   int picksPerWord = kPicksBeforeWeightedDraw) {
    // The views borrow from entries, which stays alive for the whole call; the words returned are
    // compared as Text values.
    return ::DrawWords(std::vector<std::string_view>(entries.begin(), entries.end()), count,
                       picksPerWord);
}

// Gives one text a weight of times entries.
TextList Repeated(const Text& text, int times) {
    return TextList(static_cast<std::size_t>(times), text);
}

// Keeps the parts' order, so each text's weight is the sum of its copies across the parts.
TextList Joined(std::initializer_list<TextList> parts) {
    TextList out;
    for (const TextList& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Random picks per word: the usual, none (every word drawn by weight), and
// one (the two ways mixed).
void AddPickColumns() {
    // Only the column is added; each caller supplies the rows with kPicksBeforeWeightedDraw, 0 and
    // 1.
    QTest::addColumn<int>("picks");
}

}  // namespace

class WordDrawTest : public QObject {
    Q_OBJECT
  private slots:
    void drawsDifferentTextsOfTheList_data() {
        QTest::addColumn<TextList>("entries");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("tooMany");
        QTest::addColumn<int>("drawn");
        AddPickColumns();
        // drawn is the expected number of words; every tooMany row expects none at all, and a zero
        // or negative count gives none without tooMany.
        const struct {
            const char* name;
            TextList entries;
            int count;
            bool tooMany;
            int drawn;
        } cases[] = {
            {"10 of 10 different", Numbered("Wort", 10), 10, false, 10},
            {"11 of 10 different", Numbered("Wort", 10), 11, true, 0},
            {"9 of 10 different", Numbered("Wort", 10), 9, false, 9},
            {"a repeated word counts once", {"Haus", "Haus", "Baum"}, 2, false, 2},
            {"3 of 2 different", {"Haus", "Haus", "Baum"}, 3, true, 0},
            {"case tells texts apart", {"haus", "Haus"}, 2, false, 2},
            {"0 words", Numbered("Wort", 3), 0, false, 0},
            {"negative", Numbered("Wort", 3), -4, false, 0},
            {"empty list, 0 words", {}, 0, false, 0},
            {"empty list, 1 word", {}, 1, true, 0},
            {"huge count", Numbered("Wort", 3), 2147483647, true, 0},
        };
        for (const auto& c : cases) {
            // Eleven cases times three pick counts give 33 rows, named like "9 of 10 different, 0
            // picks".
            for (const int picks : {kPicksBeforeWeightedDraw, 0, 1}) {
                QTest::addRow("%s, %d picks", c.name, picks)
                    << c.entries << c.count << c.tooMany << c.drawn << picks;
            }
        }
    }
    void drawsDifferentTextsOfTheList() {
        QFETCH(TextList, entries);
        QFETCH(int, count);
        QFETCH(bool, tooMany);
        QFETCH(int, drawn);
        QFETCH(int, picks);
        SeedRandom(1);
        const WordDraw draw = DrawWords(entries, count, picks);
        QCOMPARE(draw.tooMany, tooMany);
        QCOMPARE(int(draw.words.size()), drawn);
        // A set as large as the draw proves no text came twice.
        const std::set<Text> different(draw.words.begin(), draw.words.end());
        QCOMPARE(int(different.size()), drawn);
        const std::set<Text> all(entries.begin(), entries.end());
        for (const Text& word : draw.words) {
            // The failing word is printed, and the count of 1 shows it came from the list.
            QVERIFY2(all.count(word) == 1, word.c_str());
        }
    }

    void allWordsComeInRandomOrder() {
        const TextList words = Numbered("Wort", 10);
        bool reordered = false;
        // Up to five seeds are tried, stopping at the first draw whose order differs from the
        // list; any single draw may return the input order by chance.
        for (std::uint32_t seed = 0; seed < 5 && !reordered; ++seed) {
            SeedRandom(seed);
            const WordDraw draw = DrawWords(words, 10);
            // Whatever the order, a draw of all 10 must hold exactly the 10 texts.
            QCOMPARE(std::set<Text>(draw.words.begin(), draw.words.end()),
                     std::set<Text>(words.begin(), words.end()));
            reordered = draw.words != words;
        }
        QVERIFY(reordered);
    }

    void sameSeedSameDraw() {
        const TextList words = Numbered("Wort", 50);
        SeedRandom(42);
        // Drawing 20 of 50 under seed 42 twice must give the same words in the same order.
        const TextList first = DrawWords(words, 20).words;
        SeedRandom(42);
        QCOMPARE(DrawWords(words, 20).words, first);
    }

    // A text is picked with the weight of its entries, also once heavier
    // texts are drawn: the chances of picking entries at random and passing
    // over texts already drawn.
    void weightOfEntries_data() {
        AddPickColumns();
        for (const int picks : {kPicksBeforeWeightedDraw, 0, 1}) {
            QTest::addRow("%d picks", picks) << picks;
        }
    }
    void weightOfEntries() {
        QFETCH(int, picks);
        // 98 entries in three texts; once x is drawn only b and c remain, weighing 6 and 2, so c
        // comes second with chance 2/8.
        const TextList entries = Joined({Repeated("x", 90), Repeated("b", 6), Repeated("c", 2)});
        SeedRandom(3);
        constexpr int kRuns = 4000;
        int firstIsX = 0;
        int withC = 0;
        for (int run = 0; run < kRuns; ++run) {
            const TextList words = DrawWords(entries, 2, picks).words;
            QCOMPARE(int(words.size()), 2);
            firstIsX += words[0] == "x" ? 1 : 0;
            withC += (words[0] == "c" || words[1] == "c") ? 1 : 0;
        }
        // Expected: x first 90/98 (3673 of 4000); c among the two about
        // 0.2514 (1006). The bounds lie about five standard deviations out.
        QVERIFY2(firstIsX > 3580 && firstIsX < 3760, qPrintable(QString::number(firstIsX)));
        QVERIFY2(withC > 870 && withC < 1140, qPrintable(QString::number(withC)));
    }

    void fewNewTextsAmongManyEntriesEndSoon() {
        // After a is drawn, a random pick hits a new text only 3 times in 300003, yet the draw
        // must still return all four texts.
        const TextList entries = Joined({Repeated("a", 300000), {"b", "c", "d"}});
        SeedRandom(5);
        const WordDraw draw = DrawWords(entries, 4);
        QCOMPARE(std::set<Text>(draw.words.begin(), draw.words.end()),
                 (std::set<Text>{"a", "b", "c", "d"}));
    }
};

// WordDrawTest is declared in this .cpp, so its moc output is included at the end.
PAUKOMAT_TEST_MAIN(WordDrawTest)
#include "word_draw_test.moc"
