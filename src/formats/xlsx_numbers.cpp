/*
 * Turns a workbook's number formats into small styles, and stored numbers into the text those
 * styles give. NumberStyleOf settles the listed built-in ids directly and reads codes from id 164
 * on through Placeholders. ReadXlsxCellStyles applies it to each xf of cellXfs, so an index into
 * its vector equals a cell's s attribute. ShownXlsxNumber then writes a value in German notation
 * from that style, and GermanXlsxError renames error values.
 */
#include "formats/xlsx_numbers.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <map>

#include "formats/sheet_readers.h"
#include "formats/zip_parts.h"

namespace {

using Kind = XlsxNumberStyle::Kind;

// The first section of a format code, lower case, without what only
// decorates it: quoted text, escaped characters, paddings, and colours,
// conditions and locales in brackets. Elapsed hours ("[h]") stay.
QString Placeholders(const QString& code) {
    QString out;
    // Worked: `[Red]#,##0.00"kg";-0.00` gives "#,##0.00", since the bracket and the quoted text
    // drop out and the semicolon ends the scan.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char(';')) {
            break;
        }
        // An unclosed quote drops the rest of the code; otherwise i lands on the closing quote for
        // the loop's ++i to pass.
        if (c == QLatin1Char('"')) {
            const qsizetype end = code.indexOf(QLatin1Char('"'), i + 1);
            i = end < 0 ? code.size() : end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            const QString inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            // Only a bracket holding one repeated letter h, m or s stays, without its brackets:
            // `[h]:mm` gives "h:mm", while `[Red]` or `[$-407]` vanish.
            if (!inside.isEmpty() && inside.count(inside.at(0)) == inside.size() &&
                QStringLiteral("hms").contains(inside.at(0))) {
                out += inside;
            }
            i = end < 0 ? code.size() : end;
        } else {
            out += c.toLower();
        }
    }
    return out;
}

}  // namespace

// Listed built-in ids ignore `code`, and other ids below 164 stay AsWritten. From 164 on the tests
// run percent, fixed decimals, date, time, so any code holding "%" is a percentage.
XlsxNumberStyle NumberStyleOf(int id, const QString& code) {
    XlsxNumberStyle style;
    switch (id) {
        case 9:
            style.kind = Kind::Percent;
            return style;
        case 10:
            style.kind = Kind::Percent;
            style.decimals = 2;
            return style;
        case 14:
        case 15:
        case 16:
        case 17:
            style.kind = Kind::Date;
            return style;
        case 18:
        case 20:
            style.kind = Kind::Time;
            return style;
        case 19:
        case 21:
            style.kind = Kind::Time;
            style.seconds = true;
            return style;
        case 22:
            style.kind = Kind::DateTime;
            return style;
        case 2:
        case 4:
            style.kind = Kind::Decimals;
            style.decimals = 2;
            return style;
        default:
            break;
    }
    if (id < 164) {
        return style;  // the other built-in formats show numbers
    }
    const QString shown = Placeholders(code);
    // The digits after the point up to `end`: those a number shows.
    const auto decimalsBefore = [&shown](qsizetype end) {
        // Counts the 0 and # right after the first point, up to `end`: for "0.00%" with end 4 it
        // gives 2. No point before `end` gives 0.
        int decimals = 0;
        const qsizetype point = shown.indexOf(QLatin1Char('.'));
        if (point >= 0 && point < end) {
            for (qsizetype i = point + 1;
                 i < end && (shown.at(i) == QLatin1Char('0') || shown.at(i) == QLatin1Char('#'));
                 ++i) {
                ++decimals;
            }
        }
        return decimals;
    };
    static const QRegularExpression literal(QStringLiteral("[\"\\\\]"));
    // `fixed` needs a 0 before the point and only 0s after it, so "0" or "0.0#" stay AsWritten;
    // `literal` is tested on the raw first section because `shown` has lost its quotes.
    static const QRegularExpression fixed(QStringLiteral("^[#0,]*0\\.0+$"));
    if (shown.contains(QLatin1Char('%'))) {
        style.kind = Kind::Percent;
        style.decimals = decimalsBefore(shown.indexOf(QLatin1Char('%')));
    } else if (fixed.match(shown.trimmed()).hasMatch() &&
               !code.section(QLatin1Char(';'), 0, 0).contains(literal)) {
        // "0.00", "#,##0.000": as many decimals as the format asks for;
        // with text of its own ("0.00 \"kg\"") the number stays as written.
        style.kind = Kind::Decimals;
        style.decimals = decimalsBefore(shown.size());
    } else if (shown.contains(QLatin1Char('d')) || shown.contains(QLatin1Char('y'))) {
        // m is left out because it is both month and minute: "dd/mm/yyyy" is a Date, and the same
        // with "hh:mm" added is a DateTime.
        style.kind = shown.contains(QLatin1Char('h')) ? Kind::DateTime : Kind::Date;
        style.seconds = shown.contains(QLatin1Char('s'));
    } else if (shown.contains(QLatin1Char('h')) || shown.contains(QLatin1Char('s'))) {
        style.kind = Kind::Time;
        style.seconds = shown.contains(QLatin1Char('s'));
        // The elapsed mark is sought in the raw first section; `[h` wins over `[m`, and elapsed
        // minutes always carry seconds.
        const QString first = code.section(QLatin1Char(';'), 0, 0).toLower();
        if (first.contains(QLatin1String("[h"))) {
            style.elapsed = XlsxNumberStyle::Elapsed::Hours;
        } else if (first.contains(QLatin1String("[m"))) {
            style.elapsed = XlsxNumberStyle::Elapsed::Minutes;
            style.seconds = true;
        }
    }
    return style;
}

std::vector<XlsxNumberStyle> ReadXlsxCellStyles(const QString& path, ZipParts& zip,
                                                const QString& part) {
    std::vector<XlsxNumberStyle> styles;
    const std::optional<QByteArray> bytes = part.isEmpty() ? std::nullopt : zip.Part(part);
    if (!bytes) {
        return styles;
    }
    // One pass: each numFmt, wherever it stands, sets `codes` (a repeated id keeps its last code),
    // and xf elements count only inside cellXfs, which keeps those of cellStyleXfs out of the
    // index.
    std::map<int, QString> codes;
    std::vector<int> ids;
    bool cellStyles = false;
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Tested before non-start tokens are skipped, or the flag would never clear.
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) {
            cellStyles = false;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("numFmt")) {
            codes[a.value(QLatin1String("numFmtId")).toInt()] =
                a.value(QLatin1String("formatCode")).toString();
        } else if (xml.name() == QLatin1String("cellXfs")) {
            cellStyles = true;
        } else if (cellStyles && xml.name() == QLatin1String("xf")) {
            // A missing numFmtId reads as 0, which NumberStyleOf leaves AsWritten.
            ids.push_back(a.value(QLatin1String("numFmtId")).toInt());
        }
    }
    if (xml.hasError()) {
        RefuseBrokenXml(path, part, xml.errorString());
    }
    styles.reserve(ids.size());
    for (const int id : ids) {
        const auto code = codes.find(id);
        // An id without a numFmt gets an empty code, which from 164 on yields AsWritten.
        styles.push_back(NumberStyleOf(id, code == codes.end() ? QString() : code->second));
    }
    return styles;
}

QString ShownXlsxNumber(const QString& value, const XlsxNumberStyle& style, bool from1904) {
    if (style.kind == Kind::AsWritten) {
        return value;
    }
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number)) {
        return value;
    }
    if (style.kind == Kind::Percent || style.kind == Kind::Decimals) {
        // No group separator: 0.125 as a percentage with 1 decimal gives "12,5%", and 1234.5 with
        // 2 decimals gives "1234,50".
        QLocale german(QLocale::German);
        german.setNumberOptions(QLocale::OmitGroupSeparator);
        return style.kind == Kind::Percent
                   ? german.toString(number * 100, 'f', style.decimals) + QLatin1Char('%')
                   : german.toString(number, 'f', style.decimals);
    }
    // Excel counts days from 1900 as if it had a 29 February; the year
    // 9999 is the last it shows.
    if (number < 0 || number >= 2958466) {
        return value;
    }
    if (style.elapsed != XlsxNumberStyle::Elapsed::No) {
        // Hours or minutes counted on, the rest as on a clock.
        const auto total = static_cast<qint64>(std::llround(number * 86400));
        const bool hours = style.elapsed == XlsxNumberStyle::Elapsed::Hours;
        // Worked: 1.5 days in hours is 129600 s, giving "36:00" ("36:00:00" with seconds); 0.0625
        // days in minutes is 5400 s, giving "90:00".
        QString shown = QStringLiteral("%1:%2")
                            .arg(hours ? total / 3600 : total / 60, 2, 10, QLatin1Char('0'))
                            .arg(hours ? total / 60 % 60 : total % 60, 2, 10, QLatin1Char('0'));
        if (hours && style.seconds) {
            shown += QStringLiteral(":%1").arg(total % 60, 2, 10, QLatin1Char('0'));
        }
        return shown;
    }
    // Rounding before splitting lets a time just short of midnight carry over: 0.9999999 days is
    // 86400 s, which is day 1 at 00:00.
    auto seconds = static_cast<qint64>(std::llround(number * 86400));
    qint64 days = seconds / 86400;
    seconds %= 86400;
    QDate date;
    if (from1904) {
        date = QDate(1904, 1, 1).addDays(days);
    } else if (days == 60) {
        date = QDate(1900, 2, 28);  // the day that never was shows as the one before
    } else {
        // Counting from 31 December 1899, day 1 is 1 January 1900. From day 61 the base moves back
        // one day to make up for the counted 29 February, so 59 gives 28 February and 61 gives 1
        // March.
        date = QDate(1899, 12, days < 60 ? 31 : 30).addDays(days);
    }
    const QTime time = QTime(0, 0).addSecs(seconds);
    const QString clock =
        time.toString(style.seconds ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
    // Only Date, DateTime and Time reach here; Time drops the date, so 45000.75 gives "18:00".
    switch (style.kind) {
        case Kind::Date:
            return date.toString(QStringLiteral("dd.MM.yyyy"));
        case Kind::DateTime:
            return date.toString(QStringLiteral("dd.MM.yyyy ")) + clock;
        default:
            return clock;
    }
}

QString GermanXlsxError(const QString& error) {
    static const std::map<QString, QString> german{
        {QStringLiteral("#VALUE!"), QStringLiteral("#WERT!")},
        {QStringLiteral("#REF!"), QStringLiteral("#BEZUG!")},
        {QStringLiteral("#N/A"), QStringLiteral("#NV")},
        {QStringLiteral("#NUM!"), QStringLiteral("#ZAHL!")},
    };
    // Errors outside the table, such as "#DIV/0!", come back trimmed but otherwise unchanged.
    const QString trimmed = error.trimmed();
    const auto found = german.find(trimmed);
    if (found != german.end()) {
        return found->second;
    }
    return trimmed.isEmpty() ? QStringLiteral("#FEHLER") : trimmed;
}
