// The first sheet of an Office Open XML workbook: the workbook found through
// the package's relationships, its first <sheet> through the workbook's, the
// shared strings (rich text runs joined), inline strings, numbers as their
// style shows them, errors, and cell references such as "B3", so gaps stay
// where they are.

#include <QDir>
#include <QXmlStreamReader>
#include <map>
#include <vector>

#include "formats/import_text.h"
#include "formats/list_formats.h"
#include "formats/sheet_readers.h"
#include "formats/xlsx_numbers.h"
#include "formats/zip_parts.h"

namespace {

// Unlike the optional parts, a part this reader cannot do without refuses the file when it is
// absent, and the message names that part.
QByteArray NeedPart(const QString& path, ZipParts& zip, const QString& part) {
    std::optional<QByteArray> bytes = zip.Part(part);
    if (!bytes) {
        throw import_text::Refusal(
            path, QStringLiteral("Das Archiv enthält keine Excel-Tabelle (%1 fehlt).").arg(part));
    }
    return *std::move(bytes);
}

void CheckXml(const QString& path, const QString& part, const QXmlStreamReader& xml) {
    if (xml.hasError()) {
        RefuseBrokenXml(path, part, xml.errorString());
    }
}

// One entry of a .rels part; `type` is the full relationship type, matched by its last segment.
struct Relationship {
    QString type;
    QString target;  // a path inside the archive
};

// The relationships of the part `owner` ("xl/workbook.xml"), by their id,
// their targets made paths from the archive's root.
std::map<QString, Relationship> ReadRelationships(const QString& path, ZipParts& zip,
                                                  const QString& owner) {
    // The relationships of a part live in a _rels folder beside it: "xl/workbook.xml" gives folder
    // "xl/" and part "xl/_rels/workbook.xml.rels", while an empty owner gives the package's
    // "_rels/.rels".
    const QString folder = owner.contains(QLatin1Char('/'))
                               ? owner.left(owner.lastIndexOf(QLatin1Char('/')) + 1)
                               : QString();
    const QString part =
        folder + QStringLiteral("_rels/") + owner.mid(folder.size()) + QStringLiteral(".rels");
    std::map<QString, Relationship> found;
    const std::optional<QByteArray> bytes = zip.Part(part);
    if (!bytes) {
        return found;
    }
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("Relationship")) {
            const QXmlStreamAttributes a = xml.attributes();
            const QString target = a.value(QLatin1String("Target")).toString();
            // A target starting with "/" counts from the root and any other from the owner's
            // folder, with ".." folded by cleanPath: "worksheets/sheet1.xml" becomes
            // "xl/worksheets/sheet1.xml", and "../x.xml" becomes "x.xml". A repeated Id keeps its
            // last entry.
            found[a.value(QLatin1String("Id")).toString()] = {
                a.value(QLatin1String("Type")).toString(),
                QDir::cleanPath(target.startsWith(QLatin1Char('/')) ? target.mid(1)
                                                                    : folder + target)};
        }
    }
    CheckXml(path, part, xml);
    return found;
}

// Only a whole last segment after "/" matches. Among several matches the first in the map's id
// order wins, and no match gives an empty path.
QString TargetOfType(const std::map<QString, Relationship>& relationships, const char* type) {
    for (const auto& [id, relationship] : relationships) {
        if (relationship.type.endsWith(QLatin1Char('/') + QLatin1String(type))) {
            return relationship.target;
        }
    }
    return QString();
}

// The text of an <si> or <is>: its <t> and those of its runs, without the
// phonetic readings (<rPh>) that only annotate it.
QString ReadStringItem(QXmlStreamReader& xml) {
    // Expects the reader just past the item's start tag: `depth` counts that tag, so the loop ends
    // on the item's own end tag. readElementText consumes a <t> through its end tag, which the
    // --depth makes up for.
    QString text;
    int depth = 1;
    int phonetic = 0;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                ++depth;
                // `phonetic` counts the open <rPh> elements, so any <t> inside them is passed
                // over.
                phonetic += xml.name() == QLatin1String("rPh") ? 1 : 0;
                if (xml.name() == QLatin1String("t") && phonetic == 0) {
                    text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    --depth;
                    // Stops early once the text is longer than a cell may be, leaving the reader
                    // inside the item.
                    if (text.size() > sheet_limits::kMaxCellLength) {
                        return text;  // the builder refuses it
                    }
                }
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                phonetic -= xml.name() == QLatin1String("rPh") ? 1 : 0;
                break;
            default:
                break;
        }
    }
    return text;
}

std::vector<QString> ReadSharedStrings(const QString& path, ZipParts& zip, const QString& part) {
    std::vector<QString> strings;
    if (part.isEmpty()) {
        return strings;
    }
    const std::optional<QByteArray> bytes = zip.Part(part);
    if (!bytes) {
        return strings;
    }
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si")) {
            // Each <si> becomes one entry in document order, so a cell's index is its position; an
            // empty or missing part gives no strings.
            strings.push_back(CellText(ReadStringItem(xml)));
        }
    }
    CheckXml(path, part, xml);
    return strings;
}

// The column of a reference such as "B3", from 0; -1 when there is none.
std::int64_t ColumnOf(QStringView reference) {
    // Reads at most four leading letters in base 26, with A as 1: "B3" gives 2-1 = 1, and "AA10"
    // gives 27-1 = 26. A letter outside A–Z, or no letter first, gives -1.
    std::int64_t column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter() && i < 4; ++i) {
        const char16_t c = reference[i].toUpper().unicode();
        if (c < u'A' || c > u'Z') {
            return -1;
        }
        column = column * 26 + (c - u'A' + 1);
    }
    return i == 0 ? -1 : column - 1;
}

// Holds references to the path, strings and styles, which must outlive it; ReadXlsxSheet keeps
// them as locals for its single Read call.
class SheetReader {
  public:
    SheetReader(const QString& path, const std::vector<QString>& strings,
                const std::vector<XlsxNumberStyle>& styles, bool from1904)
        : path_(path), strings_(strings), styles_(styles), from1904_(from1904), rows_(path) {}

    SheetContent Read(const QByteArray& bytes, const QString& part) {
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) {
                continue;
            }
            if (xml.name() == QLatin1String("row")) {
                ReadRow(xml);
            } else if (xml.name() != QLatin1String("worksheet") &&
                       xml.name() != QLatin1String("sheetData")) {
                // Only <worksheet> and <sheetData> are entered; any other element is skipped
                // whole, along with everything inside it.
                xml.skipCurrentElement();  // columns, formats, merged cells
            }
        }
        CheckXml(path_, part, xml);
        SheetContent sheet;
        sheet.rows = rows_.Take();
        sheet.errors = rows_.TakeErrors();
        return sheet;
    }

  private:
    void ReadRow(QXmlStreamReader& xml) {
        bool ok = false;
        // r counts rows from 1 and the builder from 0; a missing, zero or unparsable r leaves the
        // builder where it is.
        const qlonglong number = xml.attributes().value(QLatin1String("r")).toLongLong(&ok);
        if (ok && number > 0) {
            rows_.MoveToRow(number - 1);
        }
        // readNextStartElement returns false at </row>, which ends the loop at the row's end.
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("c")) {
                // A cell without a usable reference is written without moving the builder's
                // column.
                const std::int64_t column = ColumnOf(xml.attributes().value(QLatin1String("r")));
                if (column >= 0) {
                    rows_.MoveToColumn(column);
                }
                ReadCell(xml);
            } else {
                xml.skipCurrentElement();
            }
        }
        rows_.EndRow();
    }

    void ReadCell(QXmlStreamReader& xml) {
        const QString type = xml.attributes().value(QLatin1String("t")).toString();
        const QString style = xml.attributes().value(QLatin1String("s")).toString();
        QString value;
        // Of <v> and <is>, the last one read counts; a formula <f> is skipped, so only the stored
        // value shows.
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("v")) {
                value = xml.readElementText();
            } else if (xml.name() == QLatin1String("is")) {
                value = ReadStringItem(xml);
            } else {
                xml.skipCurrentElement();  // the formula, extensions
            }
        }
        // Error cells take their German name and go through ErrorCell, not CellValue.
        if (type == QLatin1String("e")) {
            rows_.ErrorCell(GermanXlsxError(value));
        } else {
            rows_.Cell(CellValue(type, style, value));
        }
    }

    QString CellValue(const QString& type, const QString& style, const QString& value) const {
        // Shared strings went through CellText when they were read, so they return as stored. An
        // index that does not parse, or that lies past the table, refuses the file.
        if (type == QLatin1String("s")) {
            bool ok = false;
            const qulonglong index = value.toULongLong(&ok);
            if (!ok || index >= strings_.size()) {
                throw import_text::Refusal(
                    path_, QStringLiteral("Eine Zelle verweist auf einen Text, den die Datei nicht "
                                          "enthält."));
            }
            return strings_[index];
        }
        // Only "1" is true; any other value of a boolean cell shows FALSCH.
        if (type == QLatin1String("b")) {
            return value.trimmed() == QLatin1String("1") ? QStringLiteral("WAHR")
                                                         : QStringLiteral("FALSCH");
        }
        // A "d" value that IsoDateText cannot read skips the number test, since its type is
        // neither empty nor "n", and ends in CellText.
        if (type == QLatin1String("d")) {
            // An ISO date, as some programs write a date cell.
            const QString shown = IsoDateText(value.trimmed());
            if (!shown.isEmpty()) {
                return shown;
            }
        }
        // A number cell with no s, or with an s past the styles read, comes back as text without
        // formatting.
        if (type.isEmpty() || type == QLatin1String("n")) {
            bool ok = false;
            const qulonglong index = style.toULongLong(&ok);
            if (ok && index < styles_.size()) {
                return ShownXlsxNumber(value, styles_[index], from1904_);
            }
        }
        return CellText(value);
    }

    const QString& path_;
    const std::vector<QString>& strings_;
    const std::vector<XlsxNumberStyle>& styles_;
    bool from1904_ = false;
    SheetRowsBuilder rows_;
};

}  // namespace

SheetContent ReadXlsxSheet(const QString& path, ZipParts& zip) {
    // The package's own relationships (empty owner) name the workbook; without such a relationship
    // the usual path is tried.
    QString workbook = TargetOfType(ReadRelationships(path, zip, QString()), "officeDocument");
    if (workbook.isEmpty()) {
        workbook = QStringLiteral("xl/workbook.xml");
    }
    const QString workbookPart = workbook;
    const QByteArray workbookBytes = NeedPart(path, zip, workbookPart);
    QString sheetName;
    QString sheetId;
    bool from1904 = false;
    QXmlStreamReader xml(workbookBytes);
    // The scan stops at the first <sheet> carrying a namespaced id, so only that sheet is read,
    // and workbookPr counts only when it comes before that sheet.
    while (!xml.atEnd() && sheetId.isEmpty()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("workbookPr")) {
            const QStringView date1904 = xml.attributes().value(QLatin1String("date1904"));
            from1904 = date1904 == QLatin1String("1") || date1904 == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet")) {
            sheetName = xml.attributes().value(QLatin1String("name")).toString();
            // r:id, in whichever namespace the relationships have.
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                // A plain id without a namespace is ignored; with several namespaced ids, the last
                // one wins.
                if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty()) {
                    sheetId = a.value().toString();
                }
            }
        }
    }
    CheckXml(path, workbookPart, xml);
    const std::map<QString, Relationship> relationships =
        ReadRelationships(path, zip, workbookPart);
    const auto found = relationships.find(sheetId);
    // A sheet whose id is missing from the workbook's relationships refuses the file, just as a
    // workbook with no sheet does.
    if (sheetId.isEmpty() || found == relationships.end()) {
        throw import_text::Refusal(path, QStringLiteral("Sie enthält kein Tabellenblatt."));
    }
    // Without a sharedStrings or styles relationship these come back empty, and any "s" cell then
    // refuses the file.
    const std::vector<QString> strings =
        ReadSharedStrings(path, zip, TargetOfType(relationships, "sharedStrings"));
    const std::vector<XlsxNumberStyle> styles =
        ReadXlsxCellStyles(path, zip, TargetOfType(relationships, "styles"));
    const QString sheetPart = found->second.target;
    SheetContent sheet = SheetReader(path, strings, styles, from1904)
                             .Read(NeedPart(path, zip, sheetPart), sheetPart);
    sheet.name = std::move(sheetName);
    return sheet;
}
