// The first sheet of an OpenDocument spreadsheet: content.xml, its first
// table:table, rows and cells with their repeat counts, and the text of each
// cell's paragraphs as LibreOffice shows it (a number as formatted).

#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>

#include "formats/import_text.h"
#include "formats/list_formats.h"
#include "formats/sheet_readers.h"
#include "formats/zip_parts.h"

namespace {

const QString kTableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kTextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kOfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kCalcExtNs =
    QStringLiteral("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0");

bool Is(const QXmlStreamReader& xml, const QString& ns, const char* name) {
    return xml.namespaceUri() == ns && xml.name() == QLatin1String(name);
}

// A repeat count as written; a missing or broken one counts once.
std::int64_t Repeat(const QXmlStreamReader& xml, const char* attribute) {
    bool ok = false;
    const qlonglong n = xml.attributes().value(kTableNs, QLatin1String(attribute)).toLongLong(&ok);
    return ok && n > 0 ? n : 1;
}

// The text of a paragraph and of the spans in it. White space in the XML
// counts as one blank, as OpenDocument has it; <text:s text:c="n"/> stands
// for n blanks, a tab or line break for one. Notes, comments and drawings
// are not part of what the cell shows.
class ParagraphText {
  public:
    explicit ParagraphText(QXmlStreamReader& xml) : xml_(xml) {}

    void Read(QString& out) {
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
                case QXmlStreamReader::Characters:
                    Append(out, xml_.text());
                    break;
                case QXmlStreamReader::StartElement:
                    Element(out);
                    break;
                case QXmlStreamReader::EndElement:
                    return;
                default:
                    break;
            }
        }
    }

  private:
    void Element(QString& out) {
        if (Is(xml_, kTextNs, "s")) {
            bool ok = false;
            const qlonglong n =
                xml_.attributes().value(kTextNs, QLatin1String("c")).toLongLong(&ok);
            // More would pass the bound of a cell anyway.
            const qlonglong room = sheet_limits::kMaxCellLength + 1 - out.size();
            out.append(QString(static_cast<qsizetype>(std::clamp<qlonglong>(ok ? n : 1, 0, room)),
                               QLatin1Char(' ')));
            xml_.skipCurrentElement();
        } else if (Is(xml_, kTextNs, "tab") || Is(xml_, kTextNs, "line-break")) {
            out.append(QLatin1Char(' '));
            xml_.skipCurrentElement();
        } else if (xml_.namespaceUri() == kTextNs && !Is(xml_, kTextNs, "note") &&
                   !Is(xml_, kTextNs, "ruby-text")) {
            Read(out);  // a span, link or field: its text counts
        } else {
            xml_.skipCurrentElement();
        }
        lastBlank_ = !out.isEmpty() && out.back() == QLatin1Char(' ');
    }

    void Append(QString& out, QStringView text) {
        for (const QChar c : text) {
            const bool blank = c == QLatin1Char(' ') || c == QLatin1Char('\t') ||
                               c == QLatin1Char('\r') || c == QLatin1Char('\n');
            if (blank) {
                if (!lastBlank_ && !out.isEmpty()) {
                    out.append(QLatin1Char(' '));
                }
                lastBlank_ = true;
            } else {
                out.append(c);
                lastBlank_ = false;
            }
        }
    }

    QXmlStreamReader& xml_;
    bool lastBlank_ = true;
};

// A cell's paragraphs, joined by blanks; without any, the value the cell
// holds as an attribute.
QString ReadCell(QXmlStreamReader& xml) {
    const QXmlStreamAttributes attributes = xml.attributes();
    QString text;
    bool paragraphs = false;
    while (xml.readNextStartElement()) {
        if (Is(xml, kTextNs, "p") || Is(xml, kTextNs, "h")) {
            if (paragraphs) {
                text.append(QLatin1Char(' '));
            }
            paragraphs = true;
            ParagraphText(xml).Read(text);
        } else {
            xml.skipCurrentElement();  // a comment, a drawing, a nested table
        }
    }
    if (!paragraphs) {
        // Without its paragraph, a date or percentage as LibreOffice shows it.
        const QStringView type = attributes.value(kOfficeNs, QLatin1String("value-type"));
        if (type == QLatin1String("date")) {
            const QString shown =
                IsoDateText(attributes.value(kOfficeNs, QLatin1String("date-value")).toString());
            if (!shown.isEmpty()) {
                return shown;
            }
        } else if (type == QLatin1String("percentage")) {
            bool ok = false;
            const double value = attributes.value(kOfficeNs, QLatin1String("value")).toDouble(&ok);
            if (ok) {
                QLocale german(QLocale::German);
                german.setNumberOptions(QLocale::OmitGroupSeparator);
                return german.toString(value * 100, 'g', 15) + QLatin1Char('%');
            }
        }
        for (const char* value : {"string-value", "value", "date-value", "time-value"}) {
            if (attributes.hasAttribute(kOfficeNs, QLatin1String(value))) {
                return CellText(attributes.value(kOfficeNs, QLatin1String(value)).toString());
            }
        }
    }
    return CellText(text);
}

// A formula whose result is an error: LibreOffice marks it as one, older
// versions and other programs only show it ("Err:510", "#WERT!", "#DIV/0!").
bool IsErrorCell(const QXmlStreamAttributes& attributes, const QString& text) {
    if (attributes.value(kCalcExtNs, QLatin1String("value-type")) == QLatin1String("error")) {
        return true;
    }
    static const QRegularExpression shown(
        QStringLiteral("^(Err:\\d{3}|#[A-Z][A-Z0-9/.]*[!?]?|#DIV/0!)$"));
    return attributes.hasAttribute(kTableNs, QLatin1String("formula")) &&
           shown.match(text).hasMatch();
}

void ReadRow(QXmlStreamReader& xml, SheetRowsBuilder& rows) {
    const std::int64_t repeat = Repeat(xml, "number-rows-repeated");
    while (xml.readNextStartElement()) {
        if (Is(xml, kTableNs, "table-cell") || Is(xml, kTableNs, "covered-table-cell")) {
            const std::int64_t cells = Repeat(xml, "number-columns-repeated");
            const QXmlStreamAttributes attributes = xml.attributes();
            const QString text = ReadCell(xml);
            if (IsErrorCell(attributes, text)) {
                rows.ErrorCell(text, cells);
            } else {
                rows.Cell(text, cells);
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    rows.EndRow(repeat);
}

// The rows of a table, also those in header rows and row groups.
void ReadRows(QXmlStreamReader& xml, SheetRowsBuilder& rows) {
    while (xml.readNextStartElement()) {
        if (Is(xml, kTableNs, "table-row")) {
            ReadRow(xml, rows);
        } else if (Is(xml, kTableNs, "table-header-rows") || Is(xml, kTableNs, "table-rows") ||
                   Is(xml, kTableNs, "table-row-group")) {
            ReadRows(xml, rows);
        } else {
            xml.skipCurrentElement();
        }
    }
}

}  // namespace

SheetContent ReadOdsSheet(const QString& path, ZipParts& zip) {
    const QString part = QStringLiteral("content.xml");
    const std::optional<QByteArray> content = zip.Part(part);
    if (!content) {
        throw import_text::Refusal(
            path, QStringLiteral("Das Archiv enthält keine Tabelle von LibreOffice (content.xml "
                                 "fehlt)."));
    }
    QXmlStreamReader xml(*content);
    SheetRowsBuilder rows(path);
    SheetContent sheet;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && Is(xml, kTableNs, "table")) {
            sheet.name = xml.attributes().value(kTableNs, QLatin1String("name")).toString();
            ReadRows(xml, rows);
            if (xml.hasError()) {
                break;
            }
            sheet.rows = rows.Take();
            sheet.errors = rows.TakeErrors();
            return sheet;
        }
    }
    if (xml.hasError()) {
        RefuseBrokenXml(path, part, xml.errorString());
    }
    throw import_text::Refusal(path, QStringLiteral("Sie enthält kein Tabellenblatt."));
}
