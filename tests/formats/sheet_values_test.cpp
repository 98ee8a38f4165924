// Cells of .xlsx and .ods files as the sheet shows them: dates, times and
// percentages by their number format, and formulas whose result is an error,
// which cost their row when the table becomes pairs.

#include <QTest>

#include "formats/sheet_readers.h"
#include "formats/spreadsheet_file.h"
#include "formats/table_import.h"
#include "platform/text.h"
#include "sheet_archives.h"
#include "test_main.h"
#include "text_fixtures.h"

namespace {

// Cell styles by index: 0 General, 1 built-in date, 2 "0%", 3 "0.00%",
// 4 to 9 formats of the workbook's own, 10 built-in date with time, 11 to 16
// more of the workbook's own, 17 built-in "0.00", 18 "#,##0.000".
const QByteArray kStyles =
    "<numFmts count=\"13\">"
    "<numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"0.0%\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"[Red]#,##0.00&quot; d&quot;\"/>"
    "<numFmt numFmtId=\"167\" formatCode=\"hh:mm\"/>"
    "<numFmt numFmtId=\"168\" formatCode=\"[$-407]d. mmmm yyyy;@\"/>"
    "<numFmt numFmtId=\"169\" formatCode=\"[h]:mm:ss\"/>"
    "<numFmt numFmtId=\"170\" formatCode=\"m/d/yy\"/>"
    "<numFmt numFmtId=\"171\" formatCode=\"yyyy\\-mm\\-dd\"/>"
    "<numFmt numFmtId=\"172\" formatCode=\"mmm\\ yy\"/>"
    "<numFmt numFmtId=\"173\" formatCode=\"[mm]:ss\"/>"
    "<numFmt numFmtId=\"174\" formatCode=\"[$-F400]h:mm:ss\\ AM/PM\"/>"
    "<numFmt numFmtId=\"175\" formatCode=\"dd/mm/yyyy\\ hh:mm\"/>"
    "<numFmt numFmtId=\"176\" formatCode=\"#,##0.000\"/>"
    "</numFmts>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
    "<cellXfs count=\"19\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"9\"/><xf numFmtId=\"10\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/>"
    "<xf numFmtId=\"166\"/><xf numFmtId=\"167\"/><xf numFmtId=\"168\"/><xf numFmtId=\"169\"/>"
    "<xf numFmtId=\"22\"/><xf numFmtId=\"170\"/><xf numFmtId=\"171\"/><xf numFmtId=\"172\"/>"
    "<xf numFmtId=\"173\"/><xf numFmtId=\"174\"/><xf numFmtId=\"175\"/><xf numFmtId=\"2\"/>"
    "<xf numFmtId=\"176\"/></cellXfs>";

QStringList Flat(const SheetRows& rows) {
    QStringList out;
    for (const SheetRow& row : rows) {
        out << QStringList(row.begin(), row.end()).join(QLatin1Char('|'));
    }
    return out;
}

QStringList PairsOf(const ImportedList& list) {
    QStringList pairs;
    for (std::size_t i = 0; i < list.firstWords.size(); ++i) {
        pairs << ToQString(list.firstWords[i]) + "=" + ToQString(list.secondWords[i]);
    }
    return pairs;
}

QString OdsCell(const QByteArray& attributes, const QByteArray& text) {
    return QString::fromUtf8("<table:table-cell " + attributes + ">" +
                             (text.isNull() ? QByteArray() : "<text:p>" + text + "</text:p>") +
                             "</table:table-cell>");
}

}  // namespace

class SheetValuesTest : public QObject {
    Q_OBJECT

  private slots:
    // A number cell of a workbook in the format its style names; text cells,
    // general numbers and styles the workbook lacks stay as written.
    void XlsxNumbersAsShown_data() {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<bool>("from1904");
        QTest::addColumn<QString>("shown");
        QTest::newRow("built-in date")
            << QByteArray("<c s=\"1\"><v>45778</v></c>") << false << "01.05.2025";
        QTest::newRow("date of a formula")
            << QByteArray("<c s=\"1\"><f>TODAY()</f><v>45778</v></c>") << false << "01.05.2025";
        QTest::newRow("own date format, time of day left out")
            << QByteArray("<c s=\"4\"><v>45778.75</v></c>") << false << "01.05.2025";
        QTest::newRow("date in German words")
            << QByteArray("<c s=\"8\"><v>45778</v></c>") << false << "01.05.2025";
        QTest::newRow("date and time")
            << QByteArray("<c s=\"10\"><v>45778.5</v></c>") << false << "01.05.2025 12:00";
        QTest::newRow("time") << QByteArray("<c s=\"7\"><v>0.75</v></c>") << false << "18:00";
        QTest::newRow("elapsed time")
            << QByteArray("<c s=\"9\"><v>0.0625</v></c>") << false << "01:30:00";
        QTest::newRow("elapsed time past a day")
            << QByteArray("<c s=\"9\"><v>1.5</v></c>") << false << "36:00:00";
        QTest::newRow("elapsed minutes")
            << QByteArray("<c s=\"14\"><v>0.0625</v></c>") << false << "90:00";
        QTest::newRow("American date")
            << QByteArray("<c s=\"11\"><v>45778</v></c>") << false << "01.05.2025";
        QTest::newRow("ISO date format")
            << QByteArray("<c s=\"12\"><v>45778</v></c>") << false << "01.05.2025";
        QTest::newRow("month and year")
            << QByteArray("<c s=\"13\"><v>45778</v></c>") << false << "01.05.2025";
        QTest::newRow("time with AM/PM")
            << QByteArray("<c s=\"15\"><v>0.75</v></c>") << false << "18:00:00";
        QTest::newRow("own date and time format")
            << QByteArray("<c s=\"16\"><v>45778.5</v></c>") << false << "01.05.2025 12:00";
        QTest::newRow("two decimals, built in")
            << QByteArray("<c s=\"17\"><v>3.14159</v></c>") << false << "3,14";
        QTest::newRow("three decimals, thousands")
            << QByteArray("<c s=\"18\"><v>12345.5</v></c>") << false << "12345,500";
        QTest::newRow("first day of 1900")
            << QByteArray("<c s=\"1\"><v>1</v></c>") << false << "01.01.1900";
        QTest::newRow("after the leap day 1900 never had")
            << QByteArray("<c s=\"1\"><v>61</v></c>") << false << "01.03.1900";
        QTest::newRow("counted from 1904")
            << QByteArray("<c s=\"1\"><v>44316</v></c>") << true << "01.05.2025";
        QTest::newRow("date beyond 9999")
            << QByteArray("<c s=\"1\"><v>3000000</v></c>") << false << "3000000";
        QTest::newRow("ISO date cell")
            << QByteArray("<c t=\"d\"><v>2025-05-01T00:00:00</v></c>") << false << "01.05.2025";
        QTest::newRow("100 %") << QByteArray("<c s=\"2\"><v>1</v></c>") << false << "100%";
        QTest::newRow("percent with decimals")
            << QByteArray("<c s=\"3\"><v>0.125</v></c>") << false << "12,50%";
        QTest::newRow("own percent format")
            << QByteArray("<c s=\"5\"><v>0.5</v></c>") << false << "50,0%";
        QTest::newRow("quoted d and a colour are no date")
            << QByteArray("<c s=\"6\"><v>3.5</v></c>") << false << "3.5";
        QTest::newRow("general number")
            << QByteArray("<c s=\"0\"><v>3.5</v></c>") << false << "3.5";
        QTest::newRow("style the workbook lacks")
            << QByteArray("<c s=\"99\"><v>45778</v></c>") << false << "45778";
        QTest::newRow("text in a date style")
            << QByteArray("<c s=\"1\" t=\"inlineStr\"><is><t>45778</t></is></c>") << false
            << "45778";
    }
    void XlsxNumbersAsShown() {
        QFETCH(QByteArray, cell);
        QFETCH(bool, from1904);
        QFETCH(QString, shown);
        const QByteArray properties =
            from1904 ? QByteArray("<workbookPr date1904=\"1\"/>") : QByteArray();
        const SheetContent sheet =
            ReadXlsxSheet(QStringLiteral("t.xlsx"),
                          Xlsx("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c>" +
                                   cell.replace("<c ", "<c r=\"B1\" ") + "</row>",
                               QByteArray(), kStyles, properties));
        QCOMPARE(Flat(sheet.rows), QStringList{QStringLiteral("x|") + shown});
        QVERIFY(sheet.errors.empty());
    }

    // Error cells of both programs show their text and are listed by place;
    // text that only looks like an error is a word.
    void ErrorCells_data() {
        QTest::addColumn<bool>("ods");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("errors");  // "row,column,columns:shown"
        const QString xlsxRows = QStringLiteral(
            "<row r=\"1\"><c r=\"A1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c></row>"
            "<row r=\"3\"><c r=\"B3\" t=\"e\"><v>#VALUE!</v></c><c r=\"C3\" t=\"e\"><v>#N/A</v>"
            "</c></row>"
            "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>#VALUE!</t></is></c></row>");
        QTest::newRow("Excel") << false << xlsxRows
                               << QStringList{"#DIV/0!", "", "|#WERT!|#NV", "#VALUE!"}
                               << QStringList{"0,0,1:#DIV/0!", "2,1,1:#WERT!", "2,2,1:#NV"};
        const QString odsRows =
            QStringLiteral("<table:table-row>") +
            OdsCell(
                "table:formula=\"of:=1/0\" office:value-type=\"float\" office:value=\"0\" "
                "calcext:value-type=\"error\"",
                "#DIV/0!") +
            OdsCell(
                "table:formula=\"of:=A9\" office:value-type=\"string\" "
                "office:string-value=\"\"",
                "Err:510") +
            OdsCell("office:value-type=\"string\"", "#WERT!") +
            QStringLiteral("</table:table-row><table:table-row table:number-rows-repeated=\"2\">") +
            OdsCell("table:number-columns-repeated=\"2\"", "a") +
            OdsCell(
                "table:formula=\"of:=X\" calcext:value-type=\"error\" "
                "table:number-columns-repeated=\"2\"",
                "#NAME?") +
            QStringLiteral("</table:table-row>");
        QTest::newRow("LibreOffice")
            << true << odsRows
            << QStringList{"#DIV/0!|Err:510|#WERT!", "a|a|#NAME?|#NAME?", "a|a|#NAME?|#NAME?"}
            << QStringList{"0,0,1:#DIV/0!", "0,1,1:Err:510", "1,2,2:#NAME?", "2,2,2:#NAME?"};
    }
    void ErrorCells() {
        QFETCH(bool, ods);
        QFETCH(QString, sheet);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, errors);
        const QByteArray xml = sheet.toUtf8();
        const SheetContent content =
            ods ? ReadOdsSheet(QStringLiteral("t.ods"),
                               Ods("<table:table>" + xml + "</table:table>"))
                : ReadXlsxSheet(QStringLiteral("t.xlsx"), Xlsx(xml));
        QCOMPARE(Flat(content.rows), rows);
        QStringList got;
        for (const SheetCellError& error : content.errors) {
            got << QStringLiteral("%1,%2,%3:%4")
                       .arg(error.row)
                       .arg(error.column)
                       .arg(error.columns)
                       .arg(error.shown);
        }
        QCOMPARE(got, errors);
    }

    // A whole file made pairs: a row with an error in one of the two word
    // columns is skipped with the cell and its error, one in a note column
    // costs nothing, dates and percentages are words as shown.
    void ErrorRowsSkipped_data() {
        QTest::addColumn<bool>("ods");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray xlsx = QByteArray::fromStdString(
            Xlsx("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Deutsch</t></is></c>"
                 "<c r=\"B1\" t=\"inlineStr\"><is><t>Englisch</t></is></c></row>"
                 "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Haus</t></is></c>"
                 "<c r=\"B2\" t=\"inlineStr\"><is><t>house</t></is></c>"
                 "<c r=\"C2\" t=\"e\"><v>#REF!</v></c></row>"
                 "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>Hund</t></is></c>"
                 "<c r=\"B3\" t=\"e\"><f>B9*2</f><v>#VALUE!</v></c></row>"
                 "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>Maifeiertag</t></is></c>"
                 "<c r=\"B4\" s=\"1\"><v>45778</v></c></row>"
                 "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>alles</t></is></c>"
                 "<c r=\"B5\" s=\"2\"><v>1</v></c></row>",
                 QByteArray(), kStyles));
        QTest::newRow("Excel") << false << xlsx;
        auto row = [](const QByteArray& cells) {
            return "<table:table-row>" + cells + "</table:table-row>";
        };
        const QByteArray ods = QByteArray::fromStdString(Ods(
            "<table:table>" +
            row(OdsCell("", "Deutsch").toUtf8() + OdsCell("", "Englisch").toUtf8()) +
            row(OdsCell("", "Haus").toUtf8() + OdsCell("", "house").toUtf8() +
                OdsCell("table:formula=\"of:=Z1\" calcext:value-type=\"error\"", "#BEZUG!")
                    .toUtf8()) +
            row(OdsCell("", "Hund").toUtf8() +
                OdsCell("table:formula=\"of:=B9*2\" calcext:value-type=\"error\"", "#WERT!")
                    .toUtf8()) +
            row(OdsCell("", "Maifeiertag").toUtf8() +
                OdsCell("office:value-type=\"date\" office:date-value=\"2025-05-01\"", QByteArray())
                    .toUtf8()) +
            row(OdsCell("", "alles").toUtf8() +
                OdsCell("office:value-type=\"percentage\" office:value=\"1\"", QByteArray())
                    .toUtf8()) +
            "</table:table>"));
        QTest::newRow("LibreOffice") << true << ods;
    }
    void ErrorRowsSkipped() {
        QFETCH(bool, ods);
        QFETCH(QByteArray, bytes);
        const QString path = QStringLiteral("/d/Vokabeln");
        const ImportTable table = ReadSpreadsheetTable(
            path, bytes.toStdString(), ods ? SpreadsheetKind::Ods : SpreadsheetKind::Xlsx);
        const TablePlan plan = PlanTableImport(path, table, PresetTableChoice(table, "", ""));
        QCOMPARE(PairsOf(plan.list),
                 (QStringList{"Haus=house", "Maifeiertag=01.05.2025", "alles=100%"}));
        QCOMPARE(plan.skipped.size(), std::size_t{1});
        QCOMPARE(SkippedRowText(plan.skipped.front()),
                 QStringLiteral("Zeile 3: Zelle B3 enthält einen Fehler (#WERT!)."));
    }
};

PAUKOMAT_TEST_MAIN(SheetValuesTest)
#include "sheet_values_test.moc"
