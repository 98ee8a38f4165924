/*
 * Tests the word search that picks the pairs whose first or second word contains a needle,
 * compared byte for byte or with A-Z folded, and the result lines and box text built from the
 * found pairs. Each `matching` row goes through `MatchingPairs` on plain lists, through the
 * `PairWords` view `ListedPairs` on one and on three threads, and through `MatchingAmong` over
 * every index, and all of them must agree. `everyFirstByte` checks the matcher against
 * `ReferenceMatches` over the generated `EveryByteLists`, and `everyPlaceInEveryLength` moves a
 * needle across every position of short words. `ResultLines` turns found indices into the lines
 * the results box shows, checking each index with `At` first.
 */
#include <QTest>
#include <numeric>
#include <random>

#include "error_of.h"
#include "platform/text.h"
#include "search/parallel_match.h"
#include "search/result_text.h"
#include "test_main.h"
#include "text_fixtures.h"

// Registers `MatchCase` with Qt's meta-type system so that `addColumn` and `QFETCH` can carry it
// as a data column.
Q_DECLARE_METATYPE(MatchCase)

namespace {

using Indices = std::vector<std::size_t>;

// Two word lists seen as a list kept otherwise: a missing partner is the
// empty word.
class ListedPairs : public PairWords {
  public:
    // Keeps only references, so both lists must outlive the view; in `matching` they are locals
    // that stay alive for the whole slot.
    ListedPairs(const TextList& first, const TextList& second) : first_(first), second_(second) {}
    // Counts only the first list, so second words beyond its end never form a pair, as the row
    // "second words beyond the first are no pairs" requires.
    std::size_t Pairs() const override { return first_.size(); }
    std::string_view First(std::size_t pair) const override { return first_[pair]; }
    std::string_view Second(std::size_t pair) const override {
        // With first {"Haus", "Maus", "Hund"} and second {"house"}, Second(2) is the empty view,
        // the same empty partner `ReferenceMatches` uses.
        return pair < second_.size() ? std::string_view(second_[pair]) : std::string_view();
    }

  private:
    const TextList& first_;
    const TextList& second_;
};

// Line 0: firstLanguage + " - " + secondLanguage; then the result line of
// each index of `pairs`. Throws the list-index error for an index beyond
// firstWords.
TextList ResultLines(const Text& firstLanguage, const Text& secondLanguage,
                     const TextList& firstWords, const TextList& secondWords,
                     const std::vector<std::size_t>& pairs) {
    TextList lines;
    // One line for the header plus one per index.
    lines.reserve(pairs.size() + 1);
    lines.push_back(firstLanguage + " - " + secondLanguage);
    for (std::size_t i : pairs) {
        // Called only for its bounds check: with two first words, index 2 throws the list-index
        // error here before `ResultLine` reads the lists, as `resultLinesWithMissingPartner`
        // expects.
        At(firstWords, i);
        lines.push_back(ResultLine(firstWords, secondWords, i));
    }
    return lines;
}

// The definition, without any speed: fold both sides when asked, then look
// for the needle as one piece.
Indices ReferenceMatches(const TextList& first, const TextList& second, const Text& needle,
                         MatchCase mode) {
    // Exact mode returns the text unchanged, so only FoldAtoZ changes what is searched.
    const auto prepared = [mode](const Text& t) {
        return mode == MatchCase::FoldAtoZ ? FoldAtoZ(t) : t;
    };
    const Text want = prepared(needle);
    Indices found;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // A first word past the end of the second list is paired with the empty word, matching
        // `ListedPairs::Second`.
        const Text partner = i < second.size() ? second[i] : Text();
        // `find` of an empty needle returns 0, so the empty needle matches every pair, with or
        // without a partner.
        if (prepared(first[i]).find(want) != Text::npos ||
            prepared(partner).find(want) != Text::npos) {
            found.push_back(i);
        }
    }
    return found;
}

// Words of every length from 0 to 24 over all 256 bytes, with letters in
// both cases more common, so that needles of two and three bytes match
// somewhere; a few first words have no partner.
struct EveryByteLists {
    TextList first;
    TextList second;
    EveryByteLists() {
        // A fixed seed makes the lists the same on every run, so a failing byte reported by
        // `everyFirstByte` can be reproduced.
        std::mt19937 random(2024);
        const auto word = [&random](std::size_t length) {
            Text w;
            for (std::size_t k = 0; k < length; ++k) {
                // `r` lies in 0..511: below 256 it is used as the byte itself; otherwise `r % 10`
                // picks one of ten characters, e.g. r = 300 gives index 0, 'a'. This makes letters
                // in both cases and the bytes next to A-Z far more common than the others.
                const unsigned r = random() % 512;
                w.push_back(static_cast<char>(r < 256 ? r : "aAbBzZ@[`{"[r % 10]));
            }
            return w;
        };
        for (std::size_t i = 0; i < 700; ++i) {
            // First-word lengths cycle through 0..24 as `i` runs.
            first.push_back(word(i % 25));
            // Only the first 693 words get a partner, so the last seven have none; partner lengths
            // are (i * 7) % 25, e.g. i = 4 gives 3.
            if (i < 693) {
                second.push_back(word((i * 7) % 25));
            }
        }
    }
};

}  // namespace

// Registers `Indices` as a data column type for `matching_data`.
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
        // No word contains "xyz", so only the header line is left.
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
        // " - " occurs only in the built lines, not in any word, so the needle is looked for in
        // the words and not in the lines.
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
        // Folding changes only A-Z, so ä and Ä stay different bytes in the rows below.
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
        // "aaab" fails against "AAB" at its third byte when the match starts at 0, and only
        // matches when it starts at 1, so the matcher must try again one byte further on.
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
        // "Hund" matches through its first word although it has no partner; "Maus" has no partner
        // and no h.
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
        const TextList firstWords = Texts(first);
        const TextList secondWords = Texts(second);
        QCOMPARE(MatchingPairs(firstWords, secondWords, FromQString(needle), mode), pairs);
        // The same rules over words kept otherwise, on one thread and on
        // several, and among the rows a shorter needle found.
        const ListedPairs words(firstWords, secondWords);
        // Thread counts 1 and 3 must give the same pairs in the same order as the single list
        // search.
        QCOMPARE(MatchingPairs(words, FromQString(needle), mode, 1), pairs);
        QCOMPARE(MatchingPairs(words, FromQString(needle), mode, 3), pairs);
        // `MatchingAmong` is checked only for non-empty needles; given every index as the
        // candidate rows, it must return exactly what the full search returns.
        if (!needle.isEmpty()) {
            Indices all(firstWords.size());
            // Fills `all` with 0, 1, ..., n-1.
            std::iota(all.begin(), all.end(), 0);
            QCOMPARE(MatchingAmong(words, FromQString(needle), mode, all), pairs);
        }
    }

    // The fast matcher and its split over threads against the definition,
    // for every byte as the first byte of the needle: alone, followed by a
    // byte taken from the lists (its letters' case swapped), and as part of
    // three bytes found in a word.
    void everyFirstByte_data() {
        QTest::addColumn<MatchCase>("mode");
        QTest::addColumn<int>("length");
        for (int length : {1, 2, 3}) {
            const QByteArray size = QByteArray::number(length);
            // Row names come out as e.g. "folded, 2".
            QTest::newRow("folded, " + size) << MatchCase::FoldAtoZ << length;
            QTest::newRow("exact, " + size) << MatchCase::Exact << length;
        }
    }
    void everyFirstByte() {
        QFETCH(MatchCase, mode);
        QFETCH(int, length);
        // Static, so the 700 generated pairs are built only once and shared by all six rows.
        static const EveryByteLists lists;
        // `b | 0x20` maps A-Z onto a-z; only for letters is bit 0x20 flipped, so 'K' becomes 'k',
        // while '@' becomes '`', which is outside a-z, so '@' is left unchanged.
        const auto swapCase = [](char c) {
            const auto b = static_cast<unsigned char>(c);
            const unsigned lower = b | 0x20U;
            return lower >= 'a' && lower <= 'z' ? static_cast<char>(b ^ 0x20U) : c;
        };
        for (int b = 0; b < 256; ++b) {
            // If the byte occurs in no first word with room for `length` bytes, the needle stays
            // this single byte.
            Text needle(1, static_cast<char>(b));
            // The bytes after the first place this byte occurs, case swapped.
            for (const Text& w : lists.first) {
                const std::size_t at = w.find(static_cast<char>(b));
                // Needs `length` bytes starting at `at`; for length 1 nothing is appended and the
                // loop just stops.
                if (at != Text::npos && at + static_cast<std::size_t>(length) <= w.size()) {
                    for (int k = 1; k < length; ++k) {
                        needle.push_back(swapCase(w[at + static_cast<std::size_t>(k)]));
                    }
                    break;
                }
            }
            const Indices expected = ReferenceMatches(lists.first, lists.second, needle, mode);
            // Every split, 0 included, must give exactly the pairs the definition gives.
            for (unsigned parts : {1U, 2U, 3U, 0U}) {
                const Indices found = MatchingPairs(lists.first, lists.second, needle, mode, parts);
                if (found != expected) {
                    // The needle is printed in hex so that unprintable bytes can be read in the
                    // failure message.
                    QFAIL(qPrintable(
                        QStringLiteral("byte %1, needle %2, %3 parts: %4 pairs, not %5")
                            .arg(b)
                            .arg(QString::fromLatin1(QByteArray::fromStdString(needle).toHex()))
                            .arg(parts)
                            .arg(found.size())
                            .arg(expected.size())));
                }
            }
        }
    }

    // Places near the ends of words of every length up to 20, where the
    // matcher's eight-byte loads overlap.
    void everyPlaceInEveryLength_data() {
        QTest::addColumn<MatchCase>("mode");
        QTest::newRow("folded") << MatchCase::FoldAtoZ;
        QTest::newRow("exact") << MatchCase::Exact;
    }
    void everyPlaceInEveryLength() {
        QFETCH(MatchCase, mode);
        for (std::size_t size = 1; size <= 20; ++size) {
            for (std::size_t needleSize = 1; needleSize <= std::min<std::size_t>(size, 4);
                 ++needleSize) {
                for (std::size_t at = 0; at + needleSize <= size; ++at) {
                    Text word(size, '.');
                    // `Text("Kxyz", n)` takes the first n bytes, e.g. n = 2 turns "......" with at
                    // = 3 into "...Kx.".
                    word.replace(at, needleSize, Text("Kxyz", needleSize));
                    // Same letters with their case swapped: FoldAtoZ finds them, Exact does not.
                    const Text needle = Text("kXYZ", needleSize);
                    // Differs only in its last byte; for needleSize 1 it is just "Q".
                    const Text wrong = Text("kXYQ", needleSize - 1) + "Q";
                    // Pair 0 matches through its first word, pair 1 only through its second, and
                    // pair 2 through its first again, so both sides are covered.
                    const TextList first{word, "..", word};
                    const TextList second{"", word, ""};
                    const Indices all{0, 1, 2};
                    const Indices none{};
                    const bool folded = mode == MatchCase::FoldAtoZ;
                    QCOMPARE(MatchingPairs(first, second, needle, mode, 1), folded ? all : none);
                    // The exact bytes must match in both modes.
                    QCOMPARE(MatchingPairs(first, second, Text("Kxyz", needleSize), mode, 1), all);
                    QCOMPARE(MatchingPairs(first, second, wrong, mode, 1), none);
                }
            }
        }
    }

    void resultLinesWithMissingPartner() {
        const TextList first{"Haus", "Hund"};
        const TextList second{"house"};
        // Lines follow the order of the indices, here 1 then 0, and a missing partner leaves "Hund
        // - " with nothing after the dash.
        QCOMPARE(Strings(ResultLines("Deutsch", "Englisch", first, second, {1, 0})),
                 (QStringList{"Deutsch - Englisch", "Hund - ", "Haus - house"}));
        // With empty languages and no pairs, only the separator line remains.
        QCOMPARE(Strings(ResultLines("", "", {}, {}, {})), QStringList{" - "});
        QCOMPARE(ErrorOf([&] { ResultLines("Deutsch", "Englisch", first, second, {2}); }),
                 QStringLiteral("Listenindex überschreitet das Maximum (2)"));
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
        // Lines are joined with '\n' and no trailing newline, so an empty list gives empty text
        // and empty lines survive in place.
        QCOMPARE(ResultsText(Texts(lines)), lines.join('\n'));
    }

    void resultsTextKeepsEveryByte() {
        // The bytes without a character of their own must come out as ToQString
        // gives them, so the box shows what the list holds.
        Text all;
        // Starts at 1, so byte 0 is not in the text.
        for (int b = 1; b < 256; ++b) {
            all.push_back(static_cast<char>(b));
        }
        QCOMPARE(ResultsText({all, all}), ToQString(all + "\n" + all));
    }
};

PAUKOMAT_TEST_MAIN(WordMatchTest)
#include "word_match_test.moc"
