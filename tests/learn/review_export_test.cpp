#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <csignal>

#include "error_of.h"
#include "learn/review_export.h"
#include "learn/review_store.h"
#include "scripted_dialogs.h"
#include "temp_data_folder.h"
#include "test_main.h"

namespace {

using Entries = QVector<ReviewLogEntry>;

const QByteArray kHeader = "card_id,review_time,review_rating,review_state,review_duration\r\n";

ReviewLogEntry Entry(qint64 card, qint64 time, Rating rating, CardState before, qint64 duration) {
    return ReviewLogEntry{card, time, rating, before, 0, duration};
}

// A database in `dataFolder` with `answers` answers to two cards.
void MakeDatabase(const QString& dataFolder, int answers) {
    QDir().mkpath(dataFolder);
    ReviewStore store(ReviewStore::DatabasePath(dataFolder), ReviewStore::Access::Learn);
    for (int i = 0; i < answers; ++i) {
        const CardKey key{"Deutsch", "Englisch", i % 2 ? "Hund" : "Haus", i % 2 ? "dog" : "house",
                          CardDirection::FirstToSecond};
        CardMemory memory;
        memory.state = CardState::Review;
        memory.reps = i + 1;
        memory.stability = 3;
        memory.difficulty = 5;
        memory.lastReviewMs = 1767268800000 + i * 1000;
        memory.dueMs = memory.lastReviewMs + 3 * 86400000LL;
        store.RecordAnswer(key, memory,
                           Entry(0, memory.lastReviewMs, Rating::Good, CardState::Review, 700));
    }
}

// Runs the export in a child process whose files cannot grow beyond
// `limit` bytes, as a full disk stops them. Returns the child's error text.
QString ExportWithSizeLimit(const QString& dataFolder, const QString& csvPath, rlim_t limit) {
    int channel[2];
    if (::pipe(channel) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        const QString error = ErrorOf([&] {
            const rlimit size{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &size);
            const ReviewStore store(ReviewStore::DatabasePath(dataFolder),
                                    ReviewStore::Access::Read);
            ExportReviewLog(store, csvPath);
        });
        const QByteArray bytes = error.toUtf8();
        const ssize_t written = ::write(channel[1], bytes.constData(), bytes.size());
        ::_exit(written == bytes.size() ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray answer;
    char buffer[512];
    ssize_t got;
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return QString::fromUtf8(answer);
}

}  // namespace

Q_DECLARE_METATYPE(Entries)

class ReviewExportTest : public QObject {
    Q_OBJECT
  private slots:
    void csvLines_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QByteArray>("lines");
        QTest::newRow("no reviews") << Entries{} << QByteArray();
        QTest::newRow("every rating and state")
            << Entries{Entry(1, 1767268800000, Rating::Again, CardState::New, 1200),
                       Entry(1, 1767268860000, Rating::Hard, CardState::Learning, 800),
                       Entry(2, 1767268900000, Rating::Good, CardState::Review, 5300),
                       Entry(2, 1767369900000, Rating::Easy, CardState::Relearning, 1)}
            << QByteArray(
                   "1,1767268800000,1,0,1200\r\n"
                   "1,1767268860000,2,1,800\r\n"
                   "2,1767268900000,3,2,5300\r\n"
                   "2,1767369900000,4,3,1\r\n");
        QTest::newRow("large numbers")
            << Entries{Entry(9007199254740993, 4102444800000, Rating::Good, CardState::Review,
                             86400000)}
            << QByteArray("9007199254740993,4102444800000,3,2,86400000\r\n");
        // A clock set back while an answer was given measures no negative time.
        QTest::newRow("negative duration")
            << Entries{Entry(3, 1767268800000, Rating::Good, CardState::Review, -400)}
            << QByteArray("3,1767268800000,3,2,0\r\n");
    }
    void csvLines() {
        QFETCH(Entries, entries);
        QFETCH(QByteArray, lines);
        const std::string csv = ReviewLogCsv([&](const ReviewVisitor& visit) {
            for (const ReviewLogEntry& entry : entries)
                visit(entry);
        });
        QCOMPARE(QByteArray::fromStdString(csv), kHeader + lines);
    }

    // "Lernverlauf exportieren...": the file chosen, ".csv" added where it
    // is missing, a file that exists replaced only when the learner says so.
    void exportWithDialogs_data() {
        QTest::addColumn<QString>("chosen");   // empty: cancelled
        QTest::addColumn<QString>("written");  // the file that gets the log
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("replace");
        QTest::newRow("new file") << "verlauf.csv"
                                  << "verlauf.csv" << false << false;
        QTest::newRow("extension added") << "verlauf"
                                         << "verlauf.csv" << false << false;
        QTest::newRow("extension in capitals") << "VERLAUF.CSV"
                                               << "VERLAUF.CSV" << false << false;
        QTest::newRow("existing file replaced") << "alt.csv"
                                                << "alt.csv" << true << true;
        QTest::newRow("existing file kept") << "alt.csv"
                                            << "alt.csv" << true << false;
        QTest::newRow("cancelled") << ""
                                   << "" << false << false;
    }
    void exportWithDialogs() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(bool, exists);
        QFETCH(bool, replace);
        TempDataFolder folder;
        MakeDatabase(folder.dataFolder(), 3);
        const QByteArray old = "Tabelle;eines;anderen;Programms\r\n";
        if (exists)
            WriteBytes(folder.path(written), old);
        ScriptedDialogs dialogs;
        dialogs.AnswerSave(chosen.isEmpty() ? std::nullopt
                                            : std::optional<QString>(folder.path(chosen)));
        if (exists)
            dialogs.AnswerReplace(replace);
        ExportReviewsWithDialogs(dialogs, folder.dataFolder());
        QVERIFY(dialogs.AllAnswersUsed());
        if (exists) {
            QCOMPARE(dialogs.Texts(ScriptedDialogs::Kind::ConfirmReplace),
                     QStringList{ReplaceQuestion(folder.path(written))});
        }
        const QStringList files = QDir(folder.root()).entryList(QDir::Files);
        if (chosen.isEmpty()) {
            QVERIFY(files.isEmpty());
            return;
        }
        QCOMPARE(files, QStringList{written});
        const QByteArray bytes = ReadBytes(folder.path(written));
        if (exists && !replace) {
            QCOMPARE(bytes, old);
        } else {
            QCOMPARE(bytes, kHeader +
                                "1,1767268800000,3,2,700\r\n"
                                "2,1767268801000,3,2,700\r\n"
                                "1,1767268802000,3,2,700\r\n");
        }
    }

    // A full disk stops the export part way: the file of before stays as it
    // was, no temporary file is left, and the learner is told in German.
    void fullDiskKeepsTheOldFile() {
        // Thousands of answers, each synced to disk, take long on a disk and
        // no time in memory: a folder in memory where there is one.
        const QByteArray tmp = qgetenv("TMPDIR");
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            qputenv("TMPDIR", "/dev/shm");
        TempDataFolder folder;
        qputenv("TMPDIR", tmp);
        // About 70 KB of CSV against a limit of 48 KB, enough for the
        // database's own shared-memory file of 32 KB.
        MakeDatabase(folder.dataFolder(), 2500);
        const QString path = folder.path("verlauf.csv");
        const QByteArray old = kHeader + "1,1,3,2,700\r\n";
        WriteBytes(path, old);
        const QString error = ExportWithSizeLimit(folder.dataFolder(), path, 48 * 1024);
        QCOMPARE(error, "Datei \"" + path +
                            "\" kann nicht erstellt werden. "
                            "Die Datei ist für das Dateisystem zu groß.");
        QCOMPARE(ReadBytes(path), old);
        QCOMPARE(QDir(folder.root()).entryList(QDir::Files), QStringList{"verlauf.csv"});
    }

    // A database this program cannot read is refused before anything is
    // written, and stays as it was.
    void refusedDatabaseWritesNothing() {
        TempDataFolder folder;
        QDir().mkpath(folder.dataFolder());
        const QString database = ReviewStore::DatabasePath(folder.dataFolder());
        WriteBytes(database, "keine Datenbank");
        ScriptedDialogs dialogs;
        dialogs.AnswerSave(folder.path("verlauf.csv"));
        QVERIFY(
            !ErrorOf([&] { ExportReviewsWithDialogs(dialogs, folder.dataFolder()); }).isEmpty());
        QVERIFY(!QFile::exists(folder.path("verlauf.csv")));
        QCOMPARE(ReadBytes(database), QByteArray("keine Datenbank"));
    }
};

PAUKOMAT_TEST_MAIN(ReviewExportTest)
#include "review_export_test.moc"
