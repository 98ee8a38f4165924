// The file behind an editor: read in every format the program reads,
// written back byte for byte as the program writes it, a change by another
// program noticed, and a full disk keeping the old file.

#include <sys/resource.h>

#include <QDateTime>
#include <QFile>
#include <QTest>
#include <csignal>

#include "edit/edited_file.h"
#include "edit/list_sort.h"
#include "error_of.h"
#include "file_size_limit.h"
#include "formats/list_formats.h"
#include "lists/list_file.h"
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

// Drives the editor's file layer directly, with no window. OpenListForEditing gives an OpenedList
// holding the EditedFile and its EditedList, SaveEditedList writes them back, and ChangedOnDisk
// compares the file on disk with what was opened. Each test uses its own TempDataFolder.
class EditedFileTest : public QObject {
    Q_OBJECT
  private slots:
    // Opened and saved unchanged, a file the program wrote is the same file.
    void savedUnchangedIsTheSameFile_data() {
        QTest::addColumn<QString>("name");
        // When this is false, the file is kCurrent as it stands. When it is true, WriteListAs
        // produces it in the format chosen from the name.
        QTest::addColumn<bool>("written");   // by the program; kCurrent otherwise
        QTest::addColumn<QString>("saved");  // the ending of the format the editor saves in
        // An old-format file keeps ".pauko" when opened rather than switching to ".pauko1".
        QTest::newRow("current format with counts") << "a.pauko1" << false << ".pauko1";
        QTest::newRow("old format") << "a.pauko" << true << ".pauko";
        QTest::newRow("KVTML") << "a.kvtml" << true << ".kvtml";
        QTest::newRow("CSV") << "a.csv" << true << ".csv";
        QTest::newRow("TSV") << "a.tsv" << true << ".tsv";
    }
    void savedUnchangedIsTheSameFile() {
        QFETCH(QString, name);
        QFETCH(bool, written);
        QFETCH(QString, saved);
        TempDataFolder folder;
        const QString path = folder.path(name);
        if (!written) {
            WriteBytes(path, kCurrent);
        } else {
            // The words hold a semicolon, quotes and umlauts. CSV, TSV and KVTML must escape these
            // and read them back exactly for the bytes to match.
            WriteListAs(path, *FormatOfTargetName(path), "09:00:00", "Deutsch", "Englisch",
                        {"Haus", "Tür; Tor", "Öl"}, {"house", "door \"x\"", "oil"});
        }
        const QByteArray before = ReadBytes(path);
        OpenedList opened = OpenListForEditing(path);
        QCOMPARE(opened.file.format->endings.first(), saved);
        QVERIFY(opened.list.size() >= 3);
        // Saving with the opened time stamp keeps the first line the same, so the whole file can
        // match byte for byte.
        SaveEditedList(opened.file, opened.list, opened.file.timeStamp);
        QCOMPARE(ReadBytes(path), before);
        // After its own save, the editor must not report the file as changed by another program.
        QVERIFY(!ChangedOnDisk(opened.file));
    }

    // The editor reads the program's own files straight into its store;
    // it finds the same languages, words and counts as the main window's
    // reader in files of every shape.
    void readsAsTheMainWindowReads_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("as the program writes") << "a.pauko1" << kCurrent;
        QTest::newRow("LF only") << "a.pauko1" << QByteArray(kCurrent).replace("\r\n", "\n");
        QTest::newRow("CR only") << "a.pauko1" << QByteArray(kCurrent).replace("\r\n", "\r");
        QTest::newRow("no line end at the end")
            << "a.pauko1" << QByteArray("t\r\nDe\r\nEn\r\na\r\nb\r\n3");
        // The explicit length 25 keeps the NUL and the bytes after it; without it, the QByteArray
        // would stop at the NUL. The count is 20 bytes up to "3\r\n", then c, NUL, d, CR and LF.
        QTest::newRow("NUL cuts the file")
            << "a.pauko1" << QByteArray("t\r\nDe\r\nEn\r\na\r\nb\r\n3\r\nc\0d\r\n", 25);
        QTest::newRow("surplus count lines")
            << "a.pauko1" << QByteArray("t\r\nDe\r\nEn\r\na\r\nb\r\n3\r\n4\r\n5\r\n");
        // The lines "x" and "y" stand where the counts belong.
        QTest::newRow("counts missing")
            << "a.pauko1" << QByteArray("t\r\nDe\r\nEn\r\na\r\nb\r\nx\r\ny\r\n");
        // Counts such as "03" and "-1" are compared as the text each reader gives.
        QTest::newRow("other counts")
            << "a.pauko1" << QByteArray("t\r\nDe\r\nEn\r\na\r\nb\r\n03\r\n-1\r\n");
        QTest::newRow("header only") << "a.pauko1" << QByteArray("t\r\nDe\r\nEn\r\n");
        QTest::newRow("empty words")
            << "a.pauko1" << QByteArray("t\r\n\r\n\r\n\r\n\r\n\r\n\r\n3\r\n3\r\n");
        QTest::newRow("bytes above 0x7F") << "a.pauko1"
                                          << QByteArray(
                                                 "t\r\nDe\r\nEn\r\nStra\xDF"
                                                 "e\r\n\x80\x81\xFF\r\n3\r\n");
        QTest::newRow("old format") << "a.pauko" << QByteArray("De\r\nEn\r\na\r\nx\r\nb\r\ny\r\n");
        QTest::newRow("old format, last partner missing")
            << "a.pauko" << QByteArray("De\nEn\na\nx\nb\n");
        QTest::newRow("old format, names only") << "a.pauko" << QByteArray("De\r\nEn\r\n");
    }
    void readsAsTheMainWindowReads() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        TempDataFolder folder;
        const QString path = folder.path(name);
        WriteBytes(path, bytes);
        const ListFileContents read = ReadListContents(path);
        const OpenedList opened = OpenListForEditing(path);
        const EditedList& list = opened.list;
        QCOMPARE(list.Language(0), read.firstLanguage);
        QCOMPARE(list.Language(1), read.secondLanguage);
        QCOMPARE(list.Words().Texts(0), read.firstWords);
        // The main window's reader can return fewer second words than first words, as in "old
        // format, last partner missing". resize pads or cuts them to the first list's length,
        // because the editor holds the words as pairs.
        TextList second = read.secondWords;
        second.resize(read.firstWords.size());
        QCOMPARE(list.Words().Texts(1), second);
        for (std::size_t row = 0; row < list.size(); ++row) {
            // Counts are compared row by row as the text that each reader gives.
            QCOMPARE(list.CountText(row), read.repeatCounts.TextAt(row));
        }
    }

    // Files too short for their names are refused as the main window
    // refuses them.
    void tooShortFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("current format, two lines") << "a.pauko1" << QByteArray("t\r\nDe\r\n");
        QTest::newRow("empty current format") << "a.pauko1" << QByteArray();
        QTest::newRow("old format, one line") << "a.pauko" << QByteArray("De\r\n");
    }
    void tooShortFiles() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        TempDataFolder folder;
        const QString path = folder.path(name);
        WriteBytes(path, bytes);
        // ErrorOf returns the message of the failing call. The main window's reader must fail, and
        // the editor must fail with the very same message.
        const QString expected = ErrorOf([&] { ReadListContents(path); });
        QVERIFY(!expected.isEmpty());
        QCOMPARE(ErrorOf([&] { OpenListForEditing(path); }), expected);
    }

    // A long session (edits that pack the word buffer, rows added,
    // removed, moved and sorted), undone step by step, gives back the file
    // as it was opened, byte for byte; redone, the list as it was edited.
    void longSessionUndoneIsTheSameFile() {
        TempDataFolder folder;
        const QString path = folder.path("a.pauko1");
        TextList first;
        TextList second;
        // 3000 rows whose first words contain the byte for ß, so non-ASCII bytes must survive the
        // whole session.
        for (int i = 0; i < 3000; ++i) {
            first.push_back(
                "Stra\xDF"
                "enbahnhaltestelle " +
                std::to_string(i));
            second.push_back("tram stop " + std::to_string(i));
        }
        WriteListFile(path, "09:00:00", "Deutsch", "Englisch", first, second);
        const QByteArray before = ReadBytes(path);
        OpenedList opened = OpenListForEditing(path);
        EditedList& list = opened.list;
        int steps = 0;
        for (std::size_t round = 0; round < 4000; ++round) {
            // Multiplying by 7919 and taking the remainder spreads the touched rows over the list
            // instead of walking it in order.
            const std::size_t row = (round * 7919) % list.size();
            bool done = false;
            // Within each ten rounds: case 0 inserts, case 1 removes, case 2 moves a block of
            // rows, case 3 sorts, but only in rounds 3, 1003, 2003 and 3003. The other six cases
            // edit one cell: column 2 gets a single digit, otherwise column 0 or 1 gets 300 "x"
            // plus the round number.
            switch (round % 10) {
                case 0:
                    done = list.InsertRows(row, {{"neu", Text(round % 7, 'n'), "1"}}).has_value();
                    break;
                case 1:
                    // The two rows can coincide; for example, row 0 gives the pair (0, 0).
                    done = list.RemoveRows({row, (row * 31) % list.size()}).has_value();
                    break;
                case 2:
                    done = list.MoveRows(row / 2, row / 2 + 3, round % 4 == 0 ? 1 : -1).has_value();
                    break;
                case 3:
                    done = round % 1000 == 3 &&
                           list.Reorder(SortedOrder(list, static_cast<EditColumn>(round % 3)))
                               .has_value();
                    break;
                default:
                    done =
                        list.SetCell(row, static_cast<EditColumn>(round % 3 == 2 ? 2 : round % 2),
                                     round % 3 == 2 ? std::to_string(round % 10)
                                                    : Text(300, 'x') + std::to_string(round))
                            .has_value();
            }
            // Only edits that returned a value count. The undo loop relies on each of them having
            // left exactly one undo step.
            steps += done ? 1 : 0;
        }
        const std::vector<EditedPair> edited = [&] {
            std::vector<EditedPair> pairs;
            for (std::size_t row = 0; row < list.size(); ++row) {
                pairs.push_back(list.Pair(row));
            }
            return pairs;
        }();
        // More than 3000 accepted steps out of 4000 rounds show that most rounds changed the list.
        QVERIFY(steps > 3000);
        for (int i = 0; i < steps; ++i) {
            QVERIFY(list.Undo());
        }
        QVERIFY(!list.CanUndo());
        QVERIFY(!list.IsModified());
        // Saved with the opened time stamp, the fully undone list must give back the original
        // bytes.
        SaveEditedList(opened.file, list, opened.file.timeStamp);
        QCOMPARE(ReadBytes(path), before);
        // Redo runs to the end and must rebuild the pairs recorded before the undo.
        while (list.CanRedo()) {
            QVERIFY(list.Redo());
        }
        QCOMPARE(list.size(), edited.size());
        for (std::size_t row = 0; row < list.size(); ++row) {
            QCOMPARE(list.Pair(row), edited[row]);
        }
    }

    void currentFormatKeepsEditedCounts() {
        TempDataFolder folder;
        const QString path = folder.path("a.pauko1");
        WriteBytes(path, kCurrent);
        OpenedList opened = OpenListForEditing(path);
        QCOMPARE(opened.file.timeStamp, Text("14:05:33"));
        // Row 2 is " Baum ", with its blanks kept, no partner and the count 12.
        QCOMPARE(opened.list.CountText(2), Text("12"));
        QCOMPARE(opened.list.Second(2), Text());
        QVERIFY(opened.list.SetCell(1, EditColumn::Count, "5"));
        QVERIFY(opened.list.SetCell(2, EditColumn::Second, "tree"));
        // The expected bytes are the new time stamp, the languages, the first words, the second
        // words with "tree" in row 2, then the counts 3, 5 and 12, every line ending in CR LF.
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
        // Appending "x\r\n" also changes the size.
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
        // The modification time moves 60 seconds ahead in every row, so only the bytes decide.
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
            // The 200-byte limit lasts only for this block, so it is gone before the checks. The
            // 100 added rows make the file far larger than that.
            const FileSizeLimit limit(200);
            error = ErrorOf([&] { SaveEditedList(opened.file, opened.list, "15:00:00"); });
        }
        QCOMPARE(error, "Datei \"" + path +
                            "\" kann nicht erstellt werden. Die Datei ist für das Dateisystem "
                            "zu groß.");
        QCOMPARE(ReadBytes(path), kCurrent);
        QCOMPARE(opened.file.timeStamp, before.timeStamp);
        // A failed save must keep the time stamp and byte hash of the opened file, so a later
        // ChangedOnDisk still compares against the untouched file.
        QCOMPARE(opened.file.stamp.hash, before.stamp.hash);
    }

    // "Speichern unter...": a known extension decides, else the dialog's
    // filter as in the main window; no ".pauko1" twice.
    void saveTarget_data() {
        // filter is the dialog's filter index: 0 is the program's own format, 1 KVTML and 2 CSV.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("format");  // the ending of its row
        // A name without an extension under filter 0 gets ".pauko1" appended, and a typed
        // ".pauko1" is not added a second time.
        QTest::newRow("own name") << "/t/a" << 0 << "/t/a.pauko1"
                                  << ".pauko1";
        QTest::newRow("own extension typed") << "/t/a.pauko1" << 0 << "/t/a.pauko1"
                                             << ".pauko1";
        QTest::newRow("old extension typed") << "/t/a.pauko" << 0 << "/t/a.pauko"
                                             << ".pauko";
        QTest::newRow("KVTML filter") << "/t/a" << 1 << "/t/a.kvtml"
                                      << ".kvtml";
        QTest::newRow("CSV filter") << "/t/a" << 2 << "/t/a.csv"
                                    << ".csv";
        QTest::newRow("TSV typed") << "/t/a.tsv" << 0 << "/t/a.tsv"
                                   << ".tsv";
    }
    void saveTarget() {
        QFETCH(QString, chosen);
        QFETCH(int, filter);
        QFETCH(QString, path);
        QFETCH(QString, format);
        // A typed known extension wins over the filter, as ".pauko" and ".tsv" under filter 0
        // show.
        const SaveTarget target = EditSaveTarget(chosen, filter);
        QCOMPARE(target.path, path);
        QCOMPARE(target.format->endings.first(), format);
    }
};

PAUKOMAT_TEST_MAIN(EditedFileTest)
#include "edited_file_test.moc"
