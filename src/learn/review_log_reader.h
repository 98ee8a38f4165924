#pragma once
// Reads a review log in the export's CSV format (card_id, review_time,
// review_rating, review_state, review_duration; milliseconds since the
// epoch, ratings 1 to 4) for the weight optimiser. The columns are found by
// their names in the first line, so other columns and another order do; a
// byte-order mark and LF or CR LF line ends are taken. Bad input is refused
// with a German text naming the line.

#include <QByteArray>
#include <QString>
#include <vector>

#include "learn/fsrs_optimizer.h"

class ReviewStore;

// Throws AppError for a file that cannot be read or is no review log.
std::vector<TimedReview> ReadReviewLog(const QString& path);
// The same for the bytes of such a file; `path` only names it in messages.
std::vector<TimedReview> ParseReviewLog(const QByteArray& csv, const QString& path);
// The learner's own log, from the learning database.
std::vector<TimedReview> StoredReviews(const ReviewStore& store);
