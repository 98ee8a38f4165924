/*
 * Checks the file layer of the program: how bytes are split into lines, how lists are written with
 * CR LF, and the German error texts given when reading or writing fails. A full disk is simulated
 * in a forked child with RLIMIT_FSIZE, and the child's error text is read back over a pipe, so the
 * limit never touches the test process itself. After a failed write, the tests check that the old
 * file is still there byte for byte and that no extra file was left in the folder. Further tests
 * cover links and permissions that survive a write, special and huge files that reading refuses, a
 * large read, and the folder helpers.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

#include "error_of.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/memory_pages.h"
#include "temp_data_folder.h"
#include "test_main.h"
#include "text_fixtures.h"

namespace {

// Passes the data pointer together with the size, so a NUL inside the bytes reaches SplitLines
// instead of ending a C string early.
TextList Split(const QByteArray& bytes) {
    return SplitLines(bytes.constData(), bytes.size());
}

// Writes the bytes in a child process whose files cannot grow beyond `limit`
// bytes, the way a full disk stops them: every write past it fails with EFBIG.
// Returns the child's error text, or "OK" when the write succeeded. With
// more than one piece the bytes go through the writer of pieces, as a list
// merged into the store does.
QString WriteWithSizeLimit(const QString& path, const std::string& bytes, rlim_t limit,
                           int pieces = 1) {
    // After fork the child has its own memory, so its answer can only come back through this pipe;
    // channel[0] is the reading end and channel[1] the writing end.
    int channel[2];
    if (::pipe(channel) != 0) {
        return "pipe failed";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both set to `limit`; because SIGXFSZ is ignored just above, a
        // write past the limit returns EFBIG instead of killing the child.
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        const QString error = ErrorOf([&] {
            if (pieces == 1) {
                WriteFileBytes(path, bytes);
            } else {
                std::vector<std::string_view> views;
                // The pieces get equal steps and the last piece takes the remainder: 40 KiB =
                // 40960 bytes in 5 pieces gives a step of 8192, with pieces starting at 0, 8192,
                // 16384, 24576 and 32768.
                const std::size_t step = bytes.size() / static_cast<std::size_t>(pieces);
                for (int i = 0; i < pieces; ++i) {
                    const std::size_t from = static_cast<std::size_t>(i) * step;
                    const std::size_t to = i + 1 == pieces ? bytes.size() : from + step;
                    views.emplace_back(bytes.data() + from, to - from);
                }
                WriteFilePieces(path, views);
            }
        });
        // An empty error text means the write succeeded and is sent as "OK"; otherwise the error
        // text goes out as UTF-8 and the parent decodes it back.
        const QByteArray answer = error.isEmpty() ? QByteArray("OK") : error.toUtf8();
        [[maybe_unused]] const ssize_t put = ::write(channel[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray answer;
    char buffer[512];
    ssize_t got = 0;
    // The parent has already closed its own copy of the writing end, so read returns 0 once the
    // child exits, and the loop ends.
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0) {
        answer.append(buffer, static_cast<int>(got));
    }
    ::close(channel[0]);
    // waitpid only reaps the child; its exit status is never looked at, only the text that came
    // through the pipe.
    int status = 0;
    ::waitpid(child, &status, 0);
    return QString::fromUtf8(answer);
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
        // CR LF counts as one line end but LF followed by CR counts as two, giving an empty line
        // between them; a NUL ends the text, so nothing after it is read, and a NUL first gives no
        // lines at all.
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

    // Every line gets CR LF, the last one too, and bytes above 127 pass through unchanged; an
    // empty list leaves an empty file, not a lone line end.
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
        // The new content is shorter than the old, so any leftover 'x' would show that the file
        // was overwritten in place rather than replaced.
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
        // The message for reading shows the path without quotes, while the message for writing in
        // writeFailures puts it in quotes.
        QCOMPARE(ErrorOf([&] { ReadTextFile(path); }),
                 "Datei " + path + " kann nicht geöffnet werden. " + reason);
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
        QCOMPARE(ErrorOf([&] { WriteTextFile(path, {"a"}); }),
                 "Datei \"" + path + "\" kann nicht erstellt werden. " + reason);
    }

    // A write that fails part way (a full disk) must leave the old file byte
    // for byte and no temporary file; small writes are the treacherous ones,
    // as a buffered writer reports them done before they reach the disk.
    void writeStoppedByFullDisk_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("pieces");
        QTest::newRow("few bytes, nothing fits") << 9 << 0 << false << 1;
        QTest::newRow("few bytes, cut") << 9 << 3 << false << 1;
        QTest::newRow("over 16 KiB, cut at 16 KiB") << 20 * 1024 << 16 * 1024 << false << 1;
        QTest::newRow("over 16 KiB, cut near the end") << 40 * 1024 << 40 * 1024 - 1 << false << 1;
        QTest::newRow("exactly fits") << 20 * 1024 << 20 * 1024 << true << 1;
        QTest::newRow("five pieces, cut in the third") << 40 * 1024 << 20 * 1024 << false << 5;
        QTest::newRow("five pieces, cut in the last") << 40 * 1024 << 40 * 1024 - 1 << false << 5;
        QTest::newRow("five pieces, exactly fit") << 40 * 1024 << 40 * 1024 << true << 5;
    }
    void writeStoppedByFullDisk() {
        QFETCH(int, size);
        QFETCH(int, limit);
        QFETCH(bool, fits);
        QFETCH(int, pieces);
        TempDataFolder folder;
        const QString path = folder.path("konfig.ini");
        const QByteArray old("1\r\nOFF\r\n189\r\n");
        WriteBytes(path, old);
        std::string bytes(static_cast<std::size_t>(size), 'w');
        // The bytes cycle from a to z so that a cut or shifted copy cannot compare equal; in the
        // rows with a limit of 40 KiB - 1, only the last byte is missing.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>('a' + i % 26);
        }
        const QString answer = WriteWithSizeLimit(path, bytes, static_cast<rlim_t>(limit), pieces);
        if (fits) {
            QCOMPARE(answer, QString("OK"));
            QCOMPARE(ReadBytes(path), QByteArray::fromStdString(bytes));
        } else {
            QCOMPARE(answer, "Datei \"" + path +
                                 "\" kann nicht erstellt werden. "
                                 "Die Datei ist für das Dateisystem zu groß.");
            // Whether the cut falls in the first piece or the last, the file must still hold
            // exactly the old 13 bytes.
            QCOMPARE(ReadBytes(path), old);
        }
        // Hidden files are listed too, so a leftover temporary file whose name starts with a dot
        // would also make the comparison fail.
        QCOMPARE(QDir(folder.root()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"konfig.ini"});
    }

    void writeKeepsPermissionsAndLinks() {
        TempDataFolder folder;
        const QString path = folder.path("list.pauko1");
        WriteBytes(path, "old");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(QFile::link(path, folder.path("link.pauko1")));
        // The write goes through the link: the link stays a link, the file it points to gets the
        // new text, and that file keeps its 0600 mode.
        WriteTextFile(folder.path("link.pauko1"), {"new"});
        QVERIFY(QFileInfo(folder.path("link.pauko1")).isSymLink());
        QCOMPARE(ReadBytes(path), QByteArray("new\r\n"));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        // Masking with 0777 keeps only the permission bits of st_mode.
        QCOMPARE(info.st_mode & 0777, 0600u);
    }

    // A line break or NUL inside one line would shift or cut every later line
    // on reading: the writer refuses the whole file.
    void writeRefusesLineBreaksInLines_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("line feed") << QByteArray("dog\n");
        QTest::newRow("carriage return") << QByteArray("d\rog");
        QTest::newRow("cr lf") << QByteArray("\r\n");
        QTest::newRow("nul") << QByteArray("do\0g", 4);
    }
    void writeRefusesLineBreaksInLines() {
        QFETCH(QByteArray, line);
        TempDataFolder folder;
        const QString path = folder.path("Deutsch.Englisch");
        WriteBytes(path, "old\r\n");
        QCOMPARE(ErrorOf([&] {
                     WriteTextFile(path, {"Haus", line.toStdString(), "Baum"});
                 }),
                 "Datei \"" + path +
                     "\" kann nicht erstellt werden. Eine Zeile enthält einen "
                     "Zeilenumbruch oder ein Nullzeichen.");
        // The old file is unchanged, so the writer checks every line before it replaces anything.
        QCOMPARE(ReadBytes(path), QByteArray("old\r\n"));
    }

    // Only regular files are read: a FIFO would block the window for ever and
    // a device such as /dev/zero would never end.
    void readRefusesSpecialFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("endless device") << "/dev/zero";
        QTest::newRow("empty device") << "/dev/null";
    }
    void readRefusesSpecialFiles() {
        QFETCH(QString, kind);
        TempDataFolder folder;
        QString path = kind;
        // Only the FIFO row needs a file to be made; the device rows use /dev/zero and /dev/null
        // as absolute paths, just as they are given.
        if (kind == "fifo") {
            path = folder.path("liste.pauko1");
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        QCOMPARE(ErrorOf([&] { ReadFileBytes(path); }),
                 "Datei " + path +
                     " kann nicht geöffnet werden. Der angegebene Pfad ist "
                     "keine gewöhnliche Datei.");
    }

    // A sparse file of absurd size is reported in German, not with the
    // library's English text, and nothing is allocated for it.
    void readHugeSparseFile() {
        TempDataFolder folder;
        const QString path = folder.path("riesig.pauko1");
        WriteBytes(path, "12:00:00\r\n");
        const long pages = ::sysconf(_SC_PHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGESIZE);
        // The size is the number of pages times the page size times four; with 1000000 pages of
        // 4096 bytes that comes to 16384000000 bytes. truncate extends the file without writing
        // data, and if the file system refuses, the test is skipped.
        const off_t size = static_cast<off_t>(pages) * pageSize * 4;
        if (::truncate(QFile::encodeName(path).constData(), size) != 0) {
            QSKIP("the file system takes no sparse file four times the memory");
        }
        QCOMPARE(ErrorOf([&] { ReadFileBytes(path); }),
                 "Datei " + path + " kann nicht geöffnet werden. Zu wenig Arbeitsspeicher.");
    }

    // A file of many megabytes takes the way through large pages; every
    // byte comes back, and giving back the front keeps the rest.
    void readLargeFileWhole() {
        TempDataFolder folder;
        const QString path = folder.path("gross.pauko1");
        // 12 << 20 bytes is 12 MiB. Because of the i / 4093 term, the letter pattern shifts every
        // 4093 bytes, so a block copied to the wrong offset would not match.
        std::string written(std::size_t{12} << 20, '\0');
        for (std::size_t i = 0; i < written.size(); ++i) {
            written[i] = static_cast<char>('a' + (i * 7 + i / 4093) % 26);
        }
        WriteBytes(path, QByteArray::fromStdString(written));
        std::string bytes = ReadFileBytes(path);
        QVERIFY(bytes == written);
        const std::size_t half = written.size() / 2;
        // After ReleaseFront, the back half must still sit at the same offsets as before, starting
        // at `half` and running to the end.
        ReleaseFront(bytes, half);
        QVERIFY(bytes.compare(half, std::string::npos, written, half) == 0);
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
        // FileExists is false for a folder, even one that exists.
        QVERIFY(!FileExists(sub));
        WriteBytes(folder.path("f"), "1");
        QVERIFY(FileExists(folder.path("f")));
        QVERIFY(DeleteFile(folder.path("f")));
        QVERIFY(!FileExists(folder.path("f")));
        // Deleting a file that is already gone still reports success.
        QVERIFY(DeleteFile(folder.path("f")));
    }
};

PAUKOMAT_TEST_MAIN(TextFileTest)
#include "text_file_test.moc"
