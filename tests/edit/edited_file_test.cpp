// The file behind an editor: read in every format the program reads,
// written back byte for byte as the program writes it, a change by another
// program noticed, and a full disk keeping the old file.

#include <sys/resource.h>

#include <QDateTime>
#include <QFile>
#include <QTest>
#include <csignal>

#include "edit/edited_file.h"
#include "error_of.h"
#include "file_size_limit.h"
#include "lists/list_formats.h"
#include "temp_data_folder.h"
#include "test_main.h"

namespace {

// A current-format file as the program writes it, with counts the quiz
// has lowered.
const QByteArray kCurrent(
    "14:05:33\r\nDeutsch\r\nEnglisch\r\nHaus\r\nMaus\r\n Baum "
    "\r\nhouse\r\nmouse\r\n\r\n3\r\n0\r\n12"
    "\r\n");

}  // namespace

class EditedFileTest : public QObject {
    Q_OBJECT
  private slots:
    // Opened and saved unchanged, a file the program wrote is the same file.
    void savedUnchangedIsTheSameFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("format");  // written by the program; -1 for kCurrent
        QTest::addColumn<int>("saved");   // the format the editor saves in
        QTest::newRow("current format with counts")
            << "a.pauko1" << -1 << int(WriteFormat::Current);
        QTest::newRow("old format") << "a.pauko" << int(WriteFormat::Old) << int(WriteFormat::Old);
        QTest::newRow("KVTML") << "a.kvtml" << int(WriteFormat::Kvtml) << int(WriteFormat::Kvtml);
        QTest::newRow("CSV") << "a.csv" << int(WriteFormat::Csv) << int(WriteFormat::Csv);
        QTest::newRow("TSV") << "a.tsv" << int(WriteFormat::Tsv) << int(WriteFormat::Tsv);
    }
    void savedUnchangedIsTheSameFile() {
        QFETCH(QString, name);
        QFETCH(int, format);
        QFETCH(int, saved);
        TempDataFolder folder;
        const QString path = folder.path(name);
        if (format < 0) {
            WriteBytes(path, kCurrent);
        } else {
            WriteListAs(path, static_cast<WriteFormat>(format), "09:00:00", "Deutsch", "Englisch",
                        {"Haus", "Tür; Tor", "Öl"}, {"house", "door \"x\"", "oil"});
        }
        const QByteArray before = ReadBytes(path);
        OpenedList opened = OpenListForEditing(path);
        QCOMPARE(int(opened.file.format), saved);
        QVERIFY(opened.list.size() >= 3);
        SaveEditedList(opened.file, opened.list, opened.file.timeStamp);
        QCOMPARE(ReadBytes(path), before);
        QVERIFY(!ChangedOnDisk(opened.file));
    }

    void currentFormatKeepsEditedCounts() {
        TempDataFolder folder;
        const QString path = folder.path("a.pauko1");
        WriteBytes(path, kCurrent);
        OpenedList opened = OpenListForEditing(path);
        QCOMPARE(opened.file.timeStamp, Text("14:05:33"));
        QCOMPARE(opened.list.CountText(2), Text("12"));
        QCOMPARE(opened.list.Second(2), Text());
        QVERIFY(opened.list.SetCell(1, EditColumn::Count, "5"));
        QVERIFY(opened.list.SetCell(2, EditColumn::Second, "tree"));
        SaveEditedList(opened.file, opened.list, "15:00:00");
        QCOMPARE(ReadBytes(path),
                 QByteArray("15:00:00\r\nDeutsch\r\nEnglisch\r\nHaus\r\nMaus\r\n Baum \r\nhouse\r\n"
                            "mouse\r\ntree\r\n3\r\n5\r\n12\r\n"));
    }

    // Another program's change is noticed by the bytes, not by the time
    // alone: a file written again with the same bytes has not changed.
    void changedOnDisk_data() {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<bool>("changed");
        QTest::newRow("same bytes again") << kCurrent << false;
        QTest::newRow("same size, other bytes")
            << QByteArray(kCurrent).replace("Maus", "Laus") << true;
        QTest::newRow("a pair more") << kCurrent + "x\r\n" << true;
    }
    void changedOnDisk() {
        QFETCH(QByteArray, written);
        QFETCH(bool, changed);
        TempDataFolder folder;
        const QString path = folder.path("a.pauko1");
        WriteBytes(path, kCurrent);
        const OpenedList opened = OpenListForEditing(path);
        WriteBytes(path, written);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                 QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(ChangedOnDisk(opened.file), changed);
    }

    // A full disk stops the save: the old file stays as it was, and the
    // editor's file keeps describing it.
    void fullDiskKeepsTheOldFile() {
        TempDataFolder folder;
        const QString path = folder.path("a.pauko1");
        WriteBytes(path, kCurrent);
        OpenedList opened = OpenListForEditing(path);
        std::vector<EditedPair> more(100, EditedPair{"Straßenbahnhaltestelle", "tram stop"});
        QVERIFY(opened.list.InsertRows(0, more));
        const EditedFile before = opened.file;
        QString error;
        {
            const FileSizeLimit limit(200);
            error = ErrorOf([&] { SaveEditedList(opened.file, opened.list, "15:00:00"); });
        }
        QCOMPARE(error, "Datei \"" + path +
                            "\" kann nicht erstellt werden. Die Datei ist für das Dateisystem "
                            "zu groß.");
        QCOMPARE(ReadBytes(path), kCurrent);
        QCOMPARE(opened.file.timeStamp, before.timeStamp);
        QCOMPARE(opened.file.stamp.hash, before.stamp.hash);
    }

    // "Speichern unter...": a known extension decides, else the dialog's
    // filter as in the main window; no ".pauko1" twice.
    void saveTarget_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("format");
        QTest::newRow("own name") << "/t/a" << 0 << "/t/a.pauko1" << int(WriteFormat::Current);
        QTest::newRow("own extension typed")
            << "/t/a.pauko1" << 0 << "/t/a.pauko1" << int(WriteFormat::Current);
        QTest::newRow("old extension typed")
            << "/t/a.pauko" << 0 << "/t/a.pauko" << int(WriteFormat::Old);
        QTest::newRow("KVTML filter") << "/t/a" << 1 << "/t/a.kvtml" << int(WriteFormat::Kvtml);
        QTest::newRow("CSV filter") << "/t/a" << 2 << "/t/a.csv" << int(WriteFormat::Csv);
        QTest::newRow("TSV typed") << "/t/a.tsv" << 0 << "/t/a.tsv" << int(WriteFormat::Tsv);
    }
    void saveTarget() {
        QFETCH(QString, chosen);
        QFETCH(int, filter);
        QFETCH(QString, path);
        QFETCH(int, format);
        const SaveTarget target = EditSaveTarget(chosen, filter);
        QCOMPARE(target.path, path);
        QCOMPARE(int(target.format), format);
    }
};

PAUKOMAT_TEST_MAIN(EditedFileTest)
#include "edited_file_test.moc"
