#include "formats/import_text.h"

#include <QDir>
#include <algorithm>

#include "formats/list_formats.h"
#include "platform/text.h"

namespace import_text {

namespace {

// A word shown in a message: long enough to find it, short enough for a box.
constexpr int kShownWord = 80;

QString Shown(QStringView word) {
    return word.size() > kShownWord ? word.left(kShownWord).toString() + QStringLiteral("…")
                                    : word.toString();
}

}  // namespace

AppError Refusal(const QString& path, const QString& reason) {
    return AppError(QStringLiteral("Die Datei %1 wird nicht geladen. %2")
                        .arg(QDir::toNativeSeparators(path), reason));
}

AppError NotAList(const QString& path, const QString& reason) {
    return AppError(QStringLiteral("Die Datei %1 ist keine Vokabelliste, die Paukomat lesen kann: "
                                   "%2 Paukomat liest %3.")
                        .arg(QDir::toNativeSeparators(path), reason, ReadableFormatsText()));
}

QString WhyNotText(QStringView word) {
    // Nearly every word holds only characters that are their own
    // Windows-1252 bytes (below 0x80, or 0xA0 to 0xFF) and no line break:
    // that is seen without a copy of the word.
    const bool plain = std::all_of(word.begin(), word.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x80 && u != u'\r' && u != u'\n') || (u >= 0xA0 && u <= 0xFF);
    });
    if (plain) {
        return QString();
    }
    const QString text = word.toString();
    if (!IsCp1252(text)) {
        return QStringLiteral(
                   "Das Wort \"%1\" enthält Zeichen, die Paukomat nicht "
                   "speichern kann (nur westeuropäische Schrift).")
            .arg(Shown(word));
    }
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
        return QStringLiteral("Das Wort \"%1\" enthält einen Zeilenumbruch.")
            .arg(Shown(QString(text)
                           .replace(QLatin1Char('\r'), QLatin1Char(' '))
                           .replace(QLatin1Char('\n'), QLatin1Char(' '))));
    }
    return QString();
}

Text ToText(const QString& path, QStringView word) {
    const QString reason = WhyNotText(word);
    if (!reason.isEmpty()) {
        throw Refusal(path, reason);
    }
    return FromQString(word.toString());
}

std::optional<Text> TryToText(QStringView word) {
    const QString text = word.toString();
    if (!IsCp1252(text) || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
        return std::nullopt;
    }
    return FromQString(text);
}

}  // namespace import_text
