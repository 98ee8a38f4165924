// Lists as other trainers and spreadsheets write them, read as a learner
// loads them: the right pairs, the right names, or a refusal that says why.

#include <QTest>

#include "error_of.h"
#include "formats/anki_text.h"
#include "formats/delimited_file.h"
#include "formats/table_import.h"
#include "lists/list_file.h"
#include "platform/text.h"
#include "read_with_skips.h"
#include "temp_data_folder.h"
#include "test_main.h"
#include "text_fixtures.h"

namespace {

// Anki 2.1's "Notes in Plain Text" with every header line it writes: the
// identifier, note type, deck and tags each in a column of their own.
const QByteArray kAnkiExport =
    "#separator:tab\n"
    "#html:true\n"
    "#guid column:1\n"
    "#notetype column:2\n"
    "#deck column:3\n"
    "#tags column:6\n"
    "Fv9#q%3B\tBasic\tEnglisch::Tiere\tder <b>Hund</b>\tthe dog<br>(animal)\tTiere nomen\n"
    "c{K<W6Xy\tBasic\tEnglisch::Tiere\tdie Stra\xC3\x9F"
    "e\t&quot;street&quot; &amp;&nbsp;road\t\n"
    "\"a\tb\"\tBasic\tEnglisch::Tiere\t\"<div>sagt</div><div>\"\"hallo\"\"</div>\"\tsays "
    "&lt;hi&gt;\tverb\n";

// Its two word columns named after languages, as a note type may have them.
const QByteArray kAnkiWithColumns =
    "#separator:Semicolon\n"
    "#html:false\n"
    "#columns:Deutsch;Englisch;Tags\n"
    "#tags column:3\n"
    "Haus;house;a b\n"
    "Baum;<b>tree</b>;\n";

// One load as the tests compare it: both names joined by a bar, each pair read from the file in
// the same form, and the error text, empty on success.
struct Loaded {
    QString languages;  // "first|second"
    QStringList pairs;  // "first|second" each
    QString error;
};

// ReadListFile into lists that already hold a list Deutsch/Englisch, as a
// second load does; the pairs read from the file.
Loaded LoadAfterAList(const QString& path) {
    // Seeds like those of an earlier load, names Deutsch/Englisch and one pair. A file that names
    // no languages must leave these names in place, which is why most rows below expect
    // "Deutsch|Englisch".
    Text first = "Deutsch";
    Text second = "Englisch";
    TextList firstWords{"vorher"};
    TextList secondWords{"before"};
    CountList counts;
    Loaded loaded;
    // The names and pairs below are taken whatever ErrorOf reports, so a refusal can be checked
    // for leaving them as they were.
    loaded.error =
        ErrorOf([&] { ReadListFile(path, first, second, firstWords, secondWords, counts); });
    loaded.languages = ToQString(first) + "|" + ToQString(second);
    // The loop starts at index 1, past the seeded pair, and is bounded by both sizes so that lists
    // of different lengths are never read past the shorter.
    for (std::size_t i = 1; i < firstWords.size() && i < secondWords.size(); ++i) {
        loaded.pairs << ToQString(firstWords[i]) + "|" + ToQString(secondWords[i]);
    }
    return loaded;
}

}  // namespace

class OtherProgramsTest : public QObject {
    Q_OBJECT
  private slots:
    void readsAsTheyWriteThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("languages");
        QTest::addColumn<QStringList>("pairs");
        // The header lines are dropped, and the identifier, note type, deck and tag columns leave
        // columns 4 and 5 as the pair. HTML becomes plain text: a line break tag becomes a blank
        // and entities become their characters. The quoted first cell with a tab inside stays one
        // cell.
        QTest::newRow("Anki 2.1 export, HTML, tags")
            << "Anki.txt" << kAnkiExport << "Deutsch|Englisch"
            << QStringList{"der Hund|the dog (animal)", "die Straße|\"street\" & road",
                           "sagt \"hallo\"|says <hi>"};
        // With html:false the markup stays as written, and the tags column named in the header is
        // dropped.
        QTest::newRow("Anki export, columns named by language")
            << "Anki.txt" << kAnkiWithColumns << "Deutsch|Englisch"
            << QStringList{"Haus|house", "Baum|<b>tree</b>"};
        // Column names that are not languages leave the loaded names as they were.
        QTest::newRow("Anki export, columns of a note type's own names")
            << "Anki.txt"
            << QByteArray("#separator:tab\n#html:false\n#columns:Front\tBack\nHund\tdog\n")
            << "Deutsch|Englisch" << QStringList{"Hund|dog"};
        // Plain tab rows without header lines read as pairs.
        QTest::newRow("older Anki export, no header lines")
            << "Anki.txt" << QByteArray("Hund\tdog\nKatze\tcat\n") << "Deutsch|Englisch"
            << QStringList{"Hund|dog", "Katze|cat"};
        // Sound references and picture tags disappear, and a cloze keeps its answer but drops its
        // hint. The blanks left over are trimmed.
        QTest::newRow("Anki, sounds, pictures and cloze deletions")
            << "Anki.txt"
            << QByteArray(
                   "#separator:tab\n#html:true\nder Hund [sound:hund.mp3]\t{{c1::dog}}\n"
                   "{{c1::Katze::Tier}}\tcat <img src=\"katze.jpg\">\n"
                   "[sound:maus.mp3]Maus\t{{c2::mouse}} [sound:mouse.mp3]\n")
            << "Deutsch|Englisch" << QStringList{"der Hund|dog", "Katze|cat", "Maus|mouse"};
        // Without header lines, HTML is still turned into text: tags go, a line break becomes a
        // blank, entities are decoded and the trailing non-breaking space is trimmed.
        QTest::newRow("older Anki export, HTML without header lines")
            << "Anki.txt"
            << QByteArray(
                   "der <b>Hund</b>\tthe dog\nKatze<br>Kater\tcat\nsch\xC3\xB6n&nbsp;\t"
                   "beautiful &amp; nice\n<div>laufen</div>\t<i>to run</i>\n")
            << "Deutsch|Englisch"
            << QStringList{"der Hund|the dog", "Katze Kater|cat", "schön|beautiful & nice",
                           "laufen|to run"};
        // In a CSV the same markup is kept as written, since that is how the program writes such
        // words itself.
        QTest::newRow("tags in a CSV are words, as the program writes them")
            << "liste.csv" << QByteArray("<b>;fett\nder <b>Hund</b>;dog [sound:x]\n")
            << "Deutsch|Englisch" << QStringList{"<b>|fett", "der <b>Hund</b>|dog [sound:x]"};
        // A lone < or & and an entity without its semicolon pass through unchanged, so a plain
        // table is not taken for HTML.
        QTest::newRow("a plain table with < and &, no HTML")
            << "liste.csv" << QByteArray("a < b;kleiner\nR&D;Forschung\n&nbsp ohne;x\n")
            << "Deutsch|Englisch" << QStringList{"a < b|kleiner", "R&D|Forschung", "&nbsp ohne|x"};
        // The last row has no line end and still counts.
        QTest::newRow("Quizlet, tab and new line")
            << "quizlet.txt" << QByteArray("la casa\tdas Haus\nel perro\tder Hund")
            << "Deutsch|Englisch" << QStringList{"la casa|das Haus", "el perro|der Hund"};
        QTest::newRow("Quizlet, comma")
            << "quizlet.csv" << QByteArray("la casa,das Haus\nel perro,der Hund\n")
            << "Deutsch|Englisch" << QStringList{"la casa|das Haus", "el perro|der Hund"};
        // The sep= line sets the separator, so the semicolons inside cells stay in the words; the
        // line itself gives no pair.
        QTest::newRow("sep= line")
            << "excel.csv" << QByteArray("sep=,\r\nja; nein,yes; no\r\nHaus,house\r\n")
            << "Deutsch|Englisch" << QStringList{"ja; nein|yes; no", "Haus|house"};
        // After the sep= line, the next row can still name the languages.
        QTest::newRow("sep= line, then the languages")
            << "excel.csv" << QByteArray("sep=;\r\nFranzösisch;Deutsch\r\nla maison;das Haus\r\n")
            << "Französisch|Deutsch" << QStringList{"la maison|das Haus"};
        // Of three header cells, the two that name languages choose the word columns, and the word
        // type column between them is skipped.
        QTest::newRow("three columns, word type between")
            << "sheet.csv"
            << QByteArray("Deutsch;Wortart;Englisch\r\nHaus;Nomen;house\r\nlaufen;Verb;run\r\n")
            << "Deutsch|Englisch" << QStringList{"Haus|house", "laufen|run"};
        // Label and value lines at the top are taken as file information and give no pair.
        QTest::newRow("KWordQuiz export")
            << "kwq.csv" << QByteArray("Title:\tTiere\nAuthor:\tAnna\nHund\tdog\nKatze\tcat\n")
            << "Deutsch|Englisch" << QStringList{"Hund|dog", "Katze|cat"};
        // The same in German with commas and an empty author; "Titel:,Deutsch" does not set a
        // language name.
        QTest::newRow("KWordQuiz export in German, commas, no author")
            << "kwq.csv" << QByteArray("Titel:,Deutsch\nAutor:,\nHaus,house\n")
            << "Deutsch|Englisch" << QStringList{"Haus|house"};
        // In the older KVTML the l attributes of the first entry give the names, a second t
        // element is ignored, and an entry with no t gives no pair.
        QTest::newRow("KVTML 1.0 of KWordQuiz")
            << "tiere.kvtml"
            << QByteArray(
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<!DOCTYPE kvtml SYSTEM \"kvoctrain.dtd\">\n"
                   "<kvtml encoding=\"UTF-8\" generator=\"kwordquiz 0.9.2\" cols=\"2\" "
                   "lines=\"3\" title=\"Tiere\">\n"
                   " <e>\n  <o width=\"250\" l=\"Französisch\">le chien</o>\n"
                   "  <t width=\"250\" l=\"Deutsch\">der Hund</t>\n </e>\n"
                   " <e><o>la rue</o><t>die Stra\xC3\x9F"
                   "e</t><t>der Weg</t></e>\n"
                   " <e><o>le chat</o></e>\n"
                   "</kvtml>\n")
            << "Französisch|Deutsch" << QStringList{"le chien|der Hund", "la rue|die Straße"};
        // Language codes in l become full names, lesson markup is passed over, and an empty
        // element inside a word is dropped from its text.
        QTest::newRow("KVTML 1.0 of KVocTrain, lessons and codes")
            << "alt.kvtml"
            << QByteArray(
                   "<?xml version=\"1.0\"?>\n<kvtml encoding=\"UTF-8\" generator=\"kvoctrain\" "
                   "cols=\"2\" lines=\"2\"><lesson width=\"0\"><desc no=\"1\">Haus</desc>"
                   "</lesson><e m=\"1\"><o l=\"es\">la casa</o><t l=\"de\">das Haus</t></e>"
                   "<e m=\"1\" s=\"1\"><o>el perro</o><t>der <b/>Hund</t></e></kvtml>")
            << "Spanisch|Deutsch" << QStringList{"la casa|das Haus", "el perro|der Hund"};
        // Without l attributes the loaded names stay.
        QTest::newRow("KVTML 1.0 naming no languages")
            << "alt.kvtml" << QByteArray("<kvtml><e><o>Haus</o><t>house</t></e></kvtml>")
            << "Deutsch|Englisch" << QStringList{"Haus|house"};
        // A one-cell title line and a blank line before the rows give no pair.
        QTest::newRow("a title line before the rows")
            << "vokabeln.csv" << QByteArray("Vokabeln Lektion 3\r\n\r\nHaus;house\r\n")
            << "Deutsch|Englisch" << QStringList{"Haus|house"};
        // A title row above the language row is passed over, and the row below it still names the
        // languages.
        QTest::newRow("a title row above the language row")
            << "vokabeln.csv"
            << QByteArray(
                   "Vokabeln Lektion 3\r\nFranz\xC3\xB6sisch;Deutsch\r\nla maison;das "
                   "Haus\r\n")
            << "Französisch|Deutsch" << QStringList{"la maison|das Haus"};
        // Only the import window can tell: the learner picks its first row.
        QTest::newRow("a header the program does not know")
            << "vokabeln.csv" << QByteArray("Lernwort;L\xC3\xB6sung\r\nHaus;house\r\n")
            << "Deutsch|Englisch" << QStringList{"Lernwort|Lösung", "Haus|house"};
        // Bytes that are not valid UTF-8 are read as Windows-1252 here too.
        QTest::newRow("a spreadsheet's rows, Windows-1252")
            << "alt.csv" << QByteArray("Deutsch,Spanisch\r\nB\xE4r,oso\r\n") << "Deutsch|Spanisch"
            << QStringList{"Bär|oso"};
    }
    void readsAsTheyWriteThem() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, languages);
        QFETCH(QStringList, pairs);
        TempDataFolder folder;
        WriteBytes(folder.path(name), bytes);
        const Loaded loaded = LoadAfterAList(folder.path(name));
        // An empty error means the load went through; then both names and every pair must match.
        QCOMPARE(loaded.error, QString());
        QCOMPARE(loaded.languages, languages);
        QCOMPARE(loaded.pairs, pairs);
    }

    // Files whose separator or rows a first look gets wrong: the rows that
    // give a pair load, every other row is listed with its line and reason,
    // and only a file without any pair is refused.
    void readsWhatTheyMeant_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QStringList>("skipped");
        // Holds the end of the refusal message, empty when the file loads.
        QTest::addColumn<QString>("error");
        // The reason given for a word in the script used in the rows below.
        const QString greek =
            "Das Wort \"λόγος\" enthält Zeichen, die Paukomat nicht speichern kann (nur "
            "westeuropäische Schrift).";
        // Most rows have two fields, so the row with a third after ", " is read as one meaning
        // with its comma.
        QTest::newRow("Quizlet, comma, a meaning with commas")
            << "quizlet.csv" << QByteArray("sch\xC3\xB6n,beautiful, nice\nHund,dog\nKatze,cat\n")
            << QStringList{"schön|beautiful, nice", "Hund|dog", "Katze|cat"} << QStringList{} << "";
        // A semicolon in one cell does not make it the separator when commas split every row.
        QTest::newRow("comma CSV, a semicolon in the first cell")
            << "liste.csv" << QByteArray("Haus; Geb\xC3\xA4ude,house\nBaum,tree\nMaus,mouse\n")
            << QStringList{"Haus; Gebäude|house", "Baum|tree", "Maus|mouse"} << QStringList{} << "";
        // With no line breaks and a semicolon after each row, the semicolons end the rows and the
        // comma splits them.
        QTest::newRow("Quizlet, comma, rows ended by semicolons")
            << "quizlet.txt" << QByteArray("Hund,dog;Katze,cat;Maus,mouse;")
            << QStringList{"Hund|dog", "Katze|cat", "Maus|mouse"} << QStringList{} << "";
        // The same with a tab between the words, so the comma stays inside a meaning.
        QTest::newRow("Quizlet, tab, rows ended by semicolons")
            << "quizlet.txt" << QByteArray("Hund\tdog, hound;Katze\tcat")
            << QStringList{"Hund|dog, hound", "Katze|cat"} << QStringList{} << "";
        // A vertical bar is found as the separator, and the comma inside a meaning stays.
        QTest::newRow("Quizlet, a vertical bar")
            << "quizlet.txt" << QByteArray("Hund|dog, hound\nKatze|cat\n")
            << QStringList{"Hund|dog, hound", "Katze|cat"} << QStringList{} << "";
        // The row with a fourth field is skipped, and the report names the line and both field
        // counts; the other rows keep their word columns.
        QTest::newRow("three columns, one row with a fourth")
            << "sheet.csv"
            << QByteArray("Deutsch;Wortart;Englisch\r\nHaus;Nomen;house\r\nlaufen;Verb;run;"
                          "go\r\nBaum;Nomen;tree\r\n")
            << QStringList{"Haus|house", "Baum|tree"}
            << QStringList{"Zeile 3: Die Zeile hat 4 Felder, die meisten Zeilen 3; das "
                           "Trennzeichen steht wohl auch in einem Wort."}
            << "";
        // A third column that is mostly empty is ignored, together with the one note in it.
        QTest::newRow("three columns, the third mostly empty")
            << "sheet.csv" << QByteArray("Haus;house;\r\nBaum;tree;Notiz\r\nMaus;mouse;\r\n")
            << QStringList{"Haus|house", "Baum|tree", "Maus|mouse"} << QStringList{} << "";
        // A single row that cannot be held is skipped and reported on its line while the others
        // load.
        QTest::newRow("one Greek row")
            << "liste.csv"
            << QByteArray(
                   "Deutsch;Englisch\r\nHaus;house\r\n\xCE\xBB\xCF\x8C\xCE\xB3"
                   "\xCE\xBF\xCF\x82;word\r\nBaum;tree\r\n")
            << QStringList{"Haus|house", "Baum|tree"} << QStringList{"Zeile 3: " + greek} << "";
        // The language row itself is skipped and reported, yet x|y still loads.
        QTest::newRow("a Greek language row")
            << "el.tsv" << QByteArray("\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82\tDeutsch\nx\ty\n")
            << QStringList{"x|y"} << QStringList{"Zeile 1: " + greek} << "";
        // Commas followed by a blank keep the meaning whole even when more rows have them than
        // not.
        QTest::newRow("more meanings with commas than without")
            << "quizlet.csv" << QByteArray("Hund,dog, hound\nKatze,cat, kitty\nMaus,mouse\n")
            << QStringList{"Hund|dog, hound", "Katze|cat, kitty", "Maus|mouse"} << QStringList{}
            << "";
        // A header naming a third column does not make three columns: rows with a comma and a
        // blank still hold one meaning.
        QTest::newRow("a header naming a third column, meanings with commas")
            << "quizlet.csv"
            << QByteArray(
                   "Deutsch,Englisch,Notiz\nsch\xC3\xB6n,beautiful, nice\nHund,dog\n"
                   "Katze,cat\n")
            << QStringList{"schön|beautiful, nice", "Hund|dog", "Katze|cat"} << QStringList{} << "";
        // Only a comma followed by a blank joins back into a meaning: "bench,seat" gives three
        // fields, and that row is skipped.
        QTest::newRow("commas in meanings, one without a blank after it")
            << "quizlet.csv"
            << QByteArray("Deutsch,Englisch\nsch\xC3\xB6n,beautiful, nice\nHund,dog\n"
                          "Katze,cat\nBank,bench,seat\n")
            << QStringList{"schön|beautiful, nice", "Hund|dog", "Katze|cat"}
            << QStringList{"Zeile 5: Die Zeile hat 3 Felder, die meisten Zeilen 2; das "
                           "Trennzeichen steht wohl auch in einem Wort."}
            << "";
        QTest::newRow("a line break in a cell")
            << "liste.csv"
            << QByteArray("Haus,house\r\nBank,\"bench\r\n(to sit on)\"\r\nBaum,tree\r\n")
            << QStringList{"Haus|house", "Baum|tree"}
            << QStringList{"Zeile 2: Das Wort \"bench (to sit on)\" enthält einen "
                           "Zeilenumbruch."}
            << "";
        // Characters at the edges of those that are their own byte, those
        // Windows-1252 holds elsewhere, and one just beyond it.
        QTest::newRow("Windows-1252 at its edges")
            << "liste.csv"
            << QByteArray(
                   "\x7F\xC2\xA0x;\xC3\xBF\r\n\xE2\x82\xAC 5;\xE2\x80\x9Equote\xE2\x80\x9C\r\n"
                   "\xC4\x80;x\r\n\xC2\x80;y\r\nBaum;tree\r\n")
            << QStringList{QString::fromUtf8("\x7F\xC2\xA0x|\xC3\xBF"),
                           QString::fromUtf8("\xE2\x82\xAC 5|\xE2\x80\x9Equote\xE2\x80\x9C"),
                           "Baum|tree"}
            << QStringList{QString::fromUtf8("Zeile 3: Das Wort \"\xC4\x80\" enth\xC3\xA4lt "
                                             "Zeichen, die Paukomat nicht speichern kann (nur "
                                             "westeurop\xC3\xA4ische Schrift)."),
                           QString::fromUtf8("Zeile 4: Das Wort \"\xC2\x80\" enth\xC3\xA4lt "
                                             "Zeichen, die Paukomat nicht speichern kann (nur "
                                             "westeurop\xC3\xA4ische Schrift).")}
            << "";
        // Every row fails, one for its script and one for its empty second cell, so the file is
        // refused and both lines are listed.
        QTest::newRow("no row the program can hold")
            << "liste.csv"
            << QByteArray("\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82;word\r\nHaus;\r\n")
            << QStringList{} << QStringList{}
            << "wird nicht geladen. Keine ihrer Zeilen ergibt ein Wortpaar:\n  Zeile 1: " + greek +
                   "\n  Zeile 2: Spalte 2 ist leer, das zweite Wort fehlt.";
    }
    // This slot fetches nothing itself; the row's columns are left to CompareReadAfterAList.
    void readsWhatTheyMeant() { CompareReadAfterAList(); }

    // Nothing is guessed: a file no reader knows is refused, saying what the
    // program reads, and the words loaded stay as they were.
    void refusesWhatItCannotRead_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // Empty files, with or without an ending, and files of blank lines alone all get the
        // reason that they are empty.
        QTest::newRow("empty") << "leer.csv" << QByteArray() << "Sie ist leer.";
        QTest::newRow("empty, no ending") << "leer" << QByteArray() << "Sie ist leer.";
        QTest::newRow("blank lines") << "leer.txt" << QByteArray("\r\n\r\n") << "Sie ist leer.";
        // One word per line, not named as an own list, gives only one column.
        QTest::newRow("one column")
            << "woerter.txt" << QByteArray("Haus\nBaum\nMaus\n") << "Sie hat nur eine Spalte";
        // The quoted cell keeps its semicolon inside, so the file has one column.
        QTest::newRow("one column CSV") << "woerter.csv" << QByteArray("\"Deutsch;Englisch\"\nx\n")
                                        << "Sie hat nur eine Spalte";
        // The explicit length keeps the NULs. This row, the archive and the PDF are all pointed to
        // saving as CSV.
        QTest::newRow("Excel 97 workbook")
            << "mappe.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12)
            << "als CSV";
        QTest::newRow("a zip archive of another kind")
            << "stapel.apkg" << QByteArray("PK\x03\x04\x14\0\0\0collection.anki2", 24) << "als CSV";
        QTest::newRow("PDF") << "liste.pdf" << QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n")
                             << "als CSV";
        // Text under a spreadsheet ending is refused with the kind of document that ending
        // promised.
        QTest::newRow("ODS name, text inside")
            << "tabelle.ods" << QByteArray("Haus\nBaum\n")
            << "Sie ist kein Tabellendokument von LibreOffice Calc.";
        QTest::newRow("XLSX name, text inside")
            << "mappe.xlsx" << QByteArray("Haus\n") << "Sie ist kein Tabellendokument von Excel.";
        // XML that is not KVTML and text under the KVTML ending get the same reason.
        QTest::newRow("other XML")
            << "a.xml" << QByteArray("<?xml version=\"1.0\"?>\n<html><p/></html>")
            << "keine KVTML-Datei";
        QTest::newRow("KVTML name, no KVTML")
            << "tiere.kvtml" << QByteArray("Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\n")
            << "keine KVTML-Datei";
    }
    void refusesWhatItCannotRead() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        TempDataFolder folder;
        const QString path = folder.path(name);
        WriteBytes(path, bytes);
        const Loaded loaded = LoadAfterAList(path);
        // This prefix differs from that of a file without any pair: here no reader takes the file
        // at all.
        const QString prefix =
            "Die Datei " + path + " ist keine Vokabelliste, die Paukomat lesen kann: ";
        QVERIFY2(loaded.error.startsWith(prefix), qPrintable(loaded.error));
        QVERIFY2(loaded.error.contains(reason), qPrintable(loaded.error));
        // Every refusal of this kind also lists the formats the program reads.
        QVERIFY2(loaded.error.contains("Paukomat liest Vokabeldateien (.pauko1, .pauko)"),
                 qPrintable(loaded.error));
        // The seeded names stay, and no pair was added behind the seed.
        QCOMPARE(loaded.languages, QStringLiteral("Deutsch|Englisch"));
        QVERIFY(loaded.pairs.isEmpty());
    }

    // The table as read, before any choice: what the window shows, and the
    // lines the skipped rows are reported on.
    void tablesAsRead_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QStringList>("skipped");
        QTest::newRow("Anki, a note without its back")
            << QByteArray("#separator:tab\n#html:true\nHund\tdog\nKatze\t\nMaus\tmouse\n")
            << "Tabulator"
            << "UTF-8" << QStringList{"Zeile 4: Spalte 2 ist leer, das zweite Wort fehlt."};
        QTest::newRow("a word over two lines, then a row without a word")
            << QByteArray("Deutsch;Englisch;Notiz\r\nHaus;house;\"zwei\r\nZeilen\"\r\n;;Notiz\r\n")
            << "Semikolon"
            << "UTF-8" << QStringList{"Zeile 4: Die Spalten 1 und 2 sind leer."};
        QTest::newRow("Windows-1252, commas")
            << QByteArray("Deutsch,Englisch\r\nB\xE4r,\r\n") << "Komma"
            << "Windows-1252" << QStringList{"Zeile 2: Spalte 2 ist leer, das zweite Wort fehlt."};
        // Length 16 keeps the NULs; a language row alone leaves nothing to skip.
        QTest::newRow("UTF-16") << QByteArray(
                                       "\xFF\xFE"
                                       "D\0e\0\t\0E\0n\0\r\0\n\0",
                                       16)
                                << "Tabulator"
                                << "UTF-16" << QStringList{};
    }
    void tablesAsRead() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, separator);
        QFETCH(QString, encoding);
        QFETCH(QStringList, skipped);
        // ReadDelimitedTable gets the raw bytes as a std::string and finds the separator and
        // encoding itself.
        const ImportTable table = ReadDelimitedTable(bytes.toStdString());
        QCOMPARE(table.separator, separator);
        QCOMPARE(table.encoding, encoding);
        // PresetTableChoice is given empty names for both languages, and the skipped rows are
        // those of the plan built from that preset.
        const TablePlan plan = PlanTableImport("t.csv", table, PresetTableChoice(table, "", ""));
        QStringList got;
        for (const SkippedRow& row : plan.skipped) {
            got << SkippedRowText(row);
        }
        QCOMPARE(got, skipped);
    }

    void htmlFieldsAsPlainText_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        // Tags go and the text between them stays.
        QTest::newRow("tags") << "<b>der</b> <i>Hund</i>"
                              << "der Hund";
        // Line break tags in either case, with or without a slash, become blanks.
        QTest::newRow("line breaks") << "eins<br>zwei<BR/>drei<br />vier"
                                     << "eins zwei drei vier";
        // Blocks are separated by one blank.
        QTest::newRow("blocks") << "<div>eins</div><div>zwei</div>"
                                << "eins zwei";
        // Named, decimal and hexadecimal entities are all decoded.
        QTest::newRow("entities") << "&lt;a&gt; &amp; &quot;b&quot; &#228; &#xE9; &auml;&szlig;"
                                  << "<a> & \"b\" ä é äß";
        // An unknown entity and a bare & stay as written.
        QTest::newRow("unknown entity, lone ampersand") << "&foo; R&D"
                                                        << "&foo; R&D";
        // A < that opens no tag stays.
        QTest::newRow("unclosed tag") << "a < b"
                                      << "a < b";
        // Non-breaking spaces become blanks, runs of blanks shrink to one, and the ends are
        // trimmed, the line end included.
        QTest::newRow("spaces") << "  zu&nbsp;&nbsp;Hause \n"
                                << "zu Hause";
    }
    void htmlFieldsAsPlainText() {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(HtmlToPlainText(html), text);
    }
};

PAUKOMAT_TEST_MAIN(OtherProgramsTest)
#include "other_programs_test.moc"
