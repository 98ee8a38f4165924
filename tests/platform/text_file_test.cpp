#include <QDir>
#include <QFile>
#include <QTest>

#include "platform/errors.h"
#include "platform/text_file.h"
#include "temp_data_folder.h"
#include "test_main.h"

Q_DECLARE_METATYPE(TextList)

namespace {

TextList Split(const QByteArray& bytes) {
    return SplitLines(bytes.constData(), bytes.size());
}

}  // namespace

class TextFileTest : public QObject {
    Q_OBJECT
  private slots:
    void splitLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextList>("lines");
        QTest::newRow("empty") << QByteArray() << TextList{};
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << TextList{"a", "b"};
        QTest::newRow("cr only") << QByteArray("a\rb\r") << TextList{"a", "b"};
        QTest::newRow("lf only") << QByteArray("a\nb\n") << TextList{"a", "b"};
        QTest::newRow("no last end") << QByteArray("a\r\nb") << TextList{"a", "b"};
        QTest::newRow("mixed") << QByteArray("a\nb\rc\r\nd") << TextList{"a", "b", "c", "d"};
        QTest::newRow("empty lines") << QByteArray("\r\n\r\nx\r\n") << TextList{"", "", "x"};
        QTest::newRow("lf cr is two ends") << QByteArray("a\n\rb") << TextList{"a", "", "b"};
        QTest::newRow("nul ends text") << QByteArray("a\r\nb\0c\r\nd", 10) << TextList{"a", "b"};
        QTest::newRow("nul first") << QByteArray("\0a", 2) << TextList{};
        QTest::newRow("blanks kept") << QByteArray(" a \r\n\t") << TextList{" a ", "\t"};
    }
    void splitLines() {
        QFETCH(QByteArray, bytes);
        QFETCH(TextList, lines);
        QCOMPARE(Split(bytes), lines);
    }

    void writeEndsEveryLineWithCrLf() {
        TempDataFolder folder;
        const QString path = folder.path("out.txt");
        WriteTextFile(path, {"Haus", "", "\xE4\xDF"});
        QCOMPARE(ReadBytes(path), QByteArray("Haus\r\n\r\n\xE4\xDF\r\n"));
        QCOMPARE(ReadTextFile(path), (TextList{"Haus", "", "\xE4\xDF"}));
        WriteTextFile(path, {});
        QCOMPARE(ReadBytes(path), QByteArray());
    }

    void writeReplacesWholeFile() {
        TempDataFolder folder;
        const QString path = folder.path("out.txt");
        WriteBytes(path, QByteArray(1000, 'x'));
        WriteTextFile(path, {"a"});
        QCOMPARE(ReadBytes(path), QByteArray("a\r\n"));
        // No temporary file is left behind.
        QCOMPARE(QDir(folder.root()).entryList(QDir::Files), QStringList{"out.txt"});
    }

    void readFailures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing")
            << "missing.txt"
            << "Das System kann die angegebene Datei oder den Pfad nicht finden.";
        QTest::newRow("folder") << "sub"
                                << "Der angegebene Pfad ist ein Ordner.";
    }
    void readFailures() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        TempDataFolder folder;
        QDir(folder.root()).mkdir("sub");
        const QString path = folder.path(name);
        try {
            ReadTextFile(path);
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), "Datei " + path + " kann nicht geöffnet werden. " + reason);
        }
    }

    void writeFailures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder")
            << "nowhere/out.txt"
            << "Das System kann die angegebene Datei oder den Pfad nicht finden.";
        QTest::newRow("is a folder") << "sub"
                                     << "Der angegebene Pfad ist ein Ordner.";
    }
    void writeFailures() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        TempDataFolder folder;
        QDir(folder.root()).mkdir("sub");
        const QString path = folder.path(name);
        try {
            WriteTextFile(path, {"a"});
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), "Datei \"" + path + "\" kann nicht erstellt werden. " + reason);
        }
    }

    void folderHelpers() {
        TempDataFolder folder;
        const QString sub = folder.path("a");
        QVERIFY(!FolderExists(sub));
        CreateFolder(sub);
        CreateFolder(sub);  // a second time is no error
        QVERIFY(FolderExists(sub));
        CreateFolder(folder.path("x/y"));  // only the last level is created
        QVERIFY(!FolderExists(folder.path("x/y")));
        QVERIFY(!FileExists(sub));
        WriteBytes(folder.path("f"), "1");
        QVERIFY(FileExists(folder.path("f")));
        QVERIFY(DeleteFile(folder.path("f")));
        QVERIFY(!FileExists(folder.path("f")));
        QVERIFY(DeleteFile(folder.path("f")));
    }
};

PAUKOMAT_TEST_MAIN(TextFileTest)
#include "text_file_test.moc"
