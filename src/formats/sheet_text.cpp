// What the two sheet readers share: the text of a cell, the refusal of
// broken XML, and the archive opened from a file's bytes.

#include <QDateTime>
#include <QRegularExpression>

#include "formats/import_text.h"
#include "formats/list_formats.h"
#include "formats/sheet_readers.h"
#include "formats/zip_parts.h"

void RefuseBrokenXml(const QString& path, const QString& part, const QString& error) {
    throw import_text::Refusal(
        path, QStringLiteral("Der Teil %1 des Archivs ist kein gültiges XML (%2). Ist die Datei "
                             "beschädigt oder mit einem Kennwort geschützt?")
                  .arg(part, error));
}

QString CellText(QString text) {
    // A learner sees a wrapped cell as one entry; the list keeps one line.
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\t]+"));
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
        text.contains(QLatin1Char('\t'))) {
        text.replace(breaks, QStringLiteral(" "));
    }
    return text;
}

SheetContent ReadOdsSheet(const QString& path, const std::string& bytes) {
    ZipParts zip(path, bytes);
    return ReadOdsSheet(path, zip);
}

SheetContent ReadXlsxSheet(const QString& path, const std::string& bytes) {
    ZipParts zip(path, bytes);
    return ReadXlsxSheet(path, zip);
}

QString IsoDateText(const QString& iso) {
    const QDateTime date = QDateTime::fromString(iso, Qt::ISODate);
    if (!date.isValid()) {
        return QString();
    }
    return date.time() == QTime(0, 0) ? date.toString(QStringLiteral("dd.MM.yyyy"))
                                      : date.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}
