/*
 * Turns the review log into CSV text in memory and writes it in one call. ExportReviewsWithDialogs
 * picks the file and opens the database read only, so a missing database exports just the header.
 */
#include "learn/review_export.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "platform/dialogs.h"
#include "platform/file_write.h"

namespace {

constexpr char kHeader[] = "card_id,review_time,review_rating,review_state,review_duration\r\n";

}  // namespace

std::string ReviewLogCsv(const std::function<void(const ReviewVisitor&)>& forEachReview) {
    std::string csv = kHeader;
    forEachReview([&csv](const ReviewLogEntry& entry) {
        // 128 bytes hold the longest line: three 64-bit numbers of up to 20 characters each, two
        // ints, four commas and CR LF.
        char line[128];
        const int length = std::snprintf(
            line, sizeof line, "%lld,%lld,%d,%d,%lld\r\n", static_cast<long long>(entry.cardId),
            static_cast<long long>(entry.reviewTime), static_cast<int>(entry.rating),
            static_cast<int>(entry.stateBefore),
            static_cast<long long>(std::max<qint64>(entry.durationMs, 0)));
        csv.append(line, static_cast<std::size_t>(length));
    });
    return csv;
}

long long ExportReviewLog(const ReviewStore& store, const QString& csvPath) {
    // Rises once per review passed through, so it equals the number of data lines written.
    long long count = 0;
    const std::string csv = ReviewLogCsv([&](const ReviewVisitor& visit) {
        store.ForEachReview([&](const ReviewLogEntry& entry) {
            ++count;
            visit(entry);
        });
    });
    WriteFileBytes(csvPath, csv);
    return count;
}

void ExportReviewsWithDialogs(Dialogs& dialogs, const QString& dataFolder) {
    std::optional<QString> chosen = dialogs.SaveFile(QStringLiteral("Lernverlauf (*.csv)|*.csv"));
    if (!chosen)
        return;
    QString path = *chosen;
    // The check ignores case, so "log.CSV" keeps its name.
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    // A table of another program is never replaced without asking.
    if (QFileInfo::exists(path) && !dialogs.ConfirmReplace(path)) {
        return;
    }
    const ReviewStore store(ReviewStore::DatabasePath(dataFolder), ReviewStore::Access::Read);
    ExportReviewLog(store, path);
}
