/*
 * Keeps cards, their review log and settings in an SQLite database through QtSql. For learning,
 * the constructor takes a lock file, creates or upgrades the schema, and turns on WAL with full
 * sync. For reading, it opens only an existing, non-empty database and keeps its schema version as
 * found, so queries pick the columns that version has. Without a connection, every reader returns
 * nothing or the defaults and every setter does nothing. Card keys are put in canonical order
 * before each lookup and write, so a language pair is stored one way only.
 */
#include "learn/review_store.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <utility>

#include "learn/review_store_connection.h"
#include "learn/review_store_file.h"
#include "platform/errors.h"
#include "platform/text.h"

using namespace review_file;

namespace {

// The columns CardFromRow reads; a database before version 2 has no
// suspended cards.
QString CardColumns(int version) {
    // Version 1 gets the constant 0 in place of the column, so every card reads as not suspended.
    return QString(
               "id, first_language, second_language, first_word, second_word, direction, "
               "stability, difficulty, due, last_review, reps, lapses, state, step, ") +
           (version >= 2 ? "suspended" : "0");
}

// Column indexes follow CardColumns; a direction other than 1 reads as FirstToSecond, and a state
// outside 0 to 3 as New.
StoredCard CardFromRow(const QSqlQuery& q) {
    StoredCard card;
    card.id = q.value(0).toLongLong();
    card.key.firstLanguage = FromQString(q.value(1).toString());
    card.key.secondLanguage = FromQString(q.value(2).toString());
    card.key.firstWord = FromQString(q.value(3).toString());
    card.key.secondWord = FromQString(q.value(4).toString());
    card.key.direction =
        q.value(5).toInt() == 1 ? CardDirection::SecondToFirst : CardDirection::FirstToSecond;
    card.memory.stability = q.value(6).toDouble();
    card.memory.difficulty = q.value(7).toDouble();
    card.memory.dueMs = q.value(8).toLongLong();
    card.memory.lastReviewMs = q.value(9).toLongLong();
    card.memory.reps = q.value(10).toInt();
    card.memory.lapses = q.value(11).toInt();
    const int state = q.value(12).toInt();
    card.memory.state = state >= 0 && state <= 3 ? static_cast<CardState>(state) : CardState::New;
    card.memory.step = q.value(13).toInt();
    card.suspended = q.value(14).toInt() != 0;
    return card;
}

}  // namespace

bool operator==(const CardKey& a, const CardKey& b) {
    return a.firstLanguage == b.firstLanguage && a.secondLanguage == b.secondLanguage &&
           a.firstWord == b.firstWord && a.secondWord == b.secondWord && a.direction == b.direction;
}

CardKey CanonicalKey(const CardKey& key) {
    // A key whose languages are already in order stays as it is, as does one with equal languages.
    // Otherwise languages and words swap and the direction flips: (B, A, b, a, FirstToSecond)
    // becomes (A, B, a, b, SecondToFirst), which names the same card.
    if (key.secondLanguage >= key.firstLanguage) {
        return key;
    }
    return CardKey{key.secondLanguage, key.firstLanguage, key.secondWord, key.firstWord,
                   key.direction == CardDirection::FirstToSecond ? CardDirection::SecondToFirst
                                                                 : CardDirection::FirstToSecond};
}

ReviewStore::ReviewStore(const QString& path, Access access) : path_(path), access_(access) {
    std::unique_ptr<QLockFile> lock;
    if (access == Access::Learn) {
        lock = std::make_unique<QLockFile>(path + ".lock");
        // Learning waits up to kBusyWaitMs for the lock; LockFailedError means another holder has
        // it, and any other error means the lock file could not be made.
        if (!lock->tryLock(kBusyWaitMs)) {
            if (lock->error() == QLockFile::LockFailedError) {
                throw InUse(path);
            }
            throw FileCreateError(path + ".lock", "Die Sperrdatei kann nicht angelegt werden.");
        }
    }
    const QFileInfo info(path);
    Found found = Found::Empty;
    if (info.exists()) {
        if (!info.isFile()) {
            throw FileOpenError(path, NotARegularFileReason());
        }
        // An empty file is treated like a missing one, without being inspected.
        found = info.size() == 0 ? Found::Empty : InspectLeavingNoTrace(path);
    } else if (access == Access::Read) {
        // A reader of a missing database gets no connection, and no file appears.
        return;  // nothing learned yet; nothing to create
    }
    if (found == Found::Empty && access == Access::Read) {
        return;  // set up by the first answer, not by a reader
    }
    // A reader of a database found sound opens it for writing too, though it
    // never writes: only then does SQLite fold its log back in and remove
    // it when the last one closes.
    connection_ = std::make_unique<Connection>(std::move(lock), path, false);
    QSqlDatabase& db = connection_->sql.db;
    if (!db.open()) {
        throw FileOpenError(path, db.lastError().databaseText());
    }
    if (access == Access::Read) {
        // Readers keep the schema version they find and never upgrade it.
        connection_->version = VersionOf(db, path);
        return;
    }
    // Learning on a missing or empty file creates the schema; otherwise it upgrades from the
    // version found, after which the version is kSchemaVersion.
    if (found == Found::Empty) {
        CreateSchema(db, path);
    } else {
        Upgrade(db, path, VersionOf(db, path));
    }
    connection_->version = kSchemaVersion;
    const auto fail = [&](const QSqlError& error) {
        return FileOpenError(path, WriteReason(error));
    };
    // WAL lets readers open the database while a learner writes to it.
    Run(db, "PRAGMA journal_mode = WAL", fail);
    // Every answer synced before the next is asked.
    Run(db, "PRAGMA synchronous = FULL", fail);
}

ReviewStore::~ReviewStore() = default;

QString ReviewStore::DatabasePath(const QString& dataFolder) {
    // The name is appended directly, so dataFolder must end in a separator.
    return dataFolder + "lernstand.sqlite";
}

int ReviewStore::SchemaVersion() {
    return kSchemaVersion;
}

bool ReviewStore::RefusedAsDamaged(const AppError& error, const QString& path) {
    // Recognises the two damage refusals by comparing message texts with those built for the same
    // path.
    return error.message() == Damaged(path).message() ||
           error.message() == NotALearningDatabase(path).message();
}

void ReviewStore::CopyTo(const QString& target) const {
    if (!connection_) {
        throw FileCreateError(target, "Es gibt noch keine Lerndatenbank.");
    }
    QSqlQuery q(connection_->sql.db);
    // VACUUM INTO writes a compacted copy of the whole database, as this connection sees it, to
    // `target`.
    q.prepare("VACUUM INTO ?");
    q.addBindValue(target);
    if (!q.exec()) {
        throw FileCreateError(target, WriteReason(q.lastError()));
    }
}

namespace {

std::vector<StoredCard> CardsOf(QSqlQuery& q, const QString& path) {
    // Any failing query is reported as a damaged database.
    if (!q.exec()) {
        throw Damaged(path);
    }
    std::vector<StoredCard> cards;
    while (q.next()) {
        cards.push_back(CardFromRow(q));
    }
    return cards;
}

}  // namespace

std::vector<StoredCard> ReviewStore::CardsOfLanguages(const Text& firstLanguage,
                                                      const Text& secondLanguage) const {
    if (!connection_) {
        return {};
    }
    // Only the languages matter here; canonical order lets either order find the same cards, in
    // both directions.
    const CardKey pair = CanonicalKey(CardKey{firstLanguage, secondLanguage, {}, {}, {}});
    QSqlQuery q(connection_->sql.db);
    q.prepare(QString("SELECT %1 FROM cards WHERE first_language = ? AND second_language = ?")
                  .arg(CardColumns(connection_->version)));
    q.addBindValue(Str(pair.firstLanguage));
    q.addBindValue(Str(pair.secondLanguage));
    return CardsOf(q, path_);
}

std::vector<StoredCard> ReviewStore::AllCards() const {
    if (!connection_) {
        return {};
    }
    QSqlQuery q(connection_->sql.db);
    // Every card of every language pair, in id order.
    q.prepare(QString("SELECT %1 FROM cards ORDER BY id").arg(CardColumns(connection_->version)));
    return CardsOf(q, path_);
}

std::optional<StoredCard> ReviewStore::FindCard(const CardKey& key) const {
    if (!connection_) {
        return std::nullopt;
    }
    const CardKey canonical = CanonicalKey(key);
    QSqlQuery q(connection_->sql.db);
    q.prepare(QString("SELECT %1 FROM cards WHERE first_language = ? AND second_language = ? "
                      "AND first_word = ? AND second_word = ? AND direction = ?")
                  .arg(CardColumns(connection_->version)));
    BindKey(q, canonical);
    // The five key columns are the upsert's conflict target, which needs a unique index on them,
    // so at most one row matches.
    std::vector<StoredCard> cards = CardsOf(q, path_);
    if (cards.empty()) {
        return std::nullopt;
    }
    return cards.front();
}

qint64 ReviewStore::RecordAnswer(const CardKey& key, const CardMemory& after,
                                 ReviewLogEntry entry) {
    // Only a learning store can write; a reader gets an AppError even when the database exists.
    if (access_ != Access::Learn || !connection_) {
        throw AppError("Die Lerndatenbank ist nur zum Lesen geöffnet.");
    }
    const CardKey canonical = CanonicalKey(key);
    QSqlDatabase& db = connection_->sql.db;
    InTransaction(db, "Die Antwort konnte nicht gespeichert werden", [&](const auto& fail) {
        QSqlQuery card(db);
        // A new key inserts a card, and a known one gets its memory fields updated. `suspended` is
        // left out of the update, so a suspended card stays suspended. RETURNING gives the id in
        // both cases.
        card.prepare(
            "INSERT INTO cards (first_language, second_language, first_word, second_word, "
            "direction, stability, difficulty, due, last_review, reps, lapses, state, step) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT (first_language, second_language, first_word, second_word, direction) "
            "DO UPDATE SET stability = excluded.stability, difficulty = excluded.difficulty, "
            "due = excluded.due, last_review = excluded.last_review, reps = excluded.reps, "
            "lapses = excluded.lapses, state = excluded.state, step = excluded.step "
            "RETURNING id");
        BindKey(card, canonical);
        BindMemory(card, after);
        Exec(card, fail);
        if (!card.next()) {
            throw fail(card.lastError());
        }
        entry.cardId = card.value(0).toLongLong();
        // Frees the card statement before the review insert runs on the same connection.
        card.finish();
        QSqlQuery review(db);
        review.prepare(
            "INSERT INTO reviews (card_id, review_time, rating, state_before, elapsed_days, "
            "duration_ms) VALUES (?, ?, ?, ?, ?, ?)");
        review.addBindValue(entry.cardId);
        review.addBindValue(entry.reviewTime);
        review.addBindValue(static_cast<int>(entry.rating));
        review.addBindValue(static_cast<int>(entry.stateBefore));
        // Negative elapsed days and durations are stored as 0.
        review.addBindValue(entry.elapsedDays < 0 ? 0.0 : entry.elapsedDays);
        review.addBindValue(entry.durationMs < 0 ? 0 : entry.durationMs);
        Exec(review, fail);
    });
    // entry.cardId was set inside the transaction body.
    return entry.cardId;
}

int ReviewStore::NewCardsAnsweredSince(
    qint64 since, const std::function<bool(const Text&, const Text&)>& ofLanguages) const {
    if (!connection_) {
        return 0;
    }
    QSqlQuery q(connection_->sql.db);
    q.setForwardOnly(true);
    // Each review at or after `since` whose card was new before the answer (state_before 0) counts
    // once. ofLanguages, when set, filters by the card's stored language pair, which is in
    // canonical order.
    q.prepare(
        "SELECT c.first_language, c.second_language FROM reviews r JOIN cards c "
        "ON c.id = r.card_id WHERE r.review_time >= ? AND r.state_before = 0");
    q.addBindValue(since);
    if (!q.exec()) {
        throw Damaged(path_);
    }
    int count = 0;
    while (q.next()) {
        if (!ofLanguages ||
            ofLanguages(FromQString(q.value(0).toString()), FromQString(q.value(1).toString()))) {
            ++count;
        }
    }
    return count;
}

void ReviewStore::ForEachReview(const std::function<void(const ReviewLogEntry&)>& visit) const {
    if (!connection_) {
        return;
    }
    QSqlQuery q(connection_->sql.db);
    q.setForwardOnly(true);
    // Reviews come in id order. A stored rating outside 1 to 4 reads as Again and a state outside
    // 0 to 3 as New, while elapsed days and duration pass unchanged.
    if (!q.exec("SELECT card_id, review_time, rating, state_before, elapsed_days, duration_ms "
                "FROM reviews ORDER BY id")) {
        throw Damaged(path_);
    }
    while (q.next()) {
        ReviewLogEntry entry;
        entry.cardId = q.value(0).toLongLong();
        entry.reviewTime = q.value(1).toLongLong();
        const int rating = q.value(2).toInt();
        entry.rating = rating >= 1 && rating <= 4 ? static_cast<Rating>(rating) : Rating::Again;
        const int state = q.value(3).toInt();
        entry.stateBefore =
            state >= 0 && state <= 3 ? static_cast<CardState>(state) : CardState::New;
        entry.elapsedDays = q.value(4).toDouble();
        entry.durationMs = q.value(5).toLongLong();
        visit(entry);
    }
}

LearnSettings ReviewStore::Settings() const {
    LearnSettings settings;
    if (!connection_) {
        return settings;
    }
    QSqlQuery q(connection_->sql.db);
    if (!q.exec("SELECT name, value FROM settings")) {
        throw Damaged(path_);
    }
    while (q.next()) {
        const QString name = q.value(0).toString();
        const QVariant value = q.value(1);
        // Unknown names are ignored. A daily limit outside 0 to kMaxDailyNewLimit is dropped,
        // keeping the default, while a retention out of range is clamped into it.
        if (name == "daily_new_limit") {
            bool ok = false;
            const int limit = value.toInt(&ok);
            if (ok && limit >= 0 && limit <= kMaxDailyNewLimit) {
                settings.dailyNewLimit = limit;
            }
        } else if (name == "desired_retention") {
            bool ok = false;
            const double retention = value.toDouble(&ok);
            if (ok) {
                settings.desiredRetention =
                    std::clamp(retention, kMinDesiredRetention, kMaxDesiredRetention);
            }
        } else if (name == "window_geometry") {
            settings.windowGeometry = value.toByteArray();
        }
    }
    return settings;
}

namespace {

// Inserts a setting by name, or overwrites the value stored under that name.
void PutSetting(QSqlDatabase& db, const QString& name, const QVariant& value) {
    InTransaction(db, "Die Einstellung konnte nicht gespeichert werden", [&](const auto& fail) {
        QSqlQuery q(db);
        q.prepare(
            "INSERT INTO settings (name, value) VALUES (?, ?) "
            "ON CONFLICT (name) DO UPDATE SET value = excluded.value");
        q.addBindValue(name);
        q.addBindValue(value);
        Exec(q, fail);
    });
}

}  // namespace

void ReviewStore::SetDailyNewLimit(int limit) {
    // On a reader, or without a connection, the setters do nothing and report nothing; values are
    // clamped to the same ranges Settings reads them in.
    if (access_ == Access::Learn && connection_) {
        PutSetting(connection_->sql.db, "daily_new_limit", std::clamp(limit, 0, kMaxDailyNewLimit));
    }
}

void ReviewStore::SetDesiredRetention(double retention) {
    if (access_ == Access::Learn && connection_) {
        PutSetting(connection_->sql.db, "desired_retention",
                   std::clamp(retention, kMinDesiredRetention, kMaxDesiredRetention));
    }
}

void ReviewStore::SetWindowGeometry(const QByteArray& geometry) {
    if (access_ == Access::Learn && connection_) {
        PutSetting(connection_->sql.db, "window_geometry", geometry);
    }
}
