#pragma once
// The first sheet of an OpenDocument spreadsheet (.ods, LibreOffice Calc) and
// of an Office Open XML workbook (.xlsx, Excel), each read from its archive
// with QXmlStreamReader into rows of cell texts as the sheet shows them:
// gaps kept as empty cells, a line break or tab in a cell a blank, a date
// as "TT.MM.JJJJ", a percentage with "%", an error as its text and listed
// apart. Both
// throw the German refusals of import_text for a damaged or too large sheet.

#include <QString>
#include <string>

#include "formats/sheet_rows.h"

class ZipParts;

struct SheetContent {
    QString name;  // the sheet's name, as its tab shows it
    SheetRows rows;
    std::vector<SheetCellError> errors;  // cells showing an error, by row
};

// The first sheet of the archive in `bytes`.
SheetContent ReadOdsSheet(const QString& path, const std::string& bytes);
SheetContent ReadXlsxSheet(const QString& path, const std::string& bytes);

SheetContent ReadOdsSheet(const QString& path, ZipParts& zip);
SheetContent ReadXlsxSheet(const QString& path, ZipParts& zip);

// Shared by the two: a refusal for XML that does not read, naming the part.
[[noreturn]] void RefuseBrokenXml(const QString& path, const QString& part, const QString& error);
// A run of line breaks and tabs becomes one blank.
QString CellText(QString text);
// An ISO date cell as a German sheet shows it ("24.12.2025", with the time
// when it has one); empty for a value that is no ISO date.
QString IsoDateText(const QString& iso);
