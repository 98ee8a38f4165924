/*
 * Exercises ReviewStore, the SQLite file holding card memories, the review log and learn settings,
 * through its public calls. The tests cover data surviving a reopen, the upgrade from schema
 * version 1, odd text in keys, read access that neither creates nor writes, and the refusal of
 * foreign, newer or damaged files without changing a byte. Other programs on the same file are
 * played in two ways. RunSql alters the file through its own QSqlDatabase connection. Child runs
 * the separate helper program, which can hold the database, answer without end, or fill a small
 * file system. Each test works in its own TempDataFolder.
 */
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <csignal>

#include "error_of.h"
#include "learn/review_store.h"
#include "temp_data_folder.h"
#include "test_main.h"

namespace {

CardKey Key(const Text& first, const Text& second,
            CardDirection direction = CardDirection::FirstToSecond) {
    return CardKey{"Deutsch", "Englisch", first, second, direction};
}

// The last review is always one second before the due time, so Memory(3, 5000) gives stability 3,
// due 5000 and last review 4000.
CardMemory Memory(double stability, qint64 due) {
    CardMemory memory;
    memory.stability = stability;
    memory.difficulty = 5;
    memory.dueMs = due;
    memory.lastReviewMs = due - 1000;
    memory.reps = 1;
    memory.state = CardState::Review;
    return memory;
}

// The fixed 1500 ms duration is read back in answersAndSettingsLast.
ReviewLogEntry Entry(qint64 time, Rating rating = Rating::Good) {
    ReviewLogEntry entry;
    entry.reviewTime = time;
    entry.rating = rating;
    entry.durationMs = 1500;
    return entry;
}

// A learning database with two answered cards, closed again.
void MakeDatabase(const QString& path) {
    // The store closes when the function returns, so a later open finds the file free.
    ReviewStore store(path, ReviewStore::Access::Learn);
    store.RecordAnswer(Key("Haus", "house"), Memory(3, 5000), Entry(1000));
    store.RecordAnswer(Key("Hund", "dog"), Memory(4, 6000), Entry(2000));
}

// Runs SQL on a file directly, as another program would.
void RunSql(const QString& path, const QStringList& statements) {
    {
        // The connection gets its own name, "raw", so it does not touch any other connection. The
        // inner block destroys db and its queries before removeDatabase, which Qt requires of a
        // connection being removed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "raw");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const QString& sql : statements) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(sql), qPrintable(sql));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("raw");
}

int ReviewCount(const ReviewStore& store) {
    int count = 0;
    store.ForEachReview([&](const ReviewLogEntry&) { ++count; });
    return count;
}

// A second program on the database (tests/learn/review_store_child.cpp).
class Child {
  public:
    // Starts the helper with its mode and the database path, the two arguments the helper expects.
    Child(const QString& mode, const QString& path) {
        process_.start(REVIEW_STORE_CHILD, {mode, path});
        process_.waitForStarted();
    }
    // A child still running when a test ends is killed, so it no longer holds the database.
    ~Child() {
        if (process_.state() != QProcess::NotRunning) {
            Kill();
        }
    }
    // The next line the child prints.
    QString Line(int waitMs = 10000) {
        // Waits until a whole line is buffered or a wait fails. On a timeout readLine yields
        // nothing, and the caller sees an empty string.
        while (!process_.canReadLine() && process_.waitForReadyRead(waitMs)) {
        }
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    void Kill() {
        ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
        process_.waitForFinished();
    }
    // Output already printed but not yet read, collected after Kill.
    QString Rest() { return QString::fromUtf8(process_.readAllStandardOutput()); }
    QProcess& Process() { return process_; }

  private:
    QProcess process_;
};

}  // namespace

class ReviewStoreTest : public QObject {
    Q_OBJECT
  private slots:
    // What an answer stores comes back after the program ends: the card's
    // memory, the log entry and the settings; a card is one whichever way
    // round its list names the languages.
    void answersAndSettingsLast() {
        TempDataFolder folder;
        const QString path = ReviewStore::DatabasePath(folder.root() + "/");
        // DatabasePath adds the file name lernstand.sqlite to the folder it is given.
        QCOMPARE(QFileInfo(path).fileName(), QString("lernstand.sqlite"));
        {
            ReviewStore store(path, ReviewStore::Access::Learn);
            const qint64 id = store.RecordAnswer(Key("Haus", "house"), Memory(3.5, 5000),
                                                 Entry(1000, Rating::Hard));
            // The same card written from the other side, with languages and words swapped and
            // direction SecondToFirst. RecordAnswer must return the same id, so the order in which
            // a list names its languages does not split a card.
            const CardKey swapped{"Englisch", "Deutsch", "house", "Haus",
                                  CardDirection::SecondToFirst};
            ReviewLogEntry second = Entry(2000);
            second.stateBefore = CardState::Learning;
            QCOMPARE(store.RecordAnswer(swapped, Memory(7.25, 9000), second), id);
            // The same words in the other direction, with the languages in the same order, are a
            // separate card.
            QVERIFY(store.RecordAnswer(Key("Haus", "house", CardDirection::SecondToFirst),
                                       Memory(1, 1), Entry(3000)) != id);
            store.SetDailyNewLimit(35);
            // 0.99 is asked for but reads back as kMaxDesiredRetention, so the setting is capped.
            store.SetDesiredRetention(0.99);
            // The geometry holds a zero byte, which is why its length of 5 is given, to show
            // binary bytes survive.
            store.SetWindowGeometry(QByteArray("\x01\x00geo", 5));
        }
        // The learn store closed at the end of the block above, and this read store opens the file
        // afresh.
        ReviewStore store(path, ReviewStore::Access::Read);
        const auto card = store.FindCard(Key("Haus", "house"));
        QVERIFY(card);
        // 7.25 comes from the second answer, so the latest memory replaces the first.
        QCOMPARE(card->memory.stability, 7.25);
        QCOMPARE(card->memory.dueMs, qint64(9000));
        QCOMPARE(card->memory.state, CardState::Review);
        QVERIFY(!store.FindCard(Key("Haus", "Haus")));
        // Asking with the languages reversed still finds both directions of Haus/house; an
        // unrelated pair finds none.
        QCOMPARE(store.CardsOfLanguages("Englisch", "Deutsch").size(), std::size_t(2));
        QCOMPARE(store.CardsOfLanguages("Deutsch", "Französisch").size(), std::size_t(0));
        std::vector<ReviewLogEntry> log;
        store.ForEachReview([&](const ReviewLogEntry& entry) { log.push_back(entry); });
        QCOMPARE(log.size(), std::size_t(3));
        QCOMPARE(log[0].cardId, card->id);
        QCOMPARE(log[0].rating, Rating::Hard);
        QCOMPARE(log[0].durationMs, qint64(1500));
        QCOMPARE(log[1].reviewTime, qint64(2000));
        // The answers after 1500 are those at 2000 and 3000. The one at 2000 has stateBefore
        // Learning, which leaves a count of 1.
        QCOMPARE(store.NewCardsAnsweredSince(1500), 1);
        const LearnSettings settings = store.Settings();
        QCOMPARE(settings.dailyNewLimit, 35);
        QCOMPARE(settings.desiredRetention, kMaxDesiredRetention);
        QCOMPARE(settings.windowGeometry, QByteArray("\x01\x00geo", 5));
    }

    // A database of the first version (no suspended cards yet) is read as
    // it is and brought up to this version when learning opens it; its
    // cards and answers stay, and cards can be suspended and brought back.
    void firstVersionUpgraded() {
        TempDataFolder folder;
        const QString path = ReviewStore::DatabasePath(folder.root() + "/");
        MakeDatabase(path);
        // Drops the suspended column and sets user_version to 1, giving the file the shape of the
        // first version.
        RunSql(path, {"ALTER TABLE cards DROP COLUMN suspended", "PRAGMA user_version = 1"});
        {
            // Read access takes the old file as it is, and a card without the column reads as not
            // suspended.
            const ReviewStore reader(path, ReviewStore::Access::Read);
            QCOMPARE(reader.AllCards().size(), std::size_t(2));
            QVERIFY(!reader.AllCards()[0].suspended);
        }
        {
            // Learn access brings the file up to date, and both cards and both answers are still
            // there.
            ReviewStore store(path, ReviewStore::Access::Learn);
            QCOMPARE(store.AllCards().size(), std::size_t(2));
            QCOMPARE(ReviewCount(store), 2);
            store.SetSuspended(Key("Haus", "house"), Memory(3, 5000), true);
            // Suspending a card never answered stores it with a default memory, in state New.
            store.SetSuspended(Key("Baum", "tree"), CardMemory{}, true);  // never answered
        }
        ReviewStore store(path, ReviewStore::Access::Learn);
        QVERIFY(store.FindCard(Key("Haus", "house"))->suspended);
        QCOMPARE(store.FindCard(Key("Haus", "house"))->memory.stability, 3.0);
        QVERIFY(!store.FindCard(Key("Hund", "dog"))->suspended);
        QVERIFY(store.FindCard(Key("Baum", "tree"))->suspended);
        QCOMPARE(store.FindCard(Key("Baum", "tree"))->memory.state, CardState::New);
        // Still 2: suspending Baum adds no answer to the log.
        QCOMPARE(store.NewCardsAnsweredSince(0), 2);
        // Unsuspending with an empty memory keeps the stored memory, so the stability stays 3.
        store.SetSuspended(Key("Haus", "house"), CardMemory{}, false);
        QVERIFY(!store.FindCard(Key("Haus", "house"))->suspended);
        QCOMPARE(store.FindCard(Key("Haus", "house"))->memory.stability, 3.0);
        // Unsuspending Baum, which has no answers, removes its row, so FindCard finds nothing.
        store.SetSuspended(Key("Baum", "tree"), CardMemory{}, false);
        QVERIFY(!store.FindCard(Key("Baum", "tree")));  // new again
    }

    // Words are stored as written, whatever SQL or umlauts they hold.
    void wordsKeptAsTyped() {
        TempDataFolder folder;
        const QString path = ReviewStore::DatabasePath(folder.root() + "/");
        // A quote in a language name, SQL text in a word and raw bytes in the other must all come
        // back unchanged.
        const CardKey odd{"Deutsch'", "Englisch", "Straße'); DROP TABLE cards;--", "\x81\xFF",
                          CardDirection::SecondToFirst};
        {
            ReviewStore store(path, ReviewStore::Access::Learn);
            store.RecordAnswer(odd, Memory(2, 3), Entry(4));
        }
        ReviewStore store(path, ReviewStore::Access::Read);
        const auto card = store.FindCard(odd);
        QVERIFY(card);
        // Compared against CanonicalKey(odd), the form in which the store keeps and returns a key.
        QVERIFY(card->key == CanonicalKey(odd));
    }

    // Reading creates nothing; a store opened to read refuses to write.
    void readingCreatesNothing() {
        TempDataFolder folder;
        const QString path = ReviewStore::DatabasePath(folder.root() + "/");
        // A missing file reads as an empty store with default settings, a daily limit of 20.
        ReviewStore store(path, ReviewStore::Access::Read);
        QVERIFY(store.AllCards().empty());
        QCOMPARE(store.Settings().dailyNewLimit, 20);
        QVERIFY(!QFileInfo::exists(path));
        // Writing through a read store throws, and the file is still not created.
        QVERIFY(
            !ErrorOf([&] { store.RecordAnswer(Key("a", "b"), Memory(1, 1), Entry(1)); }).isEmpty());
        QVERIFY(!QFileInfo::exists(path));
    }

    // A file that is not ours, damaged or newer is refused with a German
    // text and left byte for byte as it was, and so is every file beside it.
    void refusesWithoutTouching_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("newer version") << "newer"
                                       << "stammt von einer neueren Version";
        QTest::newRow("another program's database") << "foreign"
                                                    << "ist keine Lerndatenbank von Paukomat";
        QTest::newRow("another program's empty database, versioned")
            << "foreign empty"
            << "ist keine Lerndatenbank von Paukomat";
        QTest::newRow("not a database") << "text"
                                        << "ist keine Lerndatenbank von Paukomat";
        QTest::newRow("damaged page") << "damaged"
                                      << "ist beschädigt";
        QTest::newRow("cut short") << "truncated"
                                   << "ist beschädigt";
        QTest::newRow("a table missing") << "missing table"
                                         << "ist beschädigt";
    }
    void refusesWithoutTouching() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        TempDataFolder folder;
        const QString path = ReviewStore::DatabasePath(folder.root() + "/");
        if (kind == "text") {
            // A text file of several kilobytes that is not SQLite at all.
            WriteBytes(path, QByteArray("Haus\r\nhouse\r\n").repeated(400));
        } else if (kind == "foreign empty") {
            // An SQLite file with only a user_version set and no tables.
            RunSql(path, {"PRAGMA user_version = 5"});
        } else if (kind == "foreign") {
            // An SQLite file of another program: one unrelated table, with user_version left
            // unset.
            RunSql(path, {"CREATE TABLE notes (body TEXT)", "INSERT INTO notes VALUES ('x')"});
        } else {
            MakeDatabase(path);
            if (kind == "newer") {
                // One past the version this build knows.
                RunSql(path,
                       {QString("PRAGMA user_version = %1").arg(ReviewStore::SchemaVersion() + 1)});
            } else if (kind == "missing table") {
                RunSql(path, {"DROP TABLE settings"});
            } else {
                QByteArray bytes = ReadBytes(path);
                // At least three 4096-byte pages, so dropping the last page or overwriting part of
                // the second still leaves the start of the file intact.
                QVERIFY(bytes.size() >= 3 * 4096);
                if (kind == "truncated") {
                    bytes.truncate(bytes.size() - 4096);
                } else {
                    // The second page: the cards table's root.
                    for (int i = 4096; i < 4096 + 64; ++i) {
                        // 64 bytes at offset 4096 are overwritten with one fixed byte.
                        bytes[i] = char(0xA5);
                    }
                }
                WriteBytes(path, bytes);
            }
        }
        // The bytes and the list of files are taken before both opens, so any write, journal or
        // side file would show up afterwards.
        const QByteArray before = ReadBytes(path);
        const QStringList filesBefore = QDir(folder.root()).entryList(QDir::Files);
        // Learn and Read must refuse alike.
        for (const auto access : {ReviewStore::Access::Learn, ReviewStore::Access::Read}) {
            const QString error = ErrorOf([&] { ReviewStore store(path, access); });
            QVERIFY2(error.contains(message), qPrintable(error));
            QVERIFY(error.contains(path));
            QVERIFY(error.contains("So geht es weiter: "));
            // SQLite's own English wording must not reach the learner.
            QVERIFY2(!error.contains("error") && !error.contains("malformed") &&
                         !error.contains("btree"),
                     qPrintable(error));
            QVERIFY(error.endsWith("Sie bleibt unverändert."));
        }
        QCOMPARE(ReadBytes(path), before);
        QCOMPARE(QDir(folder.root()).entryList(QDir::Files), filesBefore);
    }

    // An empty file (a first start cut short) becomes the database.
    void emptyFileSetUp() {
        TempDataFolder folder;
        const QString path = ReviewStore::DatabasePath(folder.root() + "/");
        // A zero-byte file, which Learn access sets up as a new database.
        WriteBytes(path, QByteArray());
        {
            ReviewStore store(path, ReviewStore::Access::Learn);
            store.RecordAnswer(Key("a", "b"), Memory(1, 1), Entry(1));
        }
        // The temporary store binds to ReviewCount's const reference and closes after the count.
        QCOMPARE(ReviewCount(ReviewStore(path, ReviewStore::Access::Read)), 1);
    }

    // While another program learns, a second one waits briefly and is told
    // the database is in use; reading goes on; once the first is gone (even
    // killed) learning opens again and nothing is lost.
    void secondProgramTold() {
        TempDataFolder folder;
        const QString path = ReviewStore::DatabasePath(folder.root() + "/");
        MakeDatabase(path);
        // Waiting for "open" makes sure the helper holds the database before the second open is
        // tried.
        Child holder("hold", path);
        QCOMPARE(holder.Line(), QString("open"));
        QCOMPARE(ErrorOf([&] { ReviewStore store(path, ReviewStore::Access::Learn); }),
                 "Die Lerndatenbank \"" + path +
                     "\" wird gerade von einem anderen Paukomat benutzt. Bitte beende das "
                     "andere Programm und versuche es dann noch einmal.");
        // Read access is not blocked by a program that is learning.
        QCOMPARE(ReviewCount(ReviewStore(path, ReviewStore::Access::Read)), 2);
        // After a SIGKILL no clean close happened, yet Learn access must open again with both
        // answers kept.
        holder.Kill();
        ReviewStore store(path, ReviewStore::Access::Learn);
        QCOMPARE(ReviewCount(store), 2);
    }

    // A kill at any moment loses at most the answer being given: every
    // answer reported stored is there, with its card, and the file is whole.
    void killLosesAtMostOneAnswer_data() {
        QTest::addColumn<int>("answersBeforeKill");
        QTest::newRow("after the first") << 1;
        QTest::newRow("after a few") << 7;
        QTest::newRow("after many") << 60;
    }
    void killLosesAtMostOneAnswer() {
        QFETCH(int, answersBeforeKill);
        TempDataFolder folder;
        const QString path = ReviewStore::DatabasePath(folder.root() + "/");
        // The helper prints i, counting from 0, once answer i is committed. So reported + 1
        // answers are known to be stored, and -1 means none.
        int reported = -1;
        {
            Child child("answer", path);
            // Reads until the line answersBeforeKill − 1 arrives; for 7 that is the line "6",
            // after 7 answers.
            while (reported + 1 < answersBeforeKill) {
                const QString line = child.Line();
                QVERIFY2(!line.isEmpty(), "the child stopped answering");
                reported = line.toInt();
            }
            child.Kill();
            // Lines already printed count as stored too.
            for (const QString& line : child.Rest().split('\n', Qt::SkipEmptyParts)) {
                reported = line.trimmed().toInt();
            }
        }
        ReviewStore store(path, ReviewStore::Access::Learn);
        const int stored = ReviewCount(store);
        // One more answer than reported may be stored: it was committed, but its number was not
        // yet printed when the kill came.
        QVERIFY2(stored == reported + 1 || stored == reported + 2,
                 qPrintable(QString("%1 stored, %2 reported").arg(stored).arg(reported + 1)));
        // The helper gives each answer its own words, so there must be exactly one card per stored
        // answer.
        QCOMPARE(store.AllCards().size(), std::size_t(stored));
        store.ForEachReview([&](const ReviewLogEntry& entry) { QVERIFY(entry.cardId > 0); });
    }

    // A full disk (a small file system of its own) refuses the answer that
    // does not fit, says so in German and keeps every earlier one.
    void fullDiskKeepsEarlierAnswers() {
        // A quick run checks that a private mount namespace can be made here; without one the test
        // is skipped.
        if (QProcess::execute("unshare", {"-m", "true"}) != 0) {
            QSKIP("no mount namespace for a small file system here");
        }
        TempDataFolder folder;
        const QString mountPoint = folder.path("small");
        QDir().mkpath(mountPoint);
        QProcess process;
        // Inside its own mount namespace, the shell mounts a 256 KB tmpfs on $1 and runs the
        // helper in fill mode on a database there. The "sh" argument fills $0, so $1 is the mount
        // point and $2 the helper.
        process.start(
            "unshare",
            {"-m", "--propagation", "private", "sh", "-c",
             "mount -t tmpfs -o size=256k none \"$1\" && \"$2\" fill \"$1/lernstand.sqlite\"", "sh",
             mountPoint, REVIEW_STORE_CHILD});
        QVERIFY(process.waitForFinished(60000));
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
        QVERIFY2(lines.size() >= 4, qPrintable(lines.join('|')));
        // The first line reads "kept N".
        const int kept = lines[0].section(' ', 1).toInt();
        // More than five answers must fit before the space runs out, each with a 2000-character
        // word.
        QVERIFY2(kept > 5, qPrintable(lines[0]));
        const QString full =
            "Die Antwort konnte nicht gespeichert werden: Der Datenträger ist "
            "voll. Alle früheren Antworten sind erhalten.";
        // The first failure and a later answer both give the same German text.
        QCOMPARE(lines[1], full);
        QCOMPARE(lines[2], full);
        // The log holds exactly the answers reported kept: the failed ones left nothing behind.
        QCOMPARE(lines[3], "stored " + QString::number(kept));
    }
};

PAUKOMAT_TEST_MAIN(ReviewStoreTest)
#include "review_store_test.moc"
