#include <QTest>
#include <new>
#include <string>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/guard.h"
#include "platform/qt_dialogs.h"
#include "scripted_dialogs.h"
#include "test_main.h"

class DialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void fileFilters_data() {
        QTest::addColumn<QString>("bars");
        QTest::addColumn<QString>("qt");
        QTest::newRow("open")
            << "Vokabeldateien (*.pauko1)|*.pauko1|Alte Vokabeldateien (*.pauko)|*.pauko"
            << "Vokabeldateien (*.pauko1);;Alte Vokabeldateien (*.pauko)";
        QTest::newRow("save") << "Vokabeldateien|*.pauko"
                              << "Vokabeldateien (*.pauko)";
        QTest::newRow("two patterns") << "Bilder|*.bmp;*.dib"
                                      << "Bilder (*.bmp *.dib)";
    }
    void fileFilters() {
        QFETCH(QString, bars);
        QFETCH(QString, qt);
        QCOMPARE(QtFileFilter(bars), qt);
    }

    void lineFeedCarriageReturnShowsAsOneBreak() {
        QCOMPARE(DisplayText(QStringLiteral("a\n\rb\n\rc")), QStringLiteral("a\nb\nc"));
        QCOMPARE(DisplayText(QStringLiteral("a\r\nb\rc")), QStringLiteral("a\nb\nc"));
    }

    void guardShowsErrorAndRunsOn() {
        ScriptedDialogs dialogs;
        bool after = false;
        RunGuarded(dialogs, [] { throw IntegerError("x"); });
        RunGuarded(dialogs, [&] { after = true; });
        QVERIFY(after);
        QCOMPARE(dialogs.Texts(ScriptedDialogs::Kind::ErrorReport),
                 QStringList{"'x' ist kein gültiger Integerwert."});
    }

    // The library's English texts for sizes beyond every limit never reach
    // the learner.
    void guardShowsMemoryFailuresInGerman_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("allocation") << 0;
        QTest::newRow("length") << 1;
        QTest::newRow("array length") << 2;
    }
    void guardShowsMemoryFailuresInGerman() {
        QFETCH(int, kind);
        ScriptedDialogs dialogs;
        RunGuarded(dialogs, [kind] {
            if (kind == 0) {
                throw std::bad_alloc();
            }
            if (kind == 1) {
                std::string().resize(std::string().max_size() + 1);
            }
            throw std::bad_array_new_length();
        });
        QCOMPARE(dialogs.Texts(ScriptedDialogs::Kind::ErrorReport),
                 QStringList{"Zu wenig Arbeitsspeicher."});
    }

    void timeOfDayHasNoZone() {
        const Text text = TimeOfDayText(QTime(14, 5, 33));
        QCOMPARE(ToQString(text), QStringLiteral("14:05:33"));
    }
};

PAUKOMAT_TEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
