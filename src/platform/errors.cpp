/*
 * Builds the German failure texts. Each error factory fills a fixed sentence with its argument and
 * wraps it in an AppError. SystemReason turns an errno value into the reason that such sentences
 * end with.
 */
#include "platform/errors.h"

#include <QDir>
#include <cerrno>
#include <cstring>

#include "platform/text.h"

// The UTF-8 copy is kept as a member so what() can return a pointer that lives as long as the
// error.
AppError::AppError(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}

AppError FileOpenError(const QString& path, const QString& reason) {
    // The path is shown with the platform's separators and without quotes, unlike in
    // FileCreateError.
    return AppError(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2")
                        .arg(QDir::toNativeSeparators(path), reason));
}

AppError FileCreateError(const QString& path, const QString& reason) {
    return AppError(QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2")
                        .arg(QDir::toNativeSeparators(path), reason));
}

AppError ListIndexError(long long index) {
    return AppError(QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(index));
}

AppError IntegerError(const Text& text) {
    return AppError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(ToQString(text)));
}

QString SystemReason(int errorNumber) {
    // Related codes share one text: ENOENT and ENOTDIR both mean that the path is not there.
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral(
                "Das System kann die angegebene Datei oder den Pfad nicht finden.");
        case EACCES:
        case EPERM:
            return QStringLiteral("Zugriff verweigert.");
        case EISDIR:
            return QStringLiteral("Der angegebene Pfad ist ein Ordner.");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral(
                "Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden.");
        case EFBIG:
            return QStringLiteral("Die Datei ist für das Dateisystem zu groß.");
        case EROFS:
            return QStringLiteral("Das Dateisystem ist schreibgeschützt.");
        case ENAMETOOLONG:
            return QStringLiteral("Der Dateiname ist zu lang.");
        case EINVAL:
            return QStringLiteral(
                "Die Syntax für den Dateinamen, Verzeichnisnamen oder die Datenträgerbezeichnung "
                "ist "
                "falsch.");
        default:
            // Any other code gets the C library's text, decoded from the local 8-bit encoding.
            return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

QString NotARegularFileReason() {
    return QStringLiteral("Der angegebene Pfad ist keine gewöhnliche Datei.");
}

QString OutOfMemoryText() {
    return QStringLiteral("Zu wenig Arbeitsspeicher.");
}

QString ErrorReportText(const QString& message) {
    // A full stop is added only when it is missing: "Papierstau" becomes "Papierstau.", while
    // "Zugriff verweigert." stays as it is.
    return message.endsWith(QLatin1Char('.')) ? message : message + QLatin1Char('.');
}
