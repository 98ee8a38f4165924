// The weights fitted to the learner's answers, kept in the learning
// database beside the cards.
#include <QSqlQuery>
#include <QStringList>

#include "learn/review_store.h"
#include "learn/review_store_connection.h"
#include "platform/errors.h"
#include "platform/text.h"

using namespace review_file;

// The fitted weights live in a table of their own, made with the first set
// kept; a database without it has none.
std::vector<FittedWeights> ReviewStore::AllFittedWeights() const {
    // An object without a connection has no weights and returns an empty list.
    std::vector<FittedWeights> sets;
    if (!connection_) {
        return sets;
    }
    // A failed lookup and a missing table both give an empty list, not an error, so a database
    // that has never stored weights reads as having none.
    QSqlQuery exists(connection_->sql.db);
    if (!exists.exec("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = "
                     "'fsrs_parameters'") ||
        !exists.next()) {
        return sets;
    }
    QSqlQuery q(connection_->sql.db);
    if (!q.exec("SELECT first_language, second_language, weights FROM fsrs_parameters")) {
        throw Damaged(path_);
    }
    while (q.next()) {
        const QStringList values = q.value(2).toString().split(',');
        FittedWeights set;
        bool sound = values.size() == 21;
        for (int i = 0; sound && i < 21; ++i) {
            set.weights[static_cast<std::size_t>(i)] = values[i].toDouble(&sound);
        }
        if (!sound) {
            continue;  // a row this program did not write is passed over
        }
        set.firstLanguage = FromQString(q.value(0).toString());
        set.secondLanguage = FromQString(q.value(1).toString());
        sets.push_back(set);
    }
    return sets;
}

void ReviewStore::SetFittedWeights(const std::vector<FittedWeights>& sets) {
    if (access_ != Access::Learn || !connection_) {
        throw AppError("Die Lerndatenbank ist nur zum Lesen geöffnet.");
    }
    QSqlDatabase& db = connection_->sql.db;
    // Replaces every stored set: the table is made if it is missing, then emptied, then each set
    // of `sets` is inserted, all inside one InTransaction call. An empty `sets` leaves the table
    // empty.
    InTransaction(db, "Die Parameter konnten nicht gespeichert werden", [&](const auto& fail) {
        QSqlQuery create(db);
        create.prepare(
            "CREATE TABLE IF NOT EXISTS fsrs_parameters (first_language TEXT NOT NULL, "
            "second_language TEXT NOT NULL, weights TEXT NOT NULL, "
            "PRIMARY KEY (first_language, second_language))");
        Exec(create, fail);
        QSqlQuery clear(db);
        clear.prepare("DELETE FROM fsrs_parameters");
        Exec(clear, fail);
        for (const FittedWeights& set : sets) {
            QStringList values;
            for (double w : set.weights) {
                // Seventeen significant digits in 'g' form are enough for every double to read
                // back as the same value.
                values << QString::number(w, 'g', 17);
            }
            QSqlQuery insert(db);
            // The language pair is the primary key, so of two sets in `sets` with the same pair
            // only the later one stays.
            insert.prepare(
                "INSERT OR REPLACE INTO fsrs_parameters (first_language, second_language, "
                "weights) VALUES (?, ?, ?)");
            insert.addBindValue(Str(set.firstLanguage));
            insert.addBindValue(Str(set.secondLanguage));
            insert.addBindValue(values.join(','));
            Exec(insert, fail);
        }
    });
}
