#pragma once
// The review log as CSV in the columns FSRS optimisers read, so a learner
// can fit the scheduler's weights with other tools:
// card_id,review_time,review_rating,review_state,review_duration
// (milliseconds since the epoch, rating 1 to 4, the card's state before the
// answer 0 to 3, milliseconds taken to answer). Plain ASCII, no byte-order
// mark, CR LF after every line.

#include <QString>
#include <functional>
#include <string>

#include "learn/review_store.h"

using ReviewVisitor = std::function<void(const ReviewLogEntry&)>;

// The CSV of the reviews that `forEachReview` hands to its visitor, in that
// order, after the header line.
std::string ReviewLogCsv(const std::function<void(const ReviewVisitor&)>& forEachReview);

// Writes the whole review log of `store` to `csvPath` through the atomic,
// checked writer and returns the number of reviews written. Throws AppError
// in German when the file cannot be written; the old file is kept then.
long long ExportReviewLog(const ReviewStore& store, const QString& csvPath);

class Dialogs;

// "Lernverlauf exportieren...": asks for the file (".csv" appended when
// missing), asks before replacing a file that exists, then exports the log
// of the database in `dataFolder`. Cancelling either box writes nothing.
void ExportReviewsWithDialogs(Dialogs& dialogs, const QString& dataFolder);
