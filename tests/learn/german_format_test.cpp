/*
 * Checks that the German due-time, number, percent, date and time helpers give the same text
 * whatever the system locale. Each data function repeats its rows for every listed locale. The
 * test functions build a SystemLocale from the row's locale name, then call the helper and compare
 * its result with fixed German text.
 */
#include <QDateTime>
#include <QTest>

#include "learn/fsrs.h"
#include "learn/german_format.h"
#include "system_locale.h"
#include "test_main.h"

class GermanFormatTest : public QObject {
    Q_OBJECT
  private slots:
    // When the next card is due, from 9:00 on 5 January 2027 local time:
    // minutes within the hour, else the German day and time, whatever the
    // desktop's language.
    void dueText_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint64>("inMinutes");
        QTest::addColumn<QString>("text");
        for (const char* locale : {"de_DE", "en_US", "ar_EG", "fa_IR", "C"}) {
            const QString name = QString::fromLatin1(locale);
            // Zero minutes still reads "in 1 Minute", so a card due right now is shown as one
            // minute away.
            QTest::addRow("%s, now", locale) << name << qint64(0) << "in 1 Minute";
            QTest::addRow("%s, a minute", locale) << name << qint64(1) << "in 1 Minute";
            QTest::addRow("%s, 59 minutes", locale) << name << qint64(59) << "in 59 Minuten";
            // At 60 minutes the text switches from minutes to the full day and time: 9:00 plus 60
            // minutes gives 10:00 on the same day.
            QTest::addRow("%s, an hour", locale)
                << name << qint64(60) << "am 05.01.2027 um 10:00 Uhr";
            // 365 days plus 30 minutes: 2027 is not a leap year, so this lands on 5 January 2028
            // at 09:30.
            QTest::addRow("%s, next year", locale)
                << name << qint64(365 * 24 * 60 + 30) << "am 05.01.2028 um 09:30 Uhr";
        }
    }
    void dueText() {
        QFETCH(QString, locale);
        QFETCH(qint64, inMinutes);
        QFETCH(QString, text);
        const SystemLocale system(locale);
        // The start instant is built in local time, so the expected clock times hold in any time
        // zone.
        const std::int64_t now = QDateTime(QDate(2027, 1, 5), QTime(9, 0)).toMSecsSinceEpoch();
        // The due instant in milliseconds is inMinutes times kMsPerMinute after now.
        QCOMPARE(DueText(now + inMinutes * kMsPerMinute, now), text);
    }

    // Numbers with a dot between thousands, shares as whole percent.
    void numbers_data() {
        QTest::addColumn<QString>("locale");
        // hi_IN groups digits differently from the western pattern, so a locale-dependent grouping
        // would not give the expected dots.
        for (const char* locale : {"de_DE", "en_US", "ar_EG", "hi_IN"}) {
            QTest::newRow(locale) << QString::fromLatin1(locale);
        }
    }
    void numbers() {
        QFETCH(QString, locale);
        const SystemLocale system(locale);
        QCOMPARE(GermanNumber(0), QString("0"));
        QCOMPARE(GermanNumber(1234567), QString("1.234.567"));
        // 66.67 must come out as 67, so the share is rounded rather than cut off.
        QCOMPARE(GermanPercent(200.0 / 3.0), QString("67"));
        QCOMPARE(GermanPercent(100.0), QString("100"));
        QCOMPARE(GermanDate(QDate(2026, 12, 31)), QString("31.12.2026"));
        // Hours and minutes are both zero-padded to two digits.
        QCOMPARE(GermanTime(QTime(0, 5)), QString("00:05"));
    }
};

PAUKOMAT_TEST_MAIN(GermanFormatTest)
#include "german_format_test.moc"
