#pragma once
// The learning database as a file: a connection through Qt's SQLite driver,
// a look at an existing file before anything is written to it, the tables of
// a new one, and the German texts of what goes wrong. For review_store only.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include "platform/errors.h"

namespace review_file {

// 1: cards, reviews, settings; 2: cards may be suspended.
constexpr int kSchemaVersion = 2;
// How long a second program that learns at the same time waits for its turn.
constexpr int kBusyWaitMs = 2000;

// One SQLite connection, removed from Qt's registry when done.
struct SqlConnection {
    QString name;
    QSqlDatabase db;

    SqlConnection(const QString& path, bool readOnly);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;
};

// Runs a statement; a failure throws what `fail` makes of the error.
template <typename Fail>
QSqlQuery Run(const QSqlDatabase& db, const QString& sql, Fail fail) {
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        throw fail(q.lastError());
    }
    return q;
}

enum class Found { Empty, Ours };

// Looks at an existing file without writing to it and throws AppError for
// one that is refused, which is left as it was.
Found InspectLeavingNoTrace(const QString& path);
// The tables, application id and version of a new database, in one
// transaction of the write-ahead log.
void CreateSchema(QSqlDatabase& db, const QString& path);

// The version of an open database (PRAGMA user_version).
int VersionOf(const QSqlDatabase& db, const QString& path);
// Brings a database of an earlier version up to this one, in one
// transaction; a new one is set up as this version already.
void Upgrade(QSqlDatabase& db, const QString& path, int fromVersion);

AppError NotALearningDatabase(const QString& path);
AppError Damaged(const QString& path);
AppError InUse(const QString& path);
// The reason of a failed write in words a learner understands.
QString WriteReason(const QSqlError& error);

}  // namespace review_file
