#pragma once
// What the two files of the learning database share: the connection with
// its lock, transactions and statements that fail in German. For
// review_store only.

#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <memory>

#include "learn/review_store.h"
#include "learn/review_store_file.h"
#include "platform/text.h"

// For a Learn store also the lock that keeps a second program from learning
// at the same time: its cards in memory would overwrite ours. Released last.
struct ReviewStore::Connection {
    std::unique_ptr<QLockFile> lock;
    review_file::SqlConnection sql;
    int version = review_file::kSchemaVersion;  // a reader reads older ones as they are
    Connection(std::unique_ptr<QLockFile> held, const QString& path, bool readOnly)
        : lock(std::move(held)), sql(path, readOnly) {}
};

namespace review_file {

inline QVariant Str(const Text& text) {
    return ToQString(text);
}

// The five columns that name a card, in the tables' order.
inline void BindKey(QSqlQuery& q, const CardKey& canonical) {
    q.addBindValue(Str(canonical.firstLanguage));
    q.addBindValue(Str(canonical.secondLanguage));
    q.addBindValue(Str(canonical.firstWord));
    q.addBindValue(Str(canonical.secondWord));
    q.addBindValue(static_cast<int>(canonical.direction));
}

// The eight columns of what the card remembers, from stability to step.
inline void BindMemory(QSqlQuery& q, const CardMemory& memory) {
    q.addBindValue(memory.stability);
    q.addBindValue(memory.difficulty);
    q.addBindValue(static_cast<qint64>(memory.dueMs));
    q.addBindValue(static_cast<qint64>(memory.lastReviewMs));
    q.addBindValue(memory.reps);
    q.addBindValue(memory.lapses);
    q.addBindValue(static_cast<int>(memory.state));
    q.addBindValue(memory.step);
}

// One transaction: all of it is kept or none. A failure rolls back and
// throws the German text `what` with the reason.
template <typename Body>
void InTransaction(QSqlDatabase& db, const QString& what, Body body) {
    const auto fail = [&](const QSqlError& error) {
        return AppError(what + ": " + WriteReason(error) +
                        " Alle früheren Antworten sind erhalten.");
    };
    if (!db.transaction()) {
        throw fail(db.lastError());
    }
    try {
        body(fail);
        if (!db.commit()) {
            throw fail(db.lastError());
        }
    } catch (...) {
        db.rollback();
        throw;
    }
}

inline void Exec(QSqlQuery& q, const std::function<AppError(const QSqlError&)>& fail) {
    if (!q.exec()) {
        throw fail(q.lastError());
    }
}

}  // namespace review_file
