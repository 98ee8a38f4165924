#pragma once
// The time the learning mode goes by: the system clock, or, for trying the
// program out over simulated days, the time set in the environment variable
// PAUKOMAT_NOW ("2027-01-04T09:00", local time), from which the clock then
// runs on at its normal pace. Plain logic.

#include <QString>
#include <cstdint>
#include <optional>

// Milliseconds since the epoch.
std::int64_t LearnNowMs();

// The offset from the system clock to the time `setting` names (as
// PAUKOMAT_NOW is written: ISO date and time, local, seconds optional), for
// a system clock at `systemMs`; none for an empty or unreadable setting.
std::optional<std::int64_t> LearnClockOffset(const QString& setting, std::int64_t systemMs);
