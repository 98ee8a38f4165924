#include "learn/learn_clock.h"

#include <QDateTime>

std::optional<std::int64_t> LearnClockOffset(const QString& setting, std::int64_t systemMs) {
    const QDateTime set = QDateTime::fromString(setting.trimmed(), Qt::ISODate);
    if (setting.trimmed().isEmpty() || !set.isValid()) {
        return std::nullopt;
    }
    return set.toMSecsSinceEpoch() - systemMs;
}

std::int64_t LearnNowMs() {
    // Read once: from then on the set time runs on with the system clock.
    static const std::int64_t offset =
        LearnClockOffset(qEnvironmentVariable("PAUKOMAT_NOW"), QDateTime::currentMSecsSinceEpoch())
            .value_or(0);
    return QDateTime::currentMSecsSinceEpoch() + offset;
}
