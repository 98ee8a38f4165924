/*
 * Formats dates, times, whole numbers and percentages through one German locale built on first use
 * and kept for the program's life, then combines them into the due text: a rounded-up minute count
 * within the hour, otherwise the local date and clock time.
 */
#include "learn/german_format.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>

#include "learn/fsrs.h"

namespace {

// German digits and separators; formats of digits only, so no month name
// depends on the translations installed.
const QLocale& German() {
    static const QLocale german(QLocale::German, QLocale::Germany);
    return german;
}

}  // namespace

QString GermanDate(const QDate& date) {
    return German().toString(date, QStringLiteral("dd.MM.yyyy"));
}

QString GermanDateOf(std::int64_t timeMs) {
    return GermanDate(QDateTime::fromMSecsSinceEpoch(timeMs).date());
}

QString GermanTime(const QTime& time) {
    return German().toString(time, QStringLiteral("HH:mm"));
}

QString GermanNumber(long long value) {
    return German().toString(value);
}

QString GermanPercent(double percent) {
    return German().toString(percent, 'f', 0);
}

QString DueText(std::int64_t dueMs, std::int64_t nowMs) {
    if (dueMs - nowMs < 60 * kMsPerMinute) {
        // Rounds up: 90 seconds left gives (90000 + 59999) / 60000 = 2 Minuten; a card already
        // due, or due in under a minute, still reads "in 1 Minute".
        const auto minutes =
            std::max<std::int64_t>(1, (dueMs - nowMs + kMsPerMinute - 1) / kMsPerMinute);
        return QStringLiteral("in %1 %2").arg(minutes).arg(minutes == 1 ? "Minute" : "Minuten");
    }
    const QDateTime due = QDateTime::fromMSecsSinceEpoch(dueMs);
    return QStringLiteral("am %1 um %2 Uhr").arg(GermanDate(due.date()), GermanTime(due.time()));
}
