#pragma once
// Numbers of an Excel workbook as its cells show them: a cell's style
// (styles.xml, cellXfs) names a number format, built in by its id or written
// out in numFmts, that makes the stored number a date, a time or a
// percentage. Dates read "TT.MM.JJJJ", percentages "12,5%", numbers of a
// fixed count of decimals "3,14"; other numbers stay as written.

#include <QString>
#include <vector>

class ZipParts;

struct XlsxNumberStyle {
    enum class Kind { AsWritten, Date, DateTime, Time, Percent, Decimals };
    Kind kind = Kind::AsWritten;
    int decimals = 0;      // of a percentage or a number of fixed decimals
    bool seconds = false;  // of a time
    // A time that counts on past a day ("[h]:mm", 36:00) or an hour
    // ("[mm]:ss", 90:00).
    enum class Elapsed { No, Hours, Minutes };
    Elapsed elapsed = Elapsed::No;
};

// What the format with `id` and, for a format of the workbook's own,
// `code` ("dd/mm/yyyy", "0.0%", "[$-407]d. mmmm yyyy") shows.
XlsxNumberStyle NumberStyleOf(int id, const QString& code);

// The styles of the cells by their index (a cell's attribute s), read from
// the part `part`; none when it is empty or missing. Throws the refusal for
// broken XML.
std::vector<XlsxNumberStyle> ReadXlsxCellStyles(const QString& path, ZipParts& zip,
                                                const QString& part);

// `value` as written in the sheet, shown in `style`; counted from 1904 when
// the workbook says so. A value that is no number, or no date there is,
// stays as written.
QString ShownXlsxNumber(const QString& value, const XlsxNumberStyle& style, bool from1904);

// An error as German Excel shows it: "#VALUE!" gives "#WERT!".
QString GermanXlsxError(const QString& error);
