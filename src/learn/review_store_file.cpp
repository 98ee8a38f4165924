#include "learn/review_store_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <atomic>

namespace review_file {

namespace {

// "Paukomat Lernstand" in bytes: a database of another program carries
// another number (most carry 0) and is refused.
constexpr qint64 kApplicationId = 0x50614c73;

// SQLite's primary result codes that get a text of their own.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoError = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADatabase = 26;

int PrimaryCode(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    if (ok && code > 0) {
        return code & 0xff;
    }
    // Qt does not always pass the code on (a statement stepped to its end);
    // SQLite's own texts of these codes are fixed.
    const QString text = error.databaseText();
    if (text == "database or disk is full") {
        return kSqliteFull;
    }
    if (text == "database is locked") {
        return kSqliteBusy;
    }
    if (text == "file is not a database") {
        return kSqliteNotADatabase;
    }
    if (text.startsWith("database disk image is malformed")) {
        return kSqliteCorrupt;
    }
    return -1;
}

QString Quoted(const QString& path) {
    return "\"" + path + "\"";
}

QString NextConnectionName() {
    static std::atomic<int> counter{0};
    return QString("paukomat-lernstand-%1").arg(counter++);
}

const char* const kSchema[] = {
    "CREATE TABLE cards ("
    " id INTEGER PRIMARY KEY,"
    " first_language TEXT NOT NULL, second_language TEXT NOT NULL,"
    " first_word TEXT NOT NULL, second_word TEXT NOT NULL,"
    " direction INTEGER NOT NULL,"
    " stability REAL NOT NULL, difficulty REAL NOT NULL,"
    " due INTEGER NOT NULL, last_review INTEGER NOT NULL,"
    " reps INTEGER NOT NULL, lapses INTEGER NOT NULL,"
    " state INTEGER NOT NULL, step INTEGER NOT NULL,"
    " UNIQUE (first_language, second_language, first_word, second_word, direction))",
    "CREATE TABLE reviews ("
    " id INTEGER PRIMARY KEY,"
    " card_id INTEGER NOT NULL REFERENCES cards(id),"
    " review_time INTEGER NOT NULL, rating INTEGER NOT NULL,"
    " state_before INTEGER NOT NULL, elapsed_days REAL NOT NULL,"
    " duration_ms INTEGER NOT NULL)",
    "CREATE INDEX reviews_by_time ON reviews (review_time)",
    "CREATE TABLE settings (name TEXT PRIMARY KEY, value NOT NULL)",
};

// What each version adds to the one before (the first: kSchema).
const char* const kVersion2[] = {
    "ALTER TABLE cards ADD COLUMN suspended INTEGER NOT NULL DEFAULT 0",
};

}  // namespace

// What SQLite says of a damaged file is no help to a learner: these say
// what to do instead.
AppError NotALearningDatabase(const QString& path) {
    return AppError("Die Datei " + Quoted(path) +
                    " ist keine Lerndatenbank von Paukomat. So geht es weiter: Verschiebe die "
                    "Datei an einen anderen Ort oder benenne sie um; beim nächsten Lernen legt "
                    "Paukomat eine neue Lerndatenbank an. Sie bleibt unverändert.");
}

AppError Damaged(const QString& path) {
    return AppError("Die Lerndatenbank " + Quoted(path) +
                    " ist beschädigt und kann nicht gelesen werden. So geht es weiter: Hole unter "
                    "„Extras > Lernstand...“ eine Sicherung zurück, oder verschiebe die Datei an "
                    "einen anderen Ort; dann beginnt Paukomat eine neue Lerndatenbank. Sie bleibt "
                    "unverändert.");
}

AppError InUse(const QString& path) {
    return AppError("Die Lerndatenbank " + Quoted(path) +
                    " wird gerade von einem anderen Paukomat benutzt. Bitte beende das "
                    "andere Programm und versuche es dann noch einmal.");
}

// The reason of a failed write in words a learner understands.
QString WriteReason(const QSqlError& error) {
    switch (PrimaryCode(error)) {
        case kSqliteFull:
            return "Der Datenträger ist voll.";
        case kSqliteBusy:
        case kSqliteLocked:
            return "Die Lerndatenbank wird gerade von einem anderen Programm benutzt.";
        case kSqliteReadOnly:
            return "Die Lerndatenbank ist schreibgeschützt.";
        case kSqliteIoError:
            return "Der Datenträger hat einen Schreibfehler gemeldet (" + error.databaseText() +
                   ").";
        default:
            return error.databaseText() + ".";
    }
}

SqlConnection::SqlConnection(const QString& path, bool readOnly) : name(NextConnectionName()) {
    db = QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(path);
    db.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1%2")
                             .arg(kBusyWaitMs)
                             .arg(readOnly ? ";QSQLITE_OPEN_READONLY" : ""));
}

SqlConnection::~SqlConnection() {
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

namespace {

// Looks at an existing file through a read-only connection, so nothing is
// written to a file that is then refused: not SQLite, damaged, another
// program's, newer. An empty SQLite file (nothing but a header, as a first
// start cut short leaves it) may be set up.
Found Inspect(const QString& path) {
    SqlConnection c(path, true);
    const auto classify = [&](const QSqlError& error) -> AppError {
        switch (PrimaryCode(error)) {
            case kSqliteNotADatabase:
                return NotALearningDatabase(path);
            case kSqliteCorrupt:
                return Damaged(path);
            case kSqliteBusy:
            case kSqliteLocked:
                return InUse(path);
            case kSqliteCantOpen:
                return FileOpenError(path, error.databaseText());
            default:
                return Damaged(path);
        }
    };
    if (!c.db.open()) {
        throw classify(c.db.lastError());
    }
    QSqlQuery tables = Run(c.db, "SELECT name FROM sqlite_master WHERE type = 'table'", classify);
    QStringList names;
    while (tables.next()) {
        names << tables.value(0).toString();
    }
    QSqlQuery id = Run(c.db, "PRAGMA application_id", classify);
    const qint64 applicationId = id.next() ? id.value(0).toLongLong() : 0;
    QSqlQuery version = Run(c.db, "PRAGMA user_version", classify);
    const int schemaVersion = version.next() ? version.value(0).toInt() : 0;
    if (applicationId != kApplicationId) {
        // Only a file with nothing in it, as a first start cut short leaves
        // it, is ours to set up; one another program marked is not.
        if (names.isEmpty() && applicationId == 0 && schemaVersion == 0) {
            return Found::Empty;
        }
        throw NotALearningDatabase(path);
    }
    if (schemaVersion > kSchemaVersion) {
        throw AppError("Die Lerndatenbank " + Quoted(path) +
                       " stammt von einer neueren Version von Paukomat (Version " +
                       QString::number(schemaVersion) + ", diese kennt Version " +
                       QString::number(kSchemaVersion) +
                       "). So geht es weiter: Lerne mit der neueren Version von Paukomat "
                       "weiter. Sie bleibt unverändert.");
    }
    QSqlQuery check = Run(c.db, "PRAGMA quick_check", classify);
    if (!check.next() || check.value(0).toString() != "ok") {
        throw Damaged(path);
    }
    for (const char* table : {"cards", "reviews", "settings"}) {
        if (!names.contains(table)) {
            throw Damaged(path);
        }
    }
    return Found::Ours;
}

}  // namespace

// SQLite adds its shared-memory and log files beside a database in
// write-ahead mode even to read it. Those it made for a file then refused
// go again, so a refused file stays as the learner left it, alone.
Found InspectLeavingNoTrace(const QString& path) {
    const QStringList companions{path + "-wal", path + "-shm"};
    QStringList made;
    for (const QString& companion : companions) {
        if (!QFileInfo::exists(companion)) {
            made << companion;
        }
    }
    try {
        return Inspect(path);
    } catch (...) {
        for (const QString& companion : made) {
            QFile::remove(companion);
        }
        throw;
    }
}

void CreateSchema(QSqlDatabase& db, const QString& path) {
    const auto fail = [&](const QSqlError& error) {
        return FileCreateError(path, WriteReason(error));
    };
    // The write-ahead log first, so the tables arrive in one transaction of it.
    Run(db, "PRAGMA journal_mode = WAL", fail);
    if (!db.transaction()) {
        throw fail(db.lastError());
    }
    try {
        for (const char* statement : kSchema) {
            Run(db, statement, fail);
        }
        for (const char* statement : kVersion2) {
            Run(db, statement, fail);
        }
        Run(db, QString("PRAGMA application_id = %1").arg(kApplicationId), fail);
        Run(db, QString("PRAGMA user_version = %1").arg(kSchemaVersion), fail);
        if (!db.commit()) {
            throw fail(db.lastError());
        }
    } catch (...) {
        db.rollback();
        throw;
    }
}

int VersionOf(const QSqlDatabase& db, const QString& path) {
    QSqlQuery version =
        Run(db, "PRAGMA user_version", [&](const QSqlError&) { return Damaged(path); });
    return version.next() ? version.value(0).toInt() : 0;
}

void Upgrade(QSqlDatabase& db, const QString& path, int fromVersion) {
    if (fromVersion >= kSchemaVersion) {
        return;
    }
    const auto fail = [&](const QSqlError& error) {
        return FileOpenError(path,
                             "Die Lerndatenbank kann nicht auf den Stand dieser Version "
                             "gebracht werden: " +
                                 WriteReason(error));
    };
    if (!db.transaction()) {
        throw fail(db.lastError());
    }
    try {
        if (fromVersion < 2) {
            for (const char* statement : kVersion2) {
                Run(db, statement, fail);
            }
        }
        Run(db, QString("PRAGMA user_version = %1").arg(kSchemaVersion), fail);
        if (!db.commit()) {
            throw fail(db.lastError());
        }
    } catch (...) {
        db.rollback();
        throw;
    }
}

}  // namespace review_file
