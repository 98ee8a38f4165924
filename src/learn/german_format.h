#pragma once
// Dates, times and numbers as the learning windows show them: German
// whatever the system's language, so "am 06.01.2027 um 09:30 Uhr" reads the
// same on every desktop. Every date the learning mode shows goes through
// GermanDate.

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>

// "06.01.2027".
QString GermanDate(const QDate& date);
// The local day of a point in time, as GermanDate writes it.
QString GermanDateOf(std::int64_t timeMs);
// "09:30".
QString GermanTime(const QTime& time);
// "12.345": a dot between thousands, as German writes them.
QString GermanNumber(long long value);
// A share in percent, rounded to whole ones: "67".
QString GermanPercent(double percent);
// When the next card is due, seen at `nowMs`: "in 1 Minute", "in 25
// Minuten" within the hour, else "am 06.01.2027 um 09:30 Uhr" (local time).
QString DueText(std::int64_t dueMs, std::int64_t nowMs);
