// The learning database's changes besides answers and settings: an answer
// taken back, a card suspended or brought back.
#include <QSqlQuery>

#include "learn/review_store.h"
#include "learn/review_store_connection.h"
#include "platform/errors.h"
#include "platform/text.h"

using namespace review_file;

// Looks the card up by its key before any transaction, then deletes the card's latest review row
// and either restores `before` or removes the card, both inside one transaction so neither step is
// kept without the other.
void ReviewStore::TakeBackAnswer(const CardKey& key, const std::optional<CardMemory>& before) {
    if (access_ != Access::Learn || !connection_) {
        throw AppError("Die Lerndatenbank ist nur zum Lesen geöffnet.");
    }
    // A card with no stored row has no answer to take back, so the method returns without opening
    // a transaction.
    const std::optional<StoredCard> card = FindCard(key);
    if (!card) {
        return;  // nothing stored to take back
    }
    QSqlDatabase& db = connection_->sql.db;
    InTransaction(db, "Die Antwort konnte nicht zurückgenommen werden", [&](const auto& fail) {
        QSqlQuery review(db);
        review.prepare(
            "DELETE FROM reviews WHERE id = (SELECT MAX(id) FROM reviews WHERE card_id = ?)");
        review.addBindValue(card->id);
        Exec(review, fail);
        QSqlQuery restore(db);
        if (!before) {
            // Only a card no other answer speaks of.
            restore.prepare(
                "DELETE FROM cards WHERE id = ? AND NOT EXISTS "
                "(SELECT 1 FROM reviews WHERE card_id = ?)");
            restore.addBindValue(card->id);
        } else {
            restore.prepare(
                "UPDATE cards SET stability = ?, difficulty = ?, due = ?, last_review = ?, "
                "reps = ?, lapses = ?, state = ?, step = ? WHERE id = ?");
            BindMemory(restore, *before);
        }
        // Binds the last placeholder of either statement: in the delete it fills the card_id of
        // the NOT EXISTS check, after the id bound above; in the update it fills the id that
        // follows the eight memory values.
        restore.addBindValue(card->id);
        Exec(restore, fail);
    });
}

// The upsert inserts a card that has no row yet with `memory` and the flag; for a card already
// stored, only `suspended` changes and its memory is left as it was.
void ReviewStore::SetSuspended(const CardKey& key, const CardMemory& memory, bool suspended) {
    if (access_ != Access::Learn || !connection_) {
        throw AppError("Die Lerndatenbank ist nur zum Lesen geöffnet.");
    }
    const CardKey canonical = CanonicalKey(key);
    QSqlDatabase& db = connection_->sql.db;
    InTransaction(db, "Die Karte konnte nicht ausgesetzt werden", [&](const auto& fail) {
        QSqlQuery card(db);
        card.prepare(
            "INSERT INTO cards (first_language, second_language, first_word, second_word, "
            "direction, stability, difficulty, due, last_review, reps, lapses, state, step, "
            "suspended) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT (first_language, second_language, first_word, second_word, direction) "
            "DO UPDATE SET suspended = excluded.suspended");
        BindKey(card, canonical);
        BindMemory(card, memory);
        card.addBindValue(suspended ? 1 : 0);
        Exec(card, fail);
        // On bringing a card back, a row in state 0 with no review is deleted again, so a card
        // suspended before it was ever answered leaves no row behind.
        if (!suspended) {
            // A card never answered, brought back, is a new card again.
            QSqlQuery unanswered(db);
            unanswered.prepare(
                "DELETE FROM cards WHERE first_language = ? AND second_language = ? AND "
                "first_word = ? AND second_word = ? AND direction = ? AND state = 0 AND NOT "
                "EXISTS (SELECT 1 FROM reviews WHERE card_id = cards.id)");
            BindKey(unanswered, canonical);
            Exec(unanswered, fail);
        }
    });
}
