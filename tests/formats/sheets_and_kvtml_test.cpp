// Files whose rows the program reads in part, each with the pairs it gives
// and the rows it passes over: sheets LibreOffice wrote, Parley's KVTML of
// two and three languages, KWordQuiz's KVTML 1.0, tables whose cells are quoted like the program's
// own row of names, or not.

#include <QFile>
#include <QTest>
#include <utility>

#include "read_with_skips.h"
#include "temp_data_folder.h"
#include "test_main.h"

namespace {

QByteArray FixtureBytes(const char* name) {
    QFile file(QStringLiteral(PAUKOMAT_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A KVTML 2.0 document of two languages as Parley writes it, around
// `entries`; the second language named by its code alone.
QByteArray Parley(const QByteArray& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" "
           "\"http://edu.kde.org/kvtml/kvtml2.dtd\">\n<kvtml version=\"2.0\">\n  <information>\n"
           "    <generator>Parley 0.9.4</generator>\n    <title>Tiere</title>\n"
           "  </information>\n  <identifiers>\n    <identifier id=\"0\">\n"
           "      <name>Deutsch</name>\n      <locale>de</locale>\n    </identifier>\n"
           "    <identifier id=\"1\">\n      <name></name>\n      <locale>en</locale>\n"
           "    </identifier>\n  </identifiers>\n  <entries>\n" +
           entries +
           "  </entries>\n  <lessons>\n    <container>\n      <name>Lektion 1</name>\n"
           "      <entry id=\"0\"/>\n    </container>\n  </lessons>\n</kvtml>\n";
}

// Parley's entry: a <translation> for each word given, with an empty text
// for "" and none at all for a null word.
QByteArray ParleyEntry(int id, const char* first, const char* second) {
    QByteArray entry = "    <entry id=\"" + QByteArray::number(id) + "\">\n";
    for (const auto& [language, word] : {std::pair{0, first}, std::pair{1, second}}) {
        if (word != nullptr) {
            entry += "      <translation id=\"" + QByteArray::number(language) +
                     "\">\n        <text>" + word + "</text>\n      </translation>\n";
        }
    }
    return entry + "    </entry>\n";
}

// A KVTML 1.0 document as KWordQuiz writes it, the column titles on the
// first entry.
QByteArray KWordQuiz(const QByteArray& entries, const char* first, const char* second) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE kvtml SYSTEM "
           "\"kvoctrain.dtd\">\n<kvtml encoding=\"UTF-8\" generator=\"kwordquiz 0.9.2\" "
           "cols=\"2\" lines=\"5\" title=\"Tiere\">\n <e>\n  <o width=\"250\" l=\"" +
           QByteArray(first) + "\">der Hund</o>\n  <t width=\"250\" l=\"" + second +
           "\">dog</t>\n </e>\n" + entries + "</kvtml>\n";
}

// Two-language KVTML, 2.0 and 1.0: an entry lacking a word, or with one the
// program cannot hold, is listed by its number; the rest loads.
void kvtmlOfTwo(const QString& greek) {
    const QString japanese =
        "Das Wort \"猫\" enthält Zeichen, die Paukomat nicht speichern kann (nur "
        "westeuropäische Schrift).";
    QTest::newRow("Parley, two languages, words missing on either side, Greek, Japanese")
        << "parley.kvtml"
        << Parley(ParleyEntry(0, "Hund", "dog") + ParleyEntry(1, "Katze", nullptr) +
                  ParleyEntry(2, "", "mouse") + ParleyEntry(3, nullptr, nullptr) +
                  ParleyEntry(4, "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82", "word") +
                  ParleyEntry(5, "Katze", "\xE7\x8C\xAB") + ParleyEntry(6, "B\xC3\xA4r", "bear") +
                  ParleyEntry(7, "zwei&#10;Zeilen", "two lines"))
        << QStringList{"Hund|dog", "Bär|bear"}
        << QStringList{"Eintrag 2: Das Wort der Sprache \"Englisch\" fehlt.",
                       "Eintrag 3: Das Wort der Sprache \"Deutsch\" fehlt.", "Eintrag 5: " + greek,
                       "Eintrag 6: " + japanese,
                       "Eintrag 8: Das Wort \"zwei Zeilen\" enthält einen Zeilenumbruch."}
        << "";
    QTest::newRow("Parley, two languages, no entry")
        << "parley.kvtml" << Parley("") << QStringList{} << QStringList{} << "";
    QTest::newRow("Parley, two languages, no entry with both words")
        << "parley.kvtml"
        << Parley(ParleyEntry(0, "Katze", nullptr) + ParleyEntry(1, "Hund", "\xE7\x8C\xAB"))
        << QStringList{} << QStringList{}
        << "Keiner ihrer Einträge ergibt ein Wortpaar:\n  Eintrag 1: Das Wort der Sprache "
           "\"Englisch\" fehlt.\n  Eintrag 2: " +
               japanese;
    QTest::newRow("KWordQuiz, KVTML 1.0, words missing on either side, Greek")
        << "kwq.kvtml"
        << KWordQuiz(
               " <e>\n  <o>die Katze</o>\n </e>\n <e>\n  <o></o>\n  <t>the mouse</t>\n </e>\n"
               " <e>\n  <o>\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82</o>\n  <t>word</t>\n </e>\n"
               " <e>\n  <o>die Stra\xC3\x9F"
               "e</o>\n  <t>the street</t>\n </e>\n"
               " <e>\n  <o>die Maus</o>\n  <t>\xE7\x8C\xAB</t>\n </e>\n",
               "Deutsch", "Englisch")
        << QStringList{"der Hund|dog", "die Straße|the street"}
        << QStringList{"Eintrag 2: Das Wort der Sprache \"Englisch\" fehlt.",
                       "Eintrag 3: Das Wort der Sprache \"Deutsch\" fehlt.", "Eintrag 4: " + greek,
                       "Eintrag 6: " + japanese}
        << "";
    QTest::newRow("KVTML 1.0, languages by their codes, a word missing")
        << "kvoctrain.kvtml" << KWordQuiz(" <e><o>die Katze</o><t></t></e>\n", "de", "en")
        << QStringList{"der Hund|dog"}
        << QStringList{"Eintrag 2: Das Wort der Sprache \"Englisch\" fehlt."} << "";
    QTest::newRow("KVTML 1.0, no entry")
        << "kwq.kvtml"
        << QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml encoding=\"UTF-8\" "
               "generator=\"kwordquiz 0.9.2\" cols=\"2\" lines=\"0\">\n</kvtml>\n")
        << QStringList{} << QStringList{} << "";
    QTest::newRow("KVTML 1.0, no entry with both words")
        << "kwq.kvtml"
        << QByteArray(
               "<kvtml><e><o l=\"Deutsch\">Haus</o><t l=\"Englisch\"/></e>"
               "<e><o>\xE7\x8C\xAB</o><t>cat</t></e></kvtml>")
        << QStringList{} << QStringList{}
        << "Keiner ihrer Einträge ergibt ein Wortpaar:\n  Eintrag 1: Das Wort der Sprache "
           "\"Englisch\" fehlt.\n  Eintrag 2: " +
               japanese;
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
        kvtmlOfTwo(greek);
    }
    void rowsAsMeant() { CompareReadAfterAList(); }
};

PAUKOMAT_TEST_MAIN(SheetsAndKvtmlTest)
#include "sheets_and_kvtml_test.moc"
