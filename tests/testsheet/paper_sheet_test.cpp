// The sheet laid out for paper, with a measure of fixed letter widths: every
// word once and in order, nothing outside the printable area, nothing on top
// of anything else, the same sizes whatever the screen was.

#include <QTest>
#include <algorithm>
#include <map>

#include "platform/paper.h"
#include "platform/text.h"
#include "test_main.h"
#include "testsheet/paper_sheet.h"
#include "text_fixtures.h"

namespace {

// Every character 0.55 of the size wide (bold 0.6), lines 1.17 of it high.
class FixedMeasure : public TextMeasure {
  public:
    // Width grows linearly with the character count: at size 10, "wort1x" measures 0.55 × 10 × 6 =
    // 33 points, or 36 in bold.
    double Width(const Text& text, double size, bool bold) override {
        return (bold ? 0.6 : 0.55) * size * static_cast<double>(text.size());
    }
    double Ascent(double size) override { return 0.93 * size; }
    double Descent(double size) override { return 0.24 * size; }
};

// Only height, width and outerWidth come from screenHeight, so two screens give identical paper
// only if the layout ignores them. At 768, height is 701, width is 728 × 100 / 142 = 512 in
// integer division, and outerWidth is 518.
Sheet ContentOf(int wordCount, bool options, const Text& heading, int screenHeight) {
    Sheet s;
    // What the screen gave the preview; paper takes nothing of it.
    s.height = screenHeight - 40 - 27;
    s.width = (screenHeight - 40) * 100 / 142;
    s.outerWidth = s.width + 6;
    s.firstLanguage = "Englisch";
    s.secondLanguage = "Deutsch";
    s.heading = heading;
    s.time = "12:34:56";
    // Word i is "wort", then i, then i % 7 x's, so word 9 is "wort9xx".
    for (int i = 0; i < wordCount; ++i) {
        // Words of different lengths, some longer than the word column.
        s.words.push_back("wort" + std::to_string(i) + Text(static_cast<std::size_t>(i % 7), 'x'));
    }
    if (wordCount > 3) {
        // 163 characters with no blank, so the layout must break inside the word.
        s.words[3] = "ein" + Text(150, 'o') + "langesWort";
    }
    // totalPoints equals the word count, and one flag turns on all four optional parts; the bounds
    // are those of the 20-point grade scale.
    s.totalPoints = wordCount;
    s.gradeTable = s.averageLine = s.teacherSignature = s.guardianSignature = options;
    s.lowerBounds = {"19,2", "17,6", "15", "12,2", "7", "0"};
    s.topBound = "20";
    return s;
}

struct Box {
    double left, top, right, bottom;
};

Box BoxOf(const PaperText& t) {
    return {t.x, t.top, t.x + t.width, t.top + t.height};
}

// Strict comparison with 1e-6 slack: boxes that merely touch, such as a.right = 100 and b.left =
// 100, do not overlap, nor do boxes that differ only by rounding.
bool Overlap(const Box& a, const Box& b) {
    constexpr double e = 1e-6;
    return a.left < b.right - e && b.left < a.right - e && a.top < b.bottom - e &&
           b.top < a.bottom - e;
}

// The box must keep the margin on all four sides, with the same 1e-6 slack.
bool Inside(const Box& b, const PaperFormat& f) {
    constexpr double e = 1e-6;
    return b.left >= f.margin - e && b.top >= f.margin - e && b.right <= f.width - f.margin + e &&
           b.bottom <= f.height - f.margin + e;
}

QString Where(int page, const PaperText& t) {
    return QStringLiteral("page %1, \"%2\" at %3, %4")
        .arg(page)
        .arg(ToQString(t.text))
        .arg(t.x)
        .arg(t.top);
}

// The words as the column below each page's header shows them, up to the
// total: the lines of one word stand 1.5 sizes apart and are joined, a new
// word starts 9 mm below the last.
TextList WordsOnPaper(const PaperDocument& doc, double columnLeft) {
    TextList words;
    for (const PaperPage& page : doc.pages) {
        // Takes each page's first line as the header rule, so every page needs at least one line;
        // texts at or above it belong to the header.
        const double rule = page.lines.front().y1;  // the header's rule
        double lastTop = -1000;
        for (const PaperText& t : page.texts) {
            // The first text starting with '/' is the total "/N", which ends the word column;
            // nothing after it counts, later pages included.
            if (t.text.front() == '/') {
                return words;
            }
            // Only texts at the column's left edge count, minus the name label and the
            // instructions that start with "Bitte ".
            if (t.top <= rule || t.x != columnLeft || t.text == "Name:" ||
                t.text.rfind("Bitte ", 0) == 0) {
                continue;
            }
            // A text less than one word step below the previous one is a continuation line and
            // joins the last word. lastTop restarts at -1000 on each page, so every page's first
            // text opens a new word.
            if (t.top - lastTop < kPaperWordStep - 1e-6) {
                words.back() += t.text;
            } else {
                words.push_back(t.text);
            }
            lastTop = t.top;
        }
    }
    return words;
}

}  // namespace

class PaperSheetTest : public QObject {
    Q_OBJECT
  private slots:
    void layout_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("options");
        QTest::addColumn<bool>("longHeading");
        QTest::addColumn<bool>("letter");
        // 5 × 2 × 2 × 2 = 40 rows, from an empty sheet up to 1000 words.
        for (int words : {0, 5, 40, 100, 1000}) {
            for (bool options : {false, true}) {
                for (bool longHeading : {false, true}) {
                    for (bool letter : {false, true}) {
                        QTest::addRow("%d words, options %s, %s heading, %s", words,
                                      options ? "on" : "off", longHeading ? "long" : "short",
                                      letter ? "Letter" : "A4")
                            << words << options << longHeading << letter;
                    }
                }
            }
        }
    }
    void layout() {
        QFETCH(int, words);
        QFETCH(bool, options);
        QFETCH(bool, longHeading);
        QFETCH(bool, letter);
        // The long heading is 120 characters, with its only blank near the end.
        const Text heading = longHeading ? Text(118, 'H') + " !" : "Lektion 7";
        const Sheet s = ContentOf(words, options, heading, 768);
        const PaperFormat format = FormatOf(letter ? PaperSize::Letter : PaperSize::A4);
        FixedMeasure measure;
        const PaperDocument doc = LayOutPaperSheet(s, format, measure);
        QCOMPARE(doc.title, ToQString(heading));
        QVERIFY(!doc.pages.empty());

        // The same content from a larger screen gives the same paper.
        const PaperDocument again =
            LayOutPaperSheet(ContentOf(words, options, heading, 1440), format, measure);
        // Positions from the two screens must match. QCOMPARE on doubles is fuzzy, so tiny
        // rounding differences pass.
        QCOMPARE(again.pages.size(), doc.pages.size());
        for (std::size_t p = 0; p < doc.pages.size(); ++p) {
            QCOMPARE(again.pages[p].texts.size(), doc.pages[p].texts.size());
            for (std::size_t i = 0; i < doc.pages[p].texts.size(); ++i) {
                QCOMPARE(again.pages[p].texts[i].x, doc.pages[p].texts[i].x);
                QCOMPARE(again.pages[p].texts[i].top, doc.pages[p].texts[i].top);
            }
        }

        const int pages = static_cast<int>(doc.pages.size());
        // Counts each text over all pages seen so far, for the page numbers and the optional
        // labels checked below.
        std::map<Text, int> seen;
        for (int p = 0; p < pages; ++p) {
            const PaperPage& page = doc.pages[static_cast<std::size_t>(p)];
            for (std::size_t i = 0; i < page.texts.size(); ++i) {
                const PaperText& t = page.texts[i];
                QVERIFY2(Inside(BoxOf(t), format), qPrintable(Where(p, t)));
                // Only two sizes occur: bold texts use the heading size, all others the text size.
                // The stored width must be exactly what the measure gives.
                QCOMPARE(t.size, t.bold ? kPaperHeadingSize : kPaperTextSize);
                QCOMPARE(t.width, measure.Width(t.text, t.size, t.bold));
                // Every pair of texts on the page is checked once, j after i.
                for (std::size_t j = i + 1; j < page.texts.size(); ++j) {
                    QVERIFY2(!Overlap(BoxOf(t), BoxOf(page.texts[j])),
                             qPrintable(Where(p, t) + " / " + Where(p, page.texts[j])));
                }
                for (const PaperLine& l : page.lines) {
                    // A line becomes a degenerate box, so a horizontal line through a text's
                    // height counts as overlap, while one along its edge does not.
                    const Box line{std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.x1, l.x2),
                                   std::max(l.y1, l.y2)};
                    QVERIFY2(!Overlap(BoxOf(t), line), qPrintable(Where(p, t)));
                }
                ++seen[t.text];
            }
            for (const PaperLine& l : page.lines) {
                QVERIFY(Inside({std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.x1, l.x2),
                                std::max(l.y1, l.y2)},
                               format));
            }
            for (const PaperBox& b : page.boxes) {
                QVERIFY(Inside({b.left, b.top, b.right, b.bottom}, format));
            }
            // Every page carries the header; more than one says which it is.
            QCOMPARE(page.texts.front().text, Text("Englisch - Deutsch"));
            const Text number = "Seite " + IntToStr(p + 1) + " von " + IntToStr(pages);
            // The label "Seite p von n" must appear exactly when the document has more than one
            // page.
            QCOMPARE(seen.count(number) == 1, pages > 1);
        }

        // Every word once, in the order drawn, the tail after the last.
        QCOMPARE(WordsOnPaper(doc, format.margin), s.words);
        // The total "/N" must be on the last page; it is also where WordsOnPaper stopped
        // collecting, after the words matched s.words in order.
        const PaperPage& last = doc.pages.back();
        const auto points = std::find_if(last.texts.begin(), last.texts.end(), [&](auto& t) {
            return t.text == "/" + IntToStr(s.totalPoints);
        });
        QVERIFY2(points != last.texts.end(), "the total is on the last page");
        // "Note:" appears once always. The other labels and the texts "19,2" and "6" appear once
        // with options and never without.
        const Text expected[] = {"Note:",
                                 "Der Durchschnitt ist:",
                                 "Unterschrift des Lehrers:",
                                 "Unterschrift des Erziehungsberechtigten:",
                                 "19,2",
                                 "6"};
        for (const Text& text : expected) {
            const bool wanted = text == "Note:" || options;
            // For a text never drawn, operator[] adds a zero entry, which is what the comparison
            // expects then.
            QCOMPARE(seen[text], wanted ? 1 : 0);
        }
        // Answer lines, one per word, all of one length.
        std::map<long, int> lengths;
        for (const PaperPage& page : doc.pages) {
            for (const PaperLine& l : page.lines) {
                // Answer lines are horizontal and end at the right margin, starting more than 1
                // point right of the left margin. Rounding their lengths to thousandths of a point
                // groups equal lengths despite float noise.
                if (l.x2 == format.width - format.margin && l.y1 == l.y2 &&
                    l.x1 > format.margin + 1) {
                    ++lengths[std::lround((l.x2 - l.x1) * 1000)];
                }
            }
        }
        if (words > 0) {
            QCOMPARE(lengths.size(), std::size_t(1));
            QCOMPARE(lengths.begin()->second, words);
            // On A4 the printable width is 595.276 - 2 × 42.52 ≈ 510.24 points, so each answer
            // line must exceed about 255.1.
            QVERIFY(lengths.begin()->first / 1000.0 > 0.5 * (format.width - 2 * format.margin));
        }
    }

    // Word lines 9 mm apart, a long word in lines of its own without a gap.
    void wordLinesAreNineMillimetresApart() {
        FixedMeasure measure;
        Sheet s = ContentOf(3, false, "Test", 768);
        // With only three words the long word is left out, so each word is a single line and the
        // gaps are pure word steps.
        const PaperDocument doc = LayOutPaperSheet(s, FormatOf(PaperSize::A4), measure);
        std::vector<double> tops;
        for (const PaperText& t : doc.pages[0].texts) {
            if (t.text.rfind("wort", 0) == 0) {
                tops.push_back(t.top);
            }
        }
        QCOMPARE(tops.size(), std::size_t(3));
        QCOMPARE(tops[1] - tops[0], kPaperWordStep);
        QCOMPARE(tops[2] - tops[1], kPaperWordStep);
        // 9 mm is 9 × 72 / 25.4 ≈ 25.51 points.
        QVERIFY(qAbs(kPaperWordStep - 25.51) < 0.01);
    }

    void wrapping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");  // in characters of 1 point
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits") << "ab cd" << 5.0 << QStringList{"ab cd"};
        QTest::newRow("between words") << "ab cd ef" << 5.0 << QStringList{"ab cd", "ef"};
        // "gh ij" would need 5, so after the long word is cut into 3-character pieces, "ij" starts
        // a line of its own.
        QTest::newRow("inside a long word")
            << "abcdefgh ij" << 3.0 << QStringList{"abc", "def", "gh", "ij"};
        QTest::newRow("empty") << "" << 3.0 << QStringList{};
        // Below one character's width, each line still takes a single character rather than none.
        QTest::newRow("narrower than a letter") << "abc" << 0.5 << QStringList{"a", "b", "c"};
    }
    void wrapping() {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(QStringList, lines);
        // Size 1 / 0.55 makes every character exactly 1 point wide, so width counts characters:
        // "ab cd" is 5 and just fits a width of 5.
        FixedMeasure measure;  // 0.55 points a character at size 1 / 0.55
        QCOMPARE(WrapText(measure, FromQString(text), width, 1 / 0.55, false), Texts(lines));
    }

    void paperOfLocale_data() {
        QTest::addColumn<int>("paperWidth");
        QTest::addColumn<bool>("usUnits");
        QTest::addColumn<bool>("letter");
        // A known paper width overrides the units: 210 mm gives A4 even with US units, and 216 mm
        // gives Letter without them. A width of 0 falls back to the units.
        QTest::newRow("LC_PAPER Germany") << 210 << true << false;
        QTest::newRow("LC_PAPER United States") << 216 << false << true;
        QTest::newRow("no paper, metric") << 0 << false << false;
        QTest::newRow("no paper, US units") << 0 << true << true;
    }
    void paperOfLocale() {
        QFETCH(int, paperWidth);
        QFETCH(bool, usUnits);
        QFETCH(bool, letter);
        QCOMPARE(PaperForLocale(paperWidth, usUnits) == PaperSize::Letter, letter);
    }

    void margins() {
        const PaperFormat a4 = FormatOf(PaperSize::A4);
        // A4 is 210 × 297 mm: 210 × 72 / 25.4 ≈ 595.276 and 297 mm ≈ 841.89 points; the default 15
        // mm margin is ≈ 42.52.
        QVERIFY(qAbs(a4.width - 595.276) < 0.01);
        QVERIFY(qAbs(a4.height - 841.89) < 0.01);
        QVERIFY(qAbs(a4.margin - 42.52) < 0.01);  // 15 mm
        // Letter is 8.5 × 11 inches, or 612 × 792 points; the second argument replaces the default
        // margin.
        const PaperFormat letter = FormatOf(PaperSize::Letter, 50);
        QCOMPARE(letter.width, 612.0);
        QCOMPARE(letter.height, 792.0);
        QCOMPARE(letter.margin, 50.0);  // a printer that needs more
    }
};

PAUKOMAT_TEST_MAIN(PaperSheetTest)
#include "paper_sheet_test.moc"
