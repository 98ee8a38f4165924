// The learning mode's clock set for a test run.
#include <QDateTime>
#include <QTest>

#include "learn/learn_clock.h"
#include "test_main.h"

// Checks that LearnClockOffset reads the setting as a local date and time and returns the offset
// that moves the system clock onto it. Empty, unreadable or impossible settings give no offset.
class LearnClockTest : public QObject {
    Q_OBJECT
  private slots:
    void offsetOfTheSetTime_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("localTime");  // empty: no offset
        QTest::newRow("minutes") << "2027-01-04T09:00"
                                 << "2027-01-04T09:00:00";
        // Spaces around the text are ignored, and seconds are kept.
        QTest::newRow("seconds, spaces around") << " 2027-01-10T03:59:30 "
                                                << "2027-01-10T03:59:30";
        QTest::newRow("not set") << ""
                                 << "";
        QTest::newRow("a date alone: its midnight") << "2027-01-04"
                                                    << "2027-01-04T00:00:00";
        QTest::newRow("unreadable") << "morgen"
                                    << "";
        // 30 February does not exist, so there is no offset rather than a rolled-over date.
        QTest::newRow("no such day") << "2027-02-30T09:00"
                                     << "";
    }
    void offsetOfTheSetTime() {
        QFETCH(QString, setting);
        QFETCH(QString, localTime);
        // Any fixed system time would do, since only the system time plus the offset is compared.
        const std::int64_t system = 1'800'000'000'000;
        const std::optional<std::int64_t> offset = LearnClockOffset(setting, system);
        if (localTime.isEmpty()) {
            QVERIFY(!offset);
            return;
        }
        QVERIFY(offset);
        // A string with no zone, read with Qt::ISODate, gives a local time, matching the local
        // reading of the setting.
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(system + *offset),
                 QDateTime::fromString(localTime, Qt::ISODate));
    }
};

PAUKOMAT_TEST_MAIN(LearnClockTest)
#include "learn_clock_test.moc"
