/*
 * Checks CountList, which keeps every repeat-count text exactly as given and holds a number only
 * for texts that are a plain int, meaning IntToStr of that value gives the same bytes back. The
 * data rows probe the edges of that rule: the ends of the int range, signs, leading zeros, blanks
 * and bytes that are no digits. QuizValue ties each kept number to what StrToInt reads from the
 * same text. A second test covers Append with a repeat count, equality by text, Reserve and clear.
 */
#include <QTest>
#include <climits>
#include <optional>

#include "count_fixtures.h"
#include "error_of.h"
#include "lists/count_list.h"
#include "platform/text.h"
#include "test_main.h"
#include "text_fixtures.h"

namespace {

// The value the quiz reads from `text`, or nothing where StrToInt refuses it.
std::optional<int> QuizValue(const Text& text) {
    std::optional<int> value;
    // ErrorOf turns a refusal into an error text, which is dropped here, so value stays empty
    // exactly where StrToInt refused.
    ErrorOf([&] { value = StrToInt(text); });
    return value;
}

}  // namespace

class CountListTest : public QObject {
    Q_OBJECT
  private slots:
    // Every text comes back byte for byte; only the texts IntToStr gives
    // for their own value are kept as numbers.
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("plain");
        QTest::newRow("the usual count") << QByteArray("3") << true;
        QTest::newRow("zero") << QByteArray("0") << true;
        QTest::newRow("two digits") << QByteArray("10") << true;
        QTest::newRow("negative") << QByteArray("-7") << true;
        // INT_MAX and INT_MIN are the ends of what may be kept as a number, and each is its own
        // IntToStr output.
        QTest::newRow("largest") << QByteArray("2147483647") << true;
        QTest::newRow("smallest") << QByteArray("-2147483648") << true;
        // One past either end has no int value, so a number kept for it could never print back as
        // the same text.
        QTest::newRow("one above the largest") << QByteArray("2147483648") << false;
        QTest::newRow("one below the smallest") << QByteArray("-2147483649") << false;
        // In 32 bits 2^32 wraps to 0 and 2^32 + 3 to 3, so these rows catch a reading that wraps
        // silently instead of refusing.
        QTest::newRow("two to the 32") << QByteArray("4294967296") << false;
        QTest::newRow("two to the 32 plus 3") << QByteArray("4294967299") << false;
        QTest::newRow("eleven digits") << QByteArray("12345678901") << false;
        // IntToStr(3) gives "3", not "03", so a leading zero breaks the round trip; "-0", "-03",
        // "+3" and "+0" fail the same way.
        QTest::newRow("leading zero") << QByteArray("03") << false;
        QTest::newRow("zeros only") << QByteArray("00") << false;
        QTest::newRow("negative zero") << QByteArray("-0") << false;
        QTest::newRow("negative leading zero") << QByteArray("-03") << false;
        QTest::newRow("plus sign") << QByteArray("+3") << false;
        QTest::newRow("plus zero") << QByteArray("+0") << false;
        QTest::newRow("sign alone") << QByteArray("-") << false;
        QTest::newRow("two signs") << QByteArray("--3") << false;
        // Blanks and tabs stay in the text but make it no number, although the digits alone would
        // read.
        QTest::newRow("blank before") << QByteArray(" 3") << false;
        QTest::newRow("blank after") << QByteArray("3 ") << false;
        QTest::newRow("tab") << QByteArray("\t3") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("letter") << QByteArray("x") << false;
        QTest::newRow("digits and letter") << QByteArray("3x") << false;
        QTest::newRow("hexadecimal") << QByteArray("0x3") << false;
        // Bytes above 0x7F, alone or after a digit, must not be taken for digits.
        QTest::newRow("superscript three") << QByteArray("\xB3") << false;
        QTest::newRow("byte 0xFF after a digit") << QByteArray("3\xFF") << false;
        QTest::newRow("byte 0x80") << QByteArray("\x80") << false;
        // ':' comes right after '9' and '/' right before '0' in ASCII, so a digit range check off
        // by one would accept them.
        QTest::newRow("colon, one above nine") << QByteArray(":") << false;
        QTest::newRow("slash, one below zero") << QByteArray("/") << false;
    }
    void roundTrip() {
        QFETCH(QByteArray, text);
        QFETCH(bool, plain);
        const Text t = text.toStdString();
        // Between texts of both kinds, so the places of the kept texts show.
        CountList counts;
        counts.Append("x");
        counts.Append(t);
        counts.Append("7");
        counts.Append(t);
        QCOMPARE(counts.size(), std::size_t(4));
        QCOMPARE(counts.Texts(), (TextList{"x", t, "7", t}));
        QCOMPARE(counts.TextAt(1), t);
        QCOMPARE(counts.TextAt(3), t);
        // "x" gives nullopt and "7" gives 7 on either side of the row's text, so a wrong index
        // would show.
        QCOMPARE(counts.NumberAt(0), std::nullopt);
        QCOMPARE(counts.NumberAt(2), std::optional<int>(7));
        // A number is only ever given where the quiz reads the same value.
        QCOMPARE(counts.NumberAt(1).has_value(), plain);
        if (plain) {
            QCOMPARE(counts.NumberAt(1), QuizValue(t));
            // Printing the kept number again must give the very bytes of the text; that is what
            // plain means here.
            QCOMPARE(IntToStr(*counts.NumberAt(1)), t);
        }
        // PlainNumber is the same rule for a lone text, and CountsOf must keep the text unchanged
        // whether or not it is plain.
        QCOMPARE(PlainNumber(t).has_value(), plain);
        QCOMPARE(CountsOf(TextList{t}).Texts(), TextList{t});
    }

    // Appending copies, as the old format's counts are made, then emptying
    // and filling again.
    void appendAndClear() {
        CountList counts;
        QVERIFY(counts.empty());
        // Append(n, text) adds n copies and n = 0 adds none, so the texts become "3" three times,
        // "+1" twice and "-2" once.
        counts.Append(3, "3");
        counts.Append(0, "x");
        counts.Append(2, "+1");
        counts.Append(0, "5");
        counts.Append(1, "-2");
        QCOMPARE(counts.Texts(), (TextList{"3", "3", "3", "+1", "+1", "-2"}));
        // Runs of one text that is no plain number, and a different one after.
        CountList run;
        // Single and counted Appends add copies in order, for non-numbers and empty texts too: 1 +
        // 1 + 2 copies of " 3".
        run.Append(" 3");
        run.Append(" 3");
        run.Append(2, " 3");
        run.Append(" 4");
        run.Append("");
        run.Append("");
        QCOMPARE(run.Texts(), (TextList{" 3", " 3", " 3", " 3", " 4", "", ""}));
        // Index 4 is the second "+1", no plain number; index 5 is "-2", kept as -2.
        QCOMPARE(counts.NumberAt(4), std::nullopt);
        QCOMPARE(counts.NumberAt(5), std::optional<int>(-2));
        // Equality goes by the texts in order: one more entry, or "1" where "+1" stood, makes the
        // lists differ.
        QVERIFY(counts == CountsOf({"3", "3", "3", "+1", "+1", "-2"}));
        QVERIFY(counts != CountsOf({"3", "3", "3", "+1", "+1", "-2", "3"}));
        QVERIFY(counts != CountsOf({"3", "3", "3", "+1", "1", "-2"}));

        // Reserve only makes room; the six entries stay.
        counts.Reserve(1000);
        QCOMPARE(counts.size(), std::size_t(6));
        counts.clear();
        QVERIFY(counts.empty());
        QCOMPARE(counts.size(), std::size_t(0));
        QCOMPARE(counts.Texts(), TextList{});
        // Nothing of before shows through the texts kept after a clear.
        counts.Append("y");
        counts.Append(2, "4");
        QCOMPARE(counts.Texts(), (TextList{"y", "4", "4"}));
        QCOMPARE(counts.TextAt(0), Text("y"));
    }
};

PAUKOMAT_TEST_MAIN(CountListTest)
#include "count_list_test.moc"
