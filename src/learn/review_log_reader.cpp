/*
 * Turns review logs into TimedReview records for the optimiser, either from CSV text or straight
 * from the learning database. ParseReviewLog finds card_id, review_time and review_rating by their
 * names in the header, ignoring other columns. It then checks those three fields in each row and
 * throws at the first bad one, so a file yields all its reviews or none.
 */
#include "learn/review_log_reader.h"

#include <QDir>
#include <QList>
#include <algorithm>

#include "learn/review_store.h"
#include "platform/errors.h"
#include "platform/file_read.h"

namespace {

QString Shown(const QString& path) {
    // Paths appear in messages with the platform's separators.
    return QDir::toNativeSeparators(path);
}

// A whole number of the log; false for anything else.
bool ParseInteger(const QByteArray& field, std::int64_t& value) {
    bool ok = false;
    // Surrounding whitespace is allowed; an empty field, or any text toLongLong rejects, fails.
    value = field.trimmed().toLongLong(&ok);
    return ok;
}

}  // namespace

std::vector<TimedReview> ParseReviewLog(const QByteArray& csv, const QString& path) {
    QByteArray text = csv;
    // A UTF-8 byte-order mark is dropped before the header is read.
    if (text.startsWith("\xEF\xBB\xBF")) {
        text.remove(0, 3);
    }
    const QList<QByteArray> lines = text.split('\n');
    const auto fields = [](QByteArray line) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        return line.split(',');
    };
    const QList<QByteArray> header = fields(lines.value(0));
    // A name given twice keeps its last column; -1 marks a name not found.
    qsizetype card = -1, time = -1, rating = -1;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QByteArray name = header[i].trimmed();
        card = name == "card_id" ? i : card;
        time = name == "review_time" ? i : time;
        rating = name == "review_rating" ? i : rating;
    }
    if (card < 0 || time < 0 || rating < 0) {
        throw AppError(QStringLiteral("Die Datei %1 ist kein Lernverlauf: Die erste Zeile nennt "
                                      "nicht die Spalten card_id, review_time und review_rating.")
                           .arg(Shown(path)));
    }
    // A row needs fields up to the rightmost of the three columns: with them at 0, 1 and 2, it
    // needs three.
    const qsizetype needed = std::max({card, time, rating}) + 1;
    std::vector<TimedReview> reviews;
    reviews.reserve(static_cast<std::size_t>(lines.size()));
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QList<QByteArray> row = fields(lines[n]);
        // Empty lines are skipped wherever they stand.
        if (row.size() == 1 && row[0].trimmed().isEmpty()) {
            continue;  // an empty line, the last one above all
        }
        const auto bad = [&](const QString& what) {
            return AppError(QStringLiteral("Zeile %1 der Datei %2: %3 Nichts wurde berechnet.")
                                .arg(n + 1)
                                .arg(Shown(path), what));
        };
        // Fields are split at every comma; quoting is not recognised.
        if (row.size() < needed) {
            throw bad(QStringLiteral("Es fehlen Spalten."));
        }
        TimedReview review;
        std::int64_t value = 0;
        if (!ParseInteger(row[card], review.cardId)) {
            throw bad(QStringLiteral("\"%1\" ist keine gültige Kartennummer.")
                          .arg(QString::fromUtf8(row[card].trimmed())));
        }
        // A card number may be any integer; a time must not be negative, and a rating must lie
        // from 1 to 4.
        if (!ParseInteger(row[time], review.timeMs) || review.timeMs < 0) {
            throw bad(QStringLiteral("\"%1\" ist keine gültige Zeit (Millisekunden seit 1970).")
                          .arg(QString::fromUtf8(row[time].trimmed())));
        }
        if (!ParseInteger(row[rating], value) || value < 1 || value > 4) {
            throw bad(QStringLiteral("\"%1\" ist keine gültige Bewertung (1 bis 4).")
                          .arg(QString::fromUtf8(row[rating].trimmed())));
        }
        review.rating = static_cast<int>(value);
        reviews.push_back(review);
    }
    return reviews;
}

std::vector<TimedReview> ReadReviewLog(const QString& path) {
    const std::string bytes = ReadFileBytes(path);
    // `bytes` outlives the call and the result holds no pointer into it, so wrapping the raw data
    // needs no copy.
    return ParseReviewLog(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())), path);
}

std::vector<TimedReview> StoredReviews(const ReviewStore& store) {
    std::vector<TimedReview> reviews;
    store.ForEachReview([&reviews](const ReviewLogEntry& entry) {
        // In the store's order, by review id; the state before the answer and the duration are
        // dropped.
        reviews.push_back({entry.cardId, entry.reviewTime, static_cast<int>(entry.rating)});
    });
    return reviews;
}
