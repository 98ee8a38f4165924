/*
 * Builds spreadsheet archives in memory for the tests. OdsContent, Relationships and Relationship
 * produce XML parts as byte strings, Ods and Xlsx gather those parts into a Parts list, and Zip
 * writes each part as an entry of a QuaZip archive held in a QBuffer and returns the archive's
 * bytes. Xlsx wires its parts by relationship ids: the package relationships point to
 * xl/workbook.xml, whose own relationships name the sheet, shared strings and styles as rId1 to
 * rId3. Its one sheet refers to rId1.
 */
#pragma once
// Small .ods and .xlsx archives for the tests of the sheet readers, made
// with QuaZip from the XML parts the two programs write.

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <string>
#include <utility>
#include <vector>

using Parts = std::vector<std::pair<QString, QByteArray>>;

// A zip archive of `parts`, made with QuaZip as a program would write one.
inline std::string Zip(const Parts& parts) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        // The inner scope ends the QuaZip before buffer.data() is copied, after zip.close() has
        // written the archive's directory.
        QuaZip zip(&buffer);
        if (!zip.open(QuaZip::mdCreate)) {
            // qFatal ends the test run, so a caller never gets a half-made archive.
            qFatal("cannot create a zip archive");
        }
        for (const auto& [name, bytes] : parts) {
            QuaZipFile file(&zip);
            // Entries are named by the part's path, such as "xl/worksheets/sheet1.xml"; folders
            // exist only as prefixes of these names.
            file.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
            file.write(bytes);
            file.close();
        }
        zip.close();
    }
    return buffer.data().toStdString();
}

// `table` is zero or more table:table elements; an empty one gives a spreadsheet with no sheet.
// The declared prefixes cover those the fragments use: office, table, text, draw and calcext.
inline QByteArray OdsContent(const QByteArray& table) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<office:document-content "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
           "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\">"
           "<office:body><office:spreadsheet>" +
           table + "</office:spreadsheet></office:body></office:document-content>";
}

inline std::string Ods(const QByteArray& table) {
    // The mimetype entry comes first and holds the ODF spreadsheet media type.
    return Zip({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
                {QStringLiteral("content.xml"), OdsContent(table)}});
}

// Spliced into the workbook, styles, shared strings and worksheet tags; kRelNs gives the r: prefix
// of a sheet's r:id.
inline const QByteArray kMain =
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
inline const QByteArray kRelNs =
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

inline QByteArray Relationships(const QByteArray& items) {
    return "<Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           items + "</Relationships>";
}

inline QByteArray Relationship(const QByteArray& id, const QByteArray& type,
                               const QByteArray& target) {
    // `type` is appended to the relationships base, so "worksheet" becomes
    // ".../relationships/worksheet"; `target` is kept as given.
    return "<Relationship Id=\"" + id +
           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + type +
           "\" Target=\"" + target + "\"/>";
}

// A workbook whose first sheet holds `sheetData`, with `strings` shared,
// the cell styles `styles` (the inside of styleSheet) and the workbook's
// properties `properties` (a workbookPr element).
inline std::string Xlsx(const QByteArray& sheetData, const QByteArray& strings = QByteArray(),
                        const QByteArray& styles = QByteArray(),
                        const QByteArray& properties = QByteArray()) {
    // Shared strings and styles are always written, as an empty sst and styleSheet when their
    // arguments are empty; `properties` goes before sheets.
    return Zip(
        {{QStringLiteral("_rels/.rels"),
          Relationships(Relationship("rId1", "officeDocument", "xl/workbook.xml"))},
         {QStringLiteral("xl/workbook.xml"), "<workbook " + kMain + " " + kRelNs + ">" +
                                                 properties +
                                                 "<sheets><sheet name=\"Vokabeln\" sheetId=\"1\" "
                                                 "r:id=\"rId1\"/></sheets></workbook>"},
         {QStringLiteral("xl/_rels/workbook.xml.rels"),
          Relationships(Relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                        Relationship("rId2", "sharedStrings", "sharedStrings.xml") +
                        Relationship("rId3", "styles", "styles.xml"))},
         {QStringLiteral("xl/styles.xml"), "<styleSheet " + kMain + ">" + styles + "</styleSheet>"},
         {QStringLiteral("xl/sharedStrings.xml"), "<sst " + kMain + ">" + strings + "</sst>"},
         {QStringLiteral("xl/worksheets/sheet1.xml"),
          "<worksheet " + kMain + "><sheetData>" + sheetData + "</sheetData></worksheet>"}});
}
