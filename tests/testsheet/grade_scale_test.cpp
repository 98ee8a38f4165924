/*
 * Data-driven Qt tests of three grade-scale functions. MultiplyPoints takes two integer texts; it
 * must wrap like 32-bit two's-complement arithmetic and must reject anything but a plain integer
 * with a message that quotes the text. AutomaticGradeScale has its six upper and six lower bounds
 * compared as text, and GeneralNumber is checked across locales. Each _data slot builds the rows
 * with which QTest runs its namesake slot.
 */
#include <QTest>

#include "error_of.h"
#include "platform/text.h"
#include "test_main.h"
#include "testsheet/grade_scale.h"
#include "text_fixtures.h"

namespace {

// Turns the six bounds of a scale row into QStrings, so QCOMPARE can show both lists when they
// differ.
QStringList Strings(const std::array<Text, 6>& row) {
    QStringList out;
    for (const Text& t : row) {
        out << ToQString(t);
    }
    return out;
}

}  // namespace

class GradeScaleTest : public QObject {
    Q_OBJECT
  private slots:
    void multiplyPoints_data() {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("total");
        QTest::newRow("initial") << "1"
                                 << "1" << 1;
        QTest::newRow("2 x 10") << "2"
                                << "10" << 20;
        QTest::newRow("negative") << "-2"
                                  << "5" << -10;
        QTest::newRow("plus sign") << "+3"
                                   << "4" << 12;
        QTest::newRow("zero words") << "7"
                                    << "0" << 0;
        // 65536 × 65536 is 2^32 and wraps to exactly 0. 100000 × 100000 = 10^10, and subtracting 2
        // × 2^32 leaves 1410065408.
        QTest::newRow("wraps to 0") << "65536"
                                    << "65536" << 0;
        QTest::newRow("wraps") << "100000"
                               << "100000" << 1410065408;
        // 2147483647 × 2 = 4294967294, which is -2 as a signed 32-bit value; the smallest int
        // times -1 overflows back to itself.
        QTest::newRow("wraps negative") << "2147483647"
                                        << "2" << -2;
        QTest::newRow("smallest times -1") << "-2147483648"
                                           << "-1" << int(-2147483647 - 1);
    }
    void multiplyPoints() {
        QFETCH(QString, points);
        QFETCH(QString, words);
        QFETCH(int, total);
        QCOMPARE(MultiplyPoints(FromQString(points), FromQString(words)), total);
    }

    void multiplyPointsRejectsWhatIsNoInteger_data() {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("message");
        // Only the whole text as a decimal integer within int's range is accepted: letters, an
        // empty text, a comma fraction, 2^31 and a leading blank all fail.
        QTest::newRow("letters") << "abc"
                                 << "1"
                                 << "'abc' ist kein gültiger Integerwert";
        QTest::newRow("empty words") << "1"
                                     << ""
                                     << "'' ist kein gültiger Integerwert";
        QTest::newRow("fraction") << "1,5"
                                  << "2"
                                  << "'1,5' ist kein gültiger Integerwert";
        QTest::newRow("out of range") << "1"
                                      << "2147483648"
                                      << "'2147483648' ist kein gültiger Integerwert";
        QTest::newRow("blank") << " 1"
                               << "1"
                               << "' 1' ist kein gültiger Integerwert";
    }
    void multiplyPointsRejectsWhatIsNoInteger() {
        QFETCH(QString, points);
        QFETCH(QString, words);
        QFETCH(QString, message);
        // The text ErrorOf gives for the failing call must equal the message exactly, quoted input
        // included.
        QCOMPARE(ErrorOf([&] { MultiplyPoints(FromQString(points), FromQString(words)); }),
                 message);
    }

    void automaticScale_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("upper");
        QTest::addColumn<QStringList>("lower");
        // Upper bounds are 100, 95, 87, 74, 60 and 34 % of the total, and lower bounds are 96, 88,
        // 75, 61, 35 and 0 %, to two decimals. For 20, 0.87 × 20 = 17.4 and 0.96 × 20 = 19.2; for
        // 3333, 0.95 × 3333 = 3166.35.
        QTest::newRow("1") << 1 << Row("1; 0,95; 0,87; 0,74; 0,6; 0,34")
                           << Row("0,96; 0,88; 0,75; 0,61; 0,35; 0");
        QTest::newRow("20") << 20 << Row("20; 19; 17,4; 14,8; 12; 6,8")
                            << Row("19,2; 17,6; 15; 12,2; 7; 0");
        QTest::newRow("25") << 25 << Row("25; 23,75; 21,75; 18,5; 15; 8,5")
                            << Row("24; 22; 18,75; 15,25; 8,75; 0");
        QTest::newRow("10") << 10 << Row("10; 9,5; 8,7; 7,4; 6; 3,4")
                            << Row("9,6; 8,8; 7,5; 6,1; 3,5; 0");
        // A zero total collapses every bound to 0. A negative total mirrors the positive row, but
        // its last lower bound stays 0.
        QTest::newRow("0") << 0 << Row("0; 0; 0; 0; 0; 0") << Row("0; 0; 0; 0; 0; 0");
        QTest::newRow("-10") << -10 << Row("-10; -9,5; -8,7; -7,4; -6; -3,4")
                             << Row("-9,6; -8,8; -7,5; -6,1; -3,5; 0");
        QTest::newRow("5000") << 5000 << Row("5000; 4750; 4350; 3700; 3000; 1700")
                              << Row("4800; 4400; 3750; 3050; 1750; 0");
        QTest::newRow("3333") << 3333 << Row("3333; 3166,35; 2899,71; 2466,42; 1999,8; 1133,22")
                              << Row("3199,68; 2933,04; 2499,75; 2033,13; 1166,55; 0");
        // No thousands separator, fixed notation up to the largest total.
        QTest::newRow("largest")
            << 2147483647
            << Row("2147483647; 2040109464,65; 1868310772,89; 1589137898,78; 1288490188,2; "
                   "730144439,98")
            << Row("2061584301,12; 1889785609,36; 1610612735,25; 1309965024,67; 751619276,45; 0");
    }
    void automaticScale() {
        QFETCH(int, total);
        QFETCH(QStringList, upper);
        QFETCH(QStringList, lower);
        // QLocale() is the default locale, so the comma decimals expected above hold only where
        // that default writes a comma.
        const GradeScale scale = AutomaticGradeScale(total, QLocale());
        QCOMPARE(Strings(scale.upper), upper);
        QCOMPARE(Strings(scale.lower), lower);
    }

    void generalNumberFollowsTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        // The decimal separator follows the locale, yet English 1234567.5 gets no thousands
        // separator. Rounding noise is dropped: 19.000000000000004 prints as 19, and 0.1 + 0.2,
        // really 0.30000000000000004, prints as 0,3.
        QTest::newRow("German fraction") << german << 17.4 << "17,4";
        QTest::newRow("English fraction") << english << 17.4 << "17.4";
        QTest::newRow("English thousands") << english << 1234567.5 << "1234567.5";
        QTest::newRow("whole") << german << 19.000000000000004 << "19";
        QTest::newRow("15 digits") << german << 0.1 + 0.2 << "0,3";
        QTest::newRow("small") << german << 0.01 << "0,01";
        // Other digits and a typographic minus have no place in the code
        // page; they once came out as "?".
        const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
        // Swedish keeps its comma but gets an ASCII minus; Arabic and Persian get ASCII digits, an
        // ASCII minus and a point.
        QTest::newRow("typographic minus") << swedish << -19.14 << "-19,14";
        const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
        QTest::newRow("Arabic digits") << arabic << -1234.5 << "-1234.5";
        const QLocale persian(QLocale::Persian, QLocale::Iran);
        QTest::newRow("Persian digits") << persian << 0.95 << "0.95";
    }
    void generalNumberFollowsTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(ToQString(GeneralNumber(value, locale)), text);
    }
};

PAUKOMAT_TEST_MAIN(GradeScaleTest)
#include "grade_scale_test.moc"
