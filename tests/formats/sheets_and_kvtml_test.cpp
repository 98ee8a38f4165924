// Files whose rows the program reads in part, each with the pairs it gives
// and the rows it passes over: sheets LibreOffice wrote, Parley's KVTML of
// three languages, tables whose cells are quoted like the program's own
// row of names, or not.

#include <QFile>
#include <QTest>

#include "read_with_skips.h"
#include "temp_data_folder.h"
#include "test_main.h"

namespace {

QByteArray FixtureBytes(const char* name) {
    QFile file(QStringLiteral(PAUKOMAT_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class SheetsAndKvtmlTest : public QObject {
    Q_OBJECT
  private slots:
    void rowsAsMeant_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<QString>("error");
        const QString greek =
            "Das Wort \"λόγος\" enthält Zeichen, die Paukomat nicht speichern kann (nur "
            "westeuropäische Schrift).";
        // Only the program's own row of names is quoted above unquoted rows
        // in a file with a byte-order mark; others quote every cell or none.
        QTest::newRow("every cell quoted, a byte-order mark")
            << "r.csv" << QByteArray("\xEF\xBB\xBF\"Haus\";\"house\"\r\n\"Baum\";\"tree\"\r\n")
            << QStringList{"Haus|house", "Baum|tree"} << QStringList{} << "";
        QTest::newRow("a quoted first pair, no byte-order mark")
            << "r.csv" << QByteArray("\"Haus\";\"house\"\r\nBaum;tree\r\n")
            << QStringList{"Haus|house", "Baum|tree"} << QStringList{} << "";
        // Sheets LibreOffice wrote (tabelle_titel.fods converted to both
        // formats): a title above the languages, dates in two formats, a
        // percentage, numbers, two formulas giving errors. Each format shows
        // its cells as its file has them.
        const QString over =
            "Zeile 1: Sie steht über der Zeile mit den Sprachen und wurde übergangen.";
        QTest::newRow("LibreOffice sheet, .ods")
            << "tabelle_titel.ods" << FixtureBytes("tabelle_titel.ods")
            << QStringList{"Haus|house",
                           "Maifeiertag|01.05.2025",
                           "Heiligabend|24/12/2025",
                           "die Hälfte|50%",
                           "Pi|3.14",
                           "zwölf|12",
                           "Baum|tree"}
            << QStringList{over, "Zeile 9: Zelle B9 enthält einen Fehler (#DIV/0!).",
                           "Zeile 10: Zelle B10 enthält einen Fehler (#VALUE!)."}
            << "";
        QTest::newRow("LibreOffice sheet, .xlsx")
            << "tabelle_titel.xlsx" << FixtureBytes("tabelle_titel.xlsx")
            << QStringList{"Haus|house",
                           "Maifeiertag|01.05.2025",
                           "Heiligabend|24.12.2025",
                           "die Hälfte|50%",
                           "Pi|3,14",
                           "zwölf|12",
                           "Baum|tree"}
            << QStringList{over, "Zeile 9: Zelle B9 enthält einen Fehler (#DIV/0!).",
                           "Zeile 10: Zelle B10 enthält einen Fehler (#WERT!)."}
            << "";
        const QByteArray parleyHead =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n"
            "<identifiers><identifier id=\"0\"><name>Deutsch</name><locale>de</locale>"
            "</identifier><identifier id=\"1\"><name>Englisch</name></identifier>"
            "<identifier id=\"2\"><name>Franz\xC3\xB6sisch</name></identifier></identifiers>\n"
            "<entries>\n";
        QTest::newRow("Parley, three languages, entries missing a word")
            << "parley.kvtml"
            << parleyHead +
                   "<entry id=\"0\"><translation id=\"0\"><text>Haus</text></translation>"
                   "<translation id=\"1\"><text>house</text></translation>"
                   "<translation id=\"2\"><text>maison</text></translation></entry>\n"
                   "<entry id=\"1\"><translation id=\"0\"><text>Baum</text></translation>"
                   "<translation id=\"2\"><text>arbre</text></translation></entry>\n"
                   "<entry id=\"2\"><translation id=\"2\"><text>chat</text></translation>"
                   "</entry>\n"
                   "<entry id=\"3\"><translation id=\"1\"><text>mouse</text></translation>"
                   "<translation id=\"0\"><text>Maus</text></translation></entry>\n"
                   "<entry id=\"4\"><translation id=\"0\"><text>\xCE\xBB\xCF\x8C\xCE\xB3"
                   "\xCE\xBF\xCF\x82</text></translation><translation id=\"1\"><text>word"
                   "</text></translation></entry>\n"
                   "</entries>\n<lessons><container><name>L</name><entry id=\"0\"/></container>"
                   "</lessons>\n</kvtml>\n"
            << QStringList{"Haus|house", "Maus|mouse"}
            << QStringList{"Eintrag 2: Das Wort der Sprache \"Englisch\" fehlt.",
                           "Eintrag 3: Die Wörter der Sprachen \"Deutsch\" und \"Englisch\" "
                           "fehlen.",
                           "Eintrag 5: " + greek}
            << "";
        QTest::newRow("Parley, three languages, no entry of the first two")
            << "parley.kvtml"
            << parleyHead +
                   "<entry id=\"0\"><translation id=\"2\"><text>chat</text></translation>"
                   "</entry></entries></kvtml>\n"
            << QStringList{} << QStringList{}
            << "Keiner ihrer Einträge ergibt ein Wortpaar:\n  Eintrag 1: Die Wörter der Sprachen "
               "\"Deutsch\" und \"Englisch\" fehlen.";
    }
    void rowsAsMeant() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, pairs);
        QFETCH(QStringList, skipped);
        QFETCH(QString, error);
        TempDataFolder folder;
        const QString path = folder.path(name);
        WriteBytes(path, bytes);
        const ReadWithSkips read = ReadAfterAList(path);
        QVERIFY2(error.isEmpty() ? read.error.isEmpty() : read.error.contains(error),
                 qPrintable(read.error));
        QCOMPARE(read.pairs, pairs);
        QCOMPARE(read.skipped, skipped);
    }
};

PAUKOMAT_TEST_MAIN(SheetsAndKvtmlTest)
#include "sheets_and_kvtml_test.moc"
