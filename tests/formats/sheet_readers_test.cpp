// The first sheet of .ods and .xlsx files: files as LibreOffice writes them,
// the pieces of the XML each program may write, damaged archives and sheets
// that would unpack to far more than they are.

#include <QTest>
#include <utility>
#include <vector>

#include "error_of.h"
#include "formats/sheet_readers.h"
#include "formats/zip_parts.h"
#include "platform/file_read.h"
#include "sheet_archives.h"
#include "test_main.h"

namespace {

const QString kFixtures = QStringLiteral(PAUKOMAT_FIXTURES "/");

// Each row as its cells joined by "|", so a shifted cell shows.
QStringList Flat(const SheetRows& rows) {
    QStringList out;
    for (const SheetRow& row : rows) {
        out << QStringList(row.begin(), row.end()).join(QLatin1Char('|'));
    }
    return out;
}

using Reader = SheetContent (*)(const QString&, const std::string&);

}  // namespace

Q_DECLARE_METATYPE(Reader)

class SheetReadersTest : public QObject {
    Q_OBJECT

  private slots:
    // Both programs' files of the same rows read the same, with every gap in
    // its place: an empty row, a cell missing at the end or at the front, a
    // number, umlauts, two equal cells written once with a repeat count.
    void FilesOfLibreOffice_data() {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("header row")
            << "mit_kopf"
            << QStringList{"Deutsch|Englisch", "Straße|street", "Häuser|houses", "",
                           "Öl|oil",           "Tür",           "3|three",       "gleich|gleich",
                           "|only second",     "Ärger|trouble"};
        QTest::newRow("no header row")
            << "ohne_kopf" << QStringList{"Haus|house", "Baum|tree", "Grüße|greetings"};
        QTest::newRow("three columns")
            << "drei_spalten"
            << QStringList{"Deutsch|Wortart|Englisch", "Haus|Nomen|house", "laufen|Verb|run",
                           "schön|Adjektiv|beautiful"};
        QTest::newRow("first column and rows empty")
            << "luecken" << QStringList{"", "|Haus|house", "", "|Maus|mouse"};
    }
    void FilesOfLibreOffice() {
        QFETCH(QString, stem);
        QFETCH(QStringList, rows);
        const QString ods = kFixtures + QStringLiteral("tabelle_") + stem + QStringLiteral(".ods");
        const QString xlsx =
            kFixtures + QStringLiteral("tabelle_") + stem + QStringLiteral(".xlsx");
        QCOMPARE(Flat(ReadOdsSheet(ods, ReadFileBytes(ods)).rows), rows);
        QCOMPARE(Flat(ReadXlsxSheet(xlsx, ReadFileBytes(xlsx)).rows), rows);
        QCOMPARE(ReadOdsSheet(ods, ReadFileBytes(ods)).name, stem);
    }

    // What a cell shows: spans and links as their text, counted blanks, a
    // line break or a second paragraph as a blank; no comment, no drawing;
    // white space of the XML as one blank.
    void OdsCellText_data() {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<QString>("text");
        QTest::newRow("span and link")
            << QByteArray("<text:p>H<text:span>au</text:span><text:a>s</text:a></text:p>")
            << "Haus";
        QTest::newRow("counted blanks")
            << QByteArray("<text:p>a<text:s text:c=\"3\"/>b<text:s/>c</text:p>") << "a   b c";
        QTest::newRow("line break, tab, paragraphs")
            << QByteArray(
                   "<text:p>der<text:line-break/>Hund<text:tab/>x</text:p><text:p>y</text:p>")
            << "der Hund x y";
        QTest::newRow("comment and drawing left out")
            << QByteArray(
                   "<office:annotation><text:p>Notiz</text:p></office:annotation>"
                   "<draw:frame><text:p>Bild</text:p></draw:frame><text:p>Wort</text:p>")
            << "Wort";
        QTest::newRow("white space of the XML")
            << QByteArray("<text:p>  zwei \n\t Wörter </text:p>") << "zwei Wörter ";
    }
    void OdsCellText() {
        QFETCH(QByteArray, cell);
        QFETCH(QString, text);
        const std::string bytes = Ods("<table:table><table:table-row><table:table-cell>" + cell +
                                      "</table:table-cell><table:table-cell><text:p>x</text:p>"
                                      "</table:table-cell></table:table-row></table:table>");
        QCOMPARE(Flat(ReadOdsSheet(QStringLiteral("t.ods"), bytes).rows),
                 QStringList{text + QStringLiteral("|x")});
    }

    // Rows in header rows and groups, merged cells holding their place,
    // repeats of rows and cells with words, a number cell without its
    // paragraph, and the rest of a sheet as empty repeats (a million rows,
    // sixteen thousand columns), which cost nothing; only the first sheet.
    void OdsRowsAndRepeats() {
        const std::string bytes = Ods(
            "<table:table table:name=\"Erstes\">"
            "<table:table-column table:number-columns-repeated=\"1024\"/>"
            "<table:table-header-rows><table:table-row><table:table-cell><text:p>de</text:p>"
            "</table:table-cell><table:table-cell><text:p>en</text:p></table:table-cell>"
            "</table:table-row></table:table-header-rows>"
            "<table:table-row-group><table:table-row table:number-rows-repeated=\"2\">"
            "<table:table-cell table:number-columns-repeated=\"2\"><text:p>ja</text:p>"
            "</table:table-cell><table:table-cell table:number-columns-repeated=\"16380\"/>"
            "</table:table-row></table:table-row-group>"
            "<table:table-row><table:covered-table-cell/><table:table-cell "
            "office:value-type=\"float\" office:value=\"2.5\"/></table:table-row>"
            "<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell "
            "table:number-columns-repeated=\"16384\"/></table:table-row>"
            "</table:table>"
            "<table:table table:name=\"Zweites\"><table:table-row><table:table-cell><text:p>nein"
            "</text:p></table:table-cell></table:table-row></table:table>");
        const SheetContent sheet = ReadOdsSheet(QStringLiteral("t.ods"), bytes);
        QCOMPARE(sheet.name, QStringLiteral("Erstes"));
        QCOMPARE(Flat(sheet.rows), (QStringList{"de|en", "ja|ja", "ja|ja", "|2.5"}));
    }

    // Runs of rich text joined, phonetic readings left out, inline strings,
    // truth values, numbers as written, references that leave gaps in rows
    // and columns, and cells without a reference in their order.
    void XlsxCells() {
        const QByteArray strings =
            "<si><t>Haus</t></si>"
            "<si><r><rPr><b/></rPr><t>Stra</t></r><r><t xml:space=\"preserve\">ße </t></r>"
            "<rPh sb=\"0\" eb=\"1\"><t>ignoriert</t></rPh></si>"
            "<si><t>Zeile\neins</t></si>";
        const QByteArray data =
            "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c></row>"
            "<row r=\"3\"><c r=\"B3\" t=\"inlineStr\"><is><t>inline</t></is></c>"
            "<c t=\"b\"><v>1</v></c><c><f>1+1</f><v>2.5</v></c></row>"
            "<row><c t=\"s\"><v>2</v></c><c t=\"str\"><v>Formel</v></c></row>";
        QCOMPARE(Flat(ReadXlsxSheet(QStringLiteral("t.xlsx"), Xlsx(data, strings)).rows),
                 (QStringList{"Haus||Straße ", "", "|inline|WAHR|2.5", "Zeile eins|Formel"}));
    }

    // The first sheet is the first the workbook lists, wherever its part is.
    void XlsxFirstSheetOfTheWorkbook() {
        const std::string bytes =
            Zip({{QStringLiteral("_rels/.rels"),
                  Relationships(Relationship("a", "officeDocument", "/mappe/buch.xml"))},
                 {QStringLiteral("mappe/buch.xml"),
                  "<workbook " + kMain + " " + kRelNs +
                      "><sheets><sheet name=\"Vorn\" sheetId=\"2\" r:id=\"x2\"/>"
                      "<sheet name=\"Hinten\" sheetId=\"1\" r:id=\"x1\"/></sheets></workbook>"},
                 {QStringLiteral("mappe/_rels/buch.xml.rels"),
                  Relationships(Relationship("x1", "worksheet", "blatt/eins.xml") +
                                Relationship("x2", "worksheet", "../mappe/blatt/zwei.xml"))},
                 {QStringLiteral("mappe/blatt/eins.xml"),
                  "<worksheet " + kMain +
                      "><sheetData><row><c t=\"inlineStr\"><is><t>falsch</t></is></c></row>"
                      "</sheetData></worksheet>"},
                 {QStringLiteral("mappe/blatt/zwei.xml"),
                  "<worksheet " + kMain +
                      "><sheetData><row><c t=\"inlineStr\"><is><t>richtig</t></is></c></row>"
                      "</sheetData></worksheet>"}});
        const SheetContent sheet = ReadXlsxSheet(QStringLiteral("t.xlsx"), bytes);
        QCOMPARE(sheet.name, QStringLiteral("Vorn"));
        QCOMPARE(Flat(sheet.rows), QStringList{"richtig"});
    }

    // A damaged or foreign file is refused with a German reason, never read
    // as something else; so is a sheet that would take more memory than any
    // word list: too many rows, columns or cells, or a part that unpacks to
    // more than the bound while the file itself is small.
    void Refusals_data() {
        QTest::addColumn<Reader>("read");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const Reader ods = &ReadOdsSheet;
        const Reader xlsx = &ReadXlsxSheet;
        const QByteArray fixture =
            QByteArray::fromStdString(ReadFileBytes(kFixtures + "tabelle_mit_kopf.ods"));
        QTest::newRow("no archive")
            << ods << QByteArray("Deutsch;Englisch\r\n") << "kein ZIP-Archiv";
        QTest::newRow("cut archive")
            << ods << fixture.left(fixture.size() / 2) << "kein ZIP-Archiv";
        QTest::newRow("empty file") << xlsx << QByteArray() << "kein ZIP-Archiv";
        QTest::newRow("xlsx read as ods")
            << ods << QByteArray::fromStdString(ReadFileBytes(kFixtures + "tabelle_mit_kopf.xlsx"))
            << "content.xml fehlt";
        QTest::newRow("ods read as xlsx") << xlsx << fixture << "xl/workbook.xml fehlt";
        QTest::newRow("broken XML")
            << ods << QByteArray::fromStdString(Ods("<table:table><table:table-row>"))
            << "content.xml des Archivs ist kein gültiges XML";
        QTest::newRow("no sheet") << ods << QByteArray::fromStdString(Ods(""))
                                  << "kein Tabellenblatt";
        QTest::newRow("shared text missing")
            << xlsx << QByteArray::fromStdString(Xlsx("<row><c t=\"s\"><v>7</v></c></row>"))
            << "verweist auf einen Text";
        QTest::newRow("a row of words a million times")
            << ods
            << QByteArray::fromStdString(
                   Ods("<table:table><table:table-row table:number-rows-repeated=\"1048577\">"
                       "<table:table-cell><text:p>x</text:p></table:table-cell></table:table-row>"
                       "</table:table>"))
            << "mehr als 1.048.576 Zeilen";
        QTest::newRow("a word in too many columns")
            << ods
            << QByteArray::fromStdString(
                   Ods("<table:table><table:table-row><table:table-cell "
                       "table:number-columns-repeated=\"16385\"><text:p>x</text:p>"
                       "</table:table-cell></table:table-row></table:table>"))
            << "mehr als 16.384 Spalten";
        QTest::newRow("too many cells")
            << ods
            << QByteArray::fromStdString(
                   Ods("<table:table><table:table-row table:number-rows-repeated=\"500000\">"
                       "<table:table-cell table:number-columns-repeated=\"9\"><text:p>x</text:p>"
                       "</table:table-cell></table:table-row></table:table>"))
            << "mehr als 4.000.000 Zellen";
        QTest::newRow("a word past the end of a row")
            << xlsx << QByteArray::fromStdString(Xlsx("<row><c r=\"XFE1\"><v>1</v></c></row>"))
            << "mehr als 16.384 Spalten";
        QTest::newRow("a word past the last row")
            << xlsx << QByteArray::fromStdString(Xlsx("<row r=\"1048577\"><c><v>1</v></c></row>"))
            << "mehr als 1.048.576 Zeilen";
        QTest::newRow("counted blanks past a cell's length")
            << ods
            << QByteArray::fromStdString(
                   Ods("<table:table><table:table-row><table:table-cell><text:p>x<text:s "
                       "text:c=\"2000000000\"/></text:p></table:table-cell></table:table-row>"
                       "</table:table>"))
            << "länger als 100.000 Zeichen";
        // 65 MB of one letter pack into some 64 KB.
        QTest::newRow("a part that unpacks past the bound")
            << ods
            << QByteArray::fromStdString(
                   Zip({{QStringLiteral("content.xml"), QByteArray(65 * 1024 * 1024, 'a')}}))
            << "größer als 64 MB";
    }
    void Refusals() {
        QFETCH(Reader, read);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString path = QStringLiteral("/tmp/Vokabeln.ods");
        const QString error = ErrorOf([&] { read(path, bytes.toStdString()); });
        QVERIFY2(
            error.startsWith(QStringLiteral("Die Datei /tmp/Vokabeln.ods wird nicht geladen.")),
            qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }
};

PAUKOMAT_TEST_MAIN(SheetReadersTest)
#include "sheet_readers_test.moc"
