/*
 * Tests the text helpers the program builds on. They convert between QString and the single-byte
 * Text type in code page 1252, check whether a QString fits that code page, and fold case for A-Z
 * only. They also cover StrToInt with its German error message, checked list access through At,
 * and how ErrorReportText ends a message. Each slot builds inputs, calls one helper and compares
 * the result with fixed expectations; a thrown error is caught as text through ErrorOf.
 */
#include <QTest>

#include "error_of.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "test_main.h"

class TextTest : public QObject {
    Q_OBJECT
  private slots:
    // The loop starts at 1, so the zero byte is left out; a wide size other than 255 would mean
    // some byte widened into several QChars or vanished.
    void everyByteRoundTrips() {
        Text all;
        for (int b = 1; b < 256; ++b) {
            all.push_back(static_cast<char>(b));
        }
        const QString wide = ToQString(all);
        QCOMPARE(wide.size(), 255);
        QVERIFY(IsCp1252(wide));
        QCOMPARE(FromQString(wide), all);
    }

    void umlautsAreOneByte() {
        // Each of the five characters must become exactly one byte, and the bytes must turn back
        // into the same characters.
        const Text bytes = FromQString(QStringLiteral("Äöüß€"));
        QCOMPARE(bytes, Text("\xC4\xF6\xFC\xDF\x80"));
        QCOMPARE(ToQString(bytes), QStringLiteral("Äöüß€"));
    }

    void charactersOutsideTheCodePage() {
        QVERIFY(!IsCp1252(QStringLiteral("Ж")));
        QVERIFY(!IsCp1252(QStringLiteral("a\u4E2D")));
        QVERIFY(IsCp1252(QStringLiteral("Straße – „Haus“")));
    }

    // Only ASCII A-Z fold, so Ä and Ö keep their case and "Ärger" differs from "ärger"; texts of
    // different length are never equal.
    void foldTouchesOnlyAtoZ() {
        QCOMPARE(FoldAtoZ(FromQString(QStringLiteral("HAUS Äpfel ÖL"))),
                 FromQString(QStringLiteral("haus Äpfel Öl")));
        QVERIFY(EqualFoldAtoZ("Haus", "hAUS"));
        QVERIFY(!EqualFoldAtoZ(FromQString(QStringLiteral("Ärger")),
                               FromQString(QStringLiteral("ärger"))));
        QVERIFY(!EqualFoldAtoZ("Haus", "Hause"));
    }

    void strToInt_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << QByteArray("0") << true << 0;
        QTest::newRow("plain") << QByteArray("209") << true << 209;
        QTest::newRow("negative") << QByteArray("-5") << true << -5;
        QTest::newRow("plus") << QByteArray("+7") << true << 7;
        QTest::newRow("leading zeros") << QByteArray("007") << true << 7;
        QTest::newRow("max") << QByteArray("2147483647") << true << 2147483647;
        // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int before the
        // minus is applied.
        QTest::newRow("min") << QByteArray("-2147483648") << true << int(-2147483647 - 1);
        QTest::newRow("overflow") << QByteArray("2147483648") << false << 0;
        QTest::newRow("empty") << QByteArray("") << false << 0;
        QTest::newRow("sign only") << QByteArray("-") << false << 0;
        // A leading blank is refused, so StrToInt does no trimming.
        QTest::newRow("blank") << QByteArray(" 1") << false << 0;
        QTest::newRow("trailing text") << QByteArray("12a") << false << 0;
        QTest::newRow("decimal point") << QByteArray("1.5") << false << 0;
    }
    void strToInt() {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        const Text t = text.toStdString();
        if (valid) {
            QCOMPARE(StrToInt(t), value);
        } else {
            // The message quotes the input in single quotes; every invalid row is ASCII, so
            // fromLatin1 rebuilds it exactly.
            QCOMPARE(ErrorOf([&] { StrToInt(t); }),
                     "'" + QString::fromLatin1(text) + "' ist kein gültiger Integerwert");
        }
    }

    void checkedAccess() {
        const TextList list{"a", "b"};
        QCOMPARE(At(list, 1), Text("b"));
        // Index 2 on a two-element list fails, and the message carries the index that was asked
        // for.
        QCOMPARE(ErrorOf([&] { At(list, 2); }),
                 QStringLiteral("Listenindex überschreitet das Maximum (2)"));
    }

    void errorReportEndsWithOneFullStop() {
        QCOMPARE(ErrorReportText(QStringLiteral("Listenindex überschreitet das Maximum (3)")),
                 QStringLiteral("Listenindex überschreitet das Maximum (3)."));
        // A full stop is added only when one is missing, so a message that already ends in one is
        // not doubled.
        QCOMPARE(ErrorReportText(QStringLiteral("Zugriff verweigert.")),
                 QStringLiteral("Zugriff verweigert."));
    }
};

PAUKOMAT_TEST_MAIN(TextTest)
#include "text_test.moc"
