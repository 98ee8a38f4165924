#include "platform/clock.h"

#include <QLocale>
#include <QRegularExpression>

#include "platform/text.h"

Text TimeOfDayText(const QTime& time) {
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // Drop the time zone ("t" in Qt's format) and what separates it.
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?\\s*"));
    format.replace(zone, QString());
    return FromQString(QLocale().toString(time, format.trimmed()));
}

Text TimeOfDayText() {
    return TimeOfDayText(QTime::currentTime());
}
