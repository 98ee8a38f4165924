/*
 * Drives a real QLineEdit carrying a Cp1252Validator through the clipboard and insert(), so what
 * is checked is the text Qt keeps after the validator has fixed or refused the input. Line breaks
 * and tabs become blanks, with CR LF counting as one. Any other control character, or a character
 * outside code page 1252, makes the whole paste be refused and leaves "ab".
 */
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "platform/cp1252_validator.h"
#include "test_main.h"

class Cp1252ValidatorTest : public QObject {
    Q_OBJECT
  private slots:
    // What a paste or a key leaves in a box that holds "ab" with the cursor
    // after the "a".
    void pasteIntoBox_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "xy"
                               << "axyb";
        QTest::newRow("umlauts") << QString::fromUtf8("äß€") << QString::fromUtf8("aäß€b");
        QTest::newRow("trailing line feed") << "dog\n"
                                            << "adog b";
        QTest::newRow("cr lf is one blank") << "x\r\ny"
                                            << "ax yb";
        QTest::newRow("lone cr") << "x\ry"
                                 << "ax yb";
        QTest::newRow("two lines and a tab") << "x\n\ny\tz"
                                             << "ax  y zb";
        // The explicit length of 3 is needed, since a plain literal would end at the NUL and paste
        // only "x".
        QTest::newRow("nul refused") << QString::fromUtf8("x\0y", 3) << "ab";
        QTest::newRow("escape refused") << "x\x1By"
                                        << "ab";
        QTest::newRow("delete refused") << "x\x7Fy"
                                        << "ab";
        QTest::newRow("outside the code page refused") << QString::fromUtf8("x→y") << "ab";
    }
    void pasteIntoBox() {
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        QLineEdit edit;
        edit.setValidator(new Cp1252Validator(&edit));
        edit.setText("ab");
        edit.setCursorPosition(1);
        QApplication::clipboard()->setText(pasted);
        edit.paste();
        QCOMPARE(edit.text(), text);
    }

    // The two CR LF pairs become two blanks, so "x y " goes in after "a". The cursor lands at 1 +
    // 4 = 5, just before "b", and not where the six unfixed characters would have put it.
    void cursorStaysBehindPastedText() {
        QLineEdit edit;
        edit.setValidator(new Cp1252Validator(&edit));
        edit.setText("ab");
        edit.setCursorPosition(1);
        edit.insert("x\r\ny\r\n");
        QCOMPARE(edit.text(), QString("ax y b"));
        QCOMPARE(edit.cursorPosition(), 5);
    }
};

PAUKOMAT_TEST_MAIN(Cp1252ValidatorTest)
#include "cp1252_validator_test.moc"
