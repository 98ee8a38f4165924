// A test for a class on paper, set in the real paper font: each version holds
// every word once, B the same words as A in another order that the same
// test always gives again, each key the words of its version in order beside
// their answers, 20 words on one page with the name line on every page, and
// the printed pages a whole test per pupil, A and B by turns, the keys last.

#include <QTest>
#include <algorithm>
#include <map>
#include <set>

#include "platform/paper.h"
#include "platform/paper_pdf.h"
#include "platform/text.h"
#include "test_main.h"
#include "testsheet/class_set.h"
#include "testsheet/paper_writer.h"
#include "text_fixtures.h"

namespace {

// The heading on a key's first page. Pages that carry it count as key pages, and every key part's
// name starts with it.
const Text kKeyMark = FromQString(QStringLiteral("Lösungsbogen"));

// Word i is "wort" + i + ((i*7)%23) letters e. For example, i=4 gives "wort4eeeee" because 28%23
// is 5. Every fifth answer, starting at i=0, carries a long explanation. `options` turns the grade
// table, the average line and both signatures on or off together, and there are two points per
// word.
Sheet TestOf(int wordCount, bool options) {
    Sheet s;
    s.firstLanguage = "Englisch";
    s.secondLanguage = "Deutsch";
    s.heading = "Lektion 7";
    s.time = "12:34:56";
    for (int i = 0; i < wordCount; ++i) {
        // Lengths from short to a line's half, so some wrap in the key.
        const Text tail(static_cast<std::size_t>((i * 7) % 23), 'e');
        s.words.push_back("wort" + IntToStr(i) + tail);
        s.answers.push_back("ANTW" + IntToStr(i) +
                            (i % 5 == 0 ? " mit einer langen Erklaerung" : ""));
    }
    s.totalPoints = 2 * wordCount;
    s.gradeTable = s.averageLine = s.teacherSignature = s.guardianSignature = options;
    s.lowerBounds = {"19,2", "17,6", "15", "12,2", "7", "0"};
    s.topBound = "20";
    return s;
}

// One text on the laid-out document, with its page index and position. Answers on a key are
// matched to their words by page and top.
struct Found {
    Text text;
    std::size_t page;
    double x;
    double top;
};

// The texts of a part's pages that start with `prefix`, in reading order.
std::vector<Found> TextsOf(const ClassSetPaper& set, const PaperPart& part, const Text& prefix) {
    std::vector<Found> found;
    // Pages are taken in order from firstPage for pageCount pages, and texts in the order each
    // page holds them.
    for (std::size_t p = part.firstPage; p < part.firstPage + part.pageCount; ++p) {
        for (const PaperText& t : set.document.pages[p].texts) {
            // rfind from position 0 is a prefix test: only texts starting with `prefix` are kept.
            if (t.text.rfind(prefix, 0) == 0) {
                found.push_back({t.text, p, t.x, t.top});
            }
        }
    }
    return found;
}

// A substring match, so a marker counts even inside a longer text.
bool HasText(const PaperPage& page, const Text& text) {
    return std::any_of(page.texts.begin(), page.texts.end(),
                       [&](const PaperText& t) { return t.text.find(text) != Text::npos; });
}

TextList Names(const std::vector<Found>& found) {
    TextList names;
    for (const Found& f : found) {
        names.push_back(f.text);
    }
    return names;
}

// Strict rectangle intersection with a 1e-6 tolerance. Boxes that only touch at an edge, or
// overlap by less than that, do not count.
bool Overlap(const PaperText& a, const PaperText& b) {
    constexpr double e = 1e-6;
    return a.x < b.x + b.width - e && b.x < a.x + a.width - e && a.top < b.top + b.height - e &&
           b.top < a.top + a.height - e;
}

}  // namespace

class ClassSetTest : public QObject {
    Q_OBJECT
  private slots:
    // Every combination: 4 word counts times four yes/no options gives 64 rows.
    void classSet_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("twoVersions");
        QTest::addColumn<bool>("key");
        QTest::addColumn<bool>("options");
        QTest::addColumn<bool>("letter");
        for (int words : {5, 20, 40, 100}) {
            for (bool twoVersions : {false, true}) {
                for (bool key : {false, true}) {
                    for (bool options : {false, true}) {
                        for (bool letter : {false, true}) {
                            QTest::addRow("%d words%s%s%s, %s", words, twoVersions ? ", A/B" : "",
                                          key ? ", key" : "", options ? ", every option" : "",
                                          letter ? "Letter" : "A4")
                                << words << twoVersions << key << options << letter;
                        }
                    }
                }
            }
        }
    }
    void classSet() {
        QFETCH(int, words);
        QFETCH(bool, twoVersions);
        QFETCH(bool, key);
        QFETCH(bool, options);
        QFETCH(bool, letter);
        const Sheet test = TestOf(words, options);
        const PaperFormat format = FormatOf(letter ? PaperSize::Letter : PaperSize::A4);
        PaperFontMeasure measure;
        // The third field is the copy count, as printedPages passes it. Here 30 pupils are laid
        // out, and the parts must not depend on that number.
        const ClassSetPaper set = LayOutClassSet(test, {twoVersions, key, 30}, format, measure);

        // The parts: the versions, then a key for each; together every page.
        const std::size_t versions = twoVersions ? 2 : 1;
        // One part per version, doubled when there are keys. For example, A/B with keys gives 4
        // parts.
        QCOMPARE(set.parts.size(), versions * (key ? 2 : 1));
        std::size_t next = 0;
        for (std::size_t i = 0; i < set.parts.size(); ++i) {
            // The parts are contiguous: each starts where the previous one ended. Their page
            // counts must therefore add up to the whole document.
            QCOMPARE(set.parts[i].firstPage, next);
            QVERIFY(set.parts[i].pageCount > 0);
            // The key flag is set exactly on the parts after the versions.
            QCOMPARE(set.parts[i].key, i >= versions);
            next += set.parts[i].pageCount;
        }
        QCOMPARE(next, set.document.pages.size());
        // The names a menu offers, found without laying out, are those laid out.
        TextList laidOut;
        for (const PaperPart& part : set.parts) {
            laidOut.push_back(part.name);
        }
        // The names computed without a layout must match the laid-out parts, in the same order.
        QCOMPARE(ClassSetPartNames(test, {twoVersions, key, 30}), laidOut);

        std::vector<TextList> orders;
        for (std::size_t v = 0; v < versions; ++v) {
            const PaperPart& part = set.parts[v];
            const Text marker = v == 0 ? "Version A" : "Version B";
            QCOMPARE(part.name, twoVersions ? marker : Text("Test"));
            for (std::size_t p = part.firstPage; p < part.firstPage + part.pageCount; ++p) {
                const PaperPage& page = set.document.pages[p];
                QVERIFY2(
                    HasText(page, "Name:") && HasText(page, "Klasse:") && HasText(page, "Datum:"),
                    "the name line on every page");
                QCOMPARE(HasText(page, "Version A"), twoVersions && v == 0);
                QCOMPARE(HasText(page, "Version B"), twoVersions && v == 1);
            }
            // Twenty words must fit on a single page, on both A4 and Letter and with every option.
            if (words == 20) {
                QCOMPARE(part.pageCount, std::size_t(1));
            }
            // Every word once; A as drawn.
            orders.push_back(Names(TextsOf(set, part, "wort")));
            TextList sorted = orders.back();
            std::sort(sorted.begin(), sorted.end());
            TextList expected = test.words;
            std::sort(expected.begin(), expected.end());
            QCOMPARE(sorted, expected);
        }
        // Version A keeps the sheet's own word order. B must differ from it for every word count
        // tested, which starts at 5.
        QCOMPARE(orders[0], test.words);
        if (twoVersions) {
            QVERIFY2(orders[1] != orders[0], "B in another order");
        }

        for (std::size_t k = versions; k < set.parts.size(); ++k) {
            const PaperPart& part = set.parts[k];
            // Key k belongs to version k - versions. For example, with A/B and keys, part 2 is the
            // key of A.
            const std::size_t v = k - versions;
            QVERIFY(HasText(set.document.pages[part.firstPage], kKeyMark));
            QCOMPARE(part.name.rfind(kKeyMark, 0), std::size_t(0));
            const std::vector<Found> keyWords = TextsOf(set, part, "wort");
            const std::vector<Found> answers = TextsOf(set, part, "ANTW");
            QCOMPARE(Names(keyWords), orders[v]);
            QCOMPARE(answers.size(), keyWords.size());
            // Each answer on its word's line, to the right of it.
            for (std::size_t i = 0; i < keyWords.size(); ++i) {
                // The number is the text between "wort" and the first 'e'. "wort" has no 'e' in
                // it. For "wort0", find returns npos, so substr takes the rest and gives "0".
                const Text number = keyWords[i].text.substr(4, keyWords[i].text.find('e') - 4);
                const auto answer = std::find_if(answers.begin(), answers.end(), [&](auto& a) {
                    // The exact text, or the number followed by a space for a long answer. This
                    // keeps "ANTW1" from matching "ANTW10".
                    return a.text == "ANTW" + number || a.text.rfind("ANTW" + number + " ", 0) == 0;
                });
                QVERIFY2(answer != answers.end(), keyWords[i].text.c_str());
                QCOMPARE(answer->page, keyWords[i].page);
                // An equal top means the answer stands on the same line as its word.
                QCOMPARE(answer->top, keyWords[i].top);
                QVERIFY(answer->x > keyWords[i].x);
            }
            // The grade scale on the key, whatever the test shows.
            QVERIFY(HasText(set.document.pages[part.firstPage + part.pageCount - 1], "19,2"));
        }

        // Nothing outside the margins, nothing on top of anything else.
        for (const PaperPage& page : set.document.pages) {
            for (std::size_t i = 0; i < page.texts.size(); ++i) {
                const PaperText& t = page.texts[i];
                // Every text must lie inside the margins on all four sides, with a 1e-6 tolerance
                // for rounding.
                QVERIFY2(t.x >= format.margin - 1e-6 &&
                             t.x + t.width <= format.width - format.margin + 1e-6 &&
                             t.top >= format.margin - 1e-6 &&
                             t.top + t.height <= format.height - format.margin + 1e-6,
                         t.text.c_str());
                // Each pair on a page is checked once, from j = i + 1.
                for (std::size_t j = i + 1; j < page.texts.size(); ++j) {
                    QVERIFY2(!Overlap(t, page.texts[j]),
                             (t.text + " / " + page.texts[j].text).c_str());
                }
            }
        }
    }

    // Version B comes from the test itself: the same test gives the same
    // order, another heading or another word another one.
    void versionBIsSeededByTheTest() {
        const Sheet test = TestOf(20, false);
        // The order is derived from the sheet alone, so repeating the call must give the same
        // permutation.
        const std::vector<std::size_t> order = VersionBOrder(test);
        QCOMPARE(VersionBOrder(test), order);
        Sheet other = test;
        other.heading = "Lektion 8";
        QVERIFY(VersionBOrder(other) != order);
        other = test;
        // Changing only the last word must change the order as well.
        other.words[19] = "wortneu";
        QVERIFY(VersionBOrder(other) != order);
        // Two words are always swapped, one stays.
        const std::vector<std::size_t> swapped{1, 0};
        // With two words the order is never left unchanged, so B always differs from A. A single
        // word has nothing to move.
        QCOMPARE(VersionBOrder(TestOf(2, false)), swapped);
        QCOMPARE(VersionBOrder(TestOf(1, false)), std::vector<std::size_t>{0});
        // The answers move with their words.
        const std::vector<Sheet> ab = VersionsOf(test, true);
        for (std::size_t i = 0; i < ab[1].words.size(); ++i) {
            QCOMPARE(ab[1].words[i], test.words[order[i]]);
            QCOMPARE(ab[1].answers[i], test.answers[order[i]]);
        }
    }

    void printedPages_data() {
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("twoVersions");
        QTest::addColumn<bool>("key");
        QTest::addColumn<QStringList>("pages");  // each page's part
        // With two versions the copies alternate A, B, A and so on. Keys come once each after all
        // copies. Zero copies still gives one of each version, and one copy of A/B still gives
        // both.
        QTest::newRow("one test") << 1 << false << false << QStringList{"T"};
        QTest::newRow("3 tests") << 3 << false << false << QStringList{"T", "T", "T"};
        QTest::newRow("3 tests, key") << 3 << false << true << QStringList{"T", "T", "T", "K"};
        QTest::newRow("5 A/B") << 5 << true << false << QStringList{"A", "B", "A", "B", "A"};
        QTest::newRow("4 A/B, keys")
            << 4 << true << true << QStringList{"A", "B", "A", "B", "KA", "KB"};
        QTest::newRow("one copy, A/B") << 1 << true << false << QStringList{"A", "B"};
        QTest::newRow("no copy given") << 0 << true << true << QStringList{"A", "B", "KA", "KB"};
    }
    void printedPages() {
        QFETCH(int, copies);
        QFETCH(bool, twoVersions);
        QFETCH(bool, key);
        QFETCH(QStringList, pages);
        PaperFontMeasure measure;
        const ClassSetPaper set = LayOutClassSet(TestOf(10, true), {twoVersions, key, copies},
                                                 FormatOf(PaperSize::A4), measure);
        // Builds the pages as printed, for the given number of copies, from the parts laid out
        // once.
        const PaperDocument printed = PrintedPages(set, copies);
        QStringList seen;
        for (const PaperPage& page : printed.pages) {
            const QString version = HasText(page, "Version A")   ? "A"
                                    : HasText(page, "Version B") ? "B"
                                                                 : "";
            const bool isKey = HasText(page, kKeyMark);
            // The same labels as the parts: "K" plus the version for a key, otherwise the version,
            // or "T" for a plain test.
            seen << (isKey ? "K" + version : version.isEmpty() ? "T" : version);
            // The name line is on every test page and on no key page.
            QCOMPARE(HasText(page, "Name:"), !isKey);
        }
        QCOMPARE(seen, pages);
    }
};

PAUKOMAT_TEST_MAIN(ClassSetTest)
#include "class_set_test.moc"
