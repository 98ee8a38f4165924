/*
 * Drives the list readers, writers, converters and format recognition through Qt data-driven
 * tests. Most cases write bytes or words into a TempDataFolder and read the file back with
 * ReadListFile, which fills names, word lists and counts in place. ReadList seeds those lists with
 * names and one pair, as an earlier load would, so each check can tell what the file added from
 * what was already there. It can also tell whether a refusal left the old list alone. Format
 * recognition and save-target choice are checked on names and bytes alone, and conversions chain
 * ConvertListFile calls, each step reading what the step before wrote.
 */
#include <QFile>
#include <QTest>

#include "formats/delimited_file.h"
#include "formats/list_convert.h"
#include "formats/list_formats.h"
#include "kvtml_sample.h"
#include "lists/list_file.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "temp_data_folder.h"
#include "test_main.h"
#include "text_fixtures.h"

namespace {

// What one ReadListFile call left behind: the names and word lists as passed in and changed, the
// counts as texts, and the message of the AppError it threw, empty when it threw none.
struct Read {
    Text firstLanguage;
    Text secondLanguage;
    TextList firstWords;
    TextList secondWords;
    TextList counts;
    QString error;
};

// ReadListFile into lists that already hold a word, as a second load does.
Read ReadList(const QString& path) {
    // Aggregate order follows the fields: both names "alt", one pair vorher/before at index 0, no
    // counts and no error. A successful read must replace both names and add its pairs behind
    // index 0.
    Read read{"alt", "alt", {"vorher"}, {"before"}, {}, {}};
    CountList counts;
    try {
        ReadListFile(path, read.firstLanguage, read.secondLanguage, read.firstWords,
                     read.secondWords, counts);
    } catch (const AppError& e) {
        // Only AppError is caught; any other exception ends the test case with an error instead of
        // giving a message to compare.
        read.error = e.message();
    }
    // The counts are turned into texts even after a refusal, so a test can see what they held at
    // that point.
    read.counts = counts.Texts();
    return read;
}

// Bytes of a literal, NULs included.
template <std::size_t N>
QByteArray Raw(const char (&bytes)[N]) {
    // N counts the literal's closing NUL, so N - 1 keeps every written byte, inner NULs too, where
    // the const char* constructor would stop at the first one.
    return QByteArray(bytes, N - 1);
}

QByteArray Latin1(const char* text) {
    // The const char* constructor copies up to the first NUL without any conversion, so single
    // bytes above 127 reach the file exactly as written.
    return QByteArray(text);
}

}  // namespace

class ListFormatsTest : public QObject {
    Q_OBJECT
  private slots:
    // Pairs come in behind the words loaded before, each to be asked three
    // times; what is not a pair stays out.
    void readsOtherProgramsLists_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("languages");  // "first|second"
        QTest::addColumn<QStringList>("pairs");  // "first|second" each
        // The sample loses entry 1, which has no second word, the empty entry 2 and its third
        // language. The second name comes out as Französisch although its name element is empty
        // and only the locale is given. Entry 3 pairs correctly although its translations come in
        // reverse order and one sits in CDATA.
        QTest::newRow("KVTML of a trainer")
            << "tiere.kvtml" << kKvtml << "Deutsch|Französisch"
            << QStringList{"Bär|ours & \"brun\"", "Hund <groß>|chien"};
        // Row by row: the leading bytes are dropped, and the header gives the names while its
        // third column is ignored. No pair comes from ";;", the blank line, "nur eins;" or the row
        // whose first cell is only those same leading bytes. Quoted cells keep their separators
        // and lose their doubled quotes, and the blanks around " Blank " stay.
        QTest::newRow("spreadsheet CSV")
            << "export.csv"
            << QByteArray(
                   "\xEF\xBB\xBF"
                   "Deutsch;Englisch;Bemerkung\r\n"
                   "Haus;house;\r\n"
                   "\"ja; nein\";\"yes; no\"\r\n"
                   ";;\r\n"
                   "\r\n"
                   "\"sagt \"\"hallo\"\"\";says \"hi\"\r\n"
                   "Stra\xC3\x9F"
                   "e;street\r\n"
                   "nur eins;\r\n"
                   "\xEF\xBB\xBF;nur ein Zeichen ohne Breite\r\n"
                   " Blank ;\"€uro\"")
            << "Deutsch|Englisch"
            << QStringList{"Haus|house", "ja; nein|yes; no", "sagt \"hallo\"|says \"hi\"",
                           "Straße|street", " Blank |€uro"};
        // A tab file keeps the commas inside its cells, and lines ended by LF alone split as well
        // as CRLF ones.
        QTest::newRow("TSV, LF only")
            << "liste.tsv" << QByteArray("Englisch\tDeutsch\ncat, dog\tKatze, Hund\nmouse\tMaus\n")
            << "Englisch|Deutsch" << QStringList{"cat, dog|Katze, Hund", "mouse|Maus"};
        // Bytes that are not valid UTF-8 are read as Windows-1252, as the expected words show, and
        // the comma is found as separator without any hint.
        QTest::newRow("Windows-1252 CSV, commas")
            << "alt.csv"
            << Latin1(
                   "Deutsch,Spanisch\r\nB\xE4r,oso\r\nStra\xDF"
                   "e,calle\r\n\x80,euro\r\n")
            << "Deutsch|Spanisch" << QStringList{"Bär|oso", "Straße|calle", "€|euro"};
        // The .txt ending does not stop a semicolon table from being read as rows under a header.
        QTest::newRow("a spreadsheet saved as .txt")
            << "vokabeln.txt" << QByteArray("Deutsch;Latein\r\nHaus;domus\r\n") << "Deutsch|Latein"
            << QStringList{"Haus|domus"};
        // The length 40 is passed because the bytes hold NULs; the two-letter header cells come
        // back as full language names.
        QTest::newRow("UTF-16 text of a spreadsheet")
            << "unicode.txt"
            << QByteArray(
                   "\xFF\xFE"
                   "D\0e\0\t\0E\0n\0\r\0\n\0H\0\xE4\0u\0s\0\t\0h\0o\0u\0s\0e\0\r\0\n\0",
                   40)
            << "Deutsch|Englisch" << QStringList{"Häus|house"};
        // Content decides here: KVTML bytes under the old list's ending read as KVTML, with the
        // same result as the first row.
        QTest::newRow("KVTML under an old-format name")
            << "liste.pauko" << kKvtml << "Deutsch|Französisch"
            << QStringList{"Bär|ours & \"brun\"", "Hund <groß>|chien"};
    }
    void readsOtherProgramsLists() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, languages);
        QFETCH(QStringList, pairs);
        TempDataFolder folder;
        WriteBytes(folder.path(name), bytes);
        const Read read = ReadList(folder.path(name));
        QCOMPARE(read.error, QString());
        // Names are joined with a bar to match the "first|second" form of the languages column.
        QCOMPARE(ToQString(read.firstLanguage) + "|" + ToQString(read.secondLanguage), languages);
        QStringList got;
        QCOMPARE(read.firstWords.size(), read.secondWords.size());
        // Index 0 holds the seeded pair, so the file's pairs start at 1.
        for (std::size_t i = 1; i < read.firstWords.size(); ++i) {
            got << ToQString(read.firstWords[i]) + "|" + ToQString(read.secondWords[i]);
        }
        QCOMPARE(got, pairs);
        // The earlier word must stay first: the file's words are appended, not put in its place.
        QCOMPARE(read.firstWords.front(), Text("vorher"));
        // Counts started empty, yet every word, the seeded one included, is expected to carry "3"
        // after the load.
        QCOMPARE(read.counts, TextList(read.firstWords.size(), "3"));
    }

    // The own formats stay what their names say, whatever their lines hold.
    void recognisesFormatsByContent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("format");  // the ending of its row
        // A comma in the first line does not turn an old list into CSV; the ending rules.
        QTest::newRow("old list, a comma in a name")
            << "a.pauko" << QByteArray("Deutsch, alt\r\nEnglisch\r\nHaus\r\nhouse\r\n") << ".pauko";
        // The ending is matched regardless of case, and the expected format is reported by its
        // lower-case ending.
        QTest::newRow("current list, semicolons")
            << "a.PAUKO1" << QByteArray("12:00;00\r\nD;E\r\nE\r\n") << ".pauko1";
        QTest::newRow("old list named .txt")
            << "a.txt" << QByteArray("Deutsch\nEnglisch\nHaus\n") << ".txt";
        // With no ending, lines of one word each are taken for the current own format, while the
        // same lines under .txt stay .txt.
        QTest::newRow("old list, no extension")
            << "liste" << QByteArray("Deutsch\nEnglisch\nHaus\n") << ".pauko1";
        QTest::newRow("rows named .txt")
            << "a.txt" << QByteArray("Deutsch\tEnglisch\nHaus\thouse\n") << ".txt";
        QTest::newRow("quoted separator only")
            << "a.csv" << QByteArray("\"Deutsch;Englisch\"\nx\n") << ".csv";
        // KVTML content overrides an own ending, unlike the rows above where the own ending wins
        // over what the lines look like.
        QTest::newRow("KVTML named .pauko1") << "a.pauko1" << kKvtml << ".kvtml";
        // Lines starting with # followed by a tab-separated row keep the .txt format.
        QTest::newRow("Anki header lines")
            << "a.txt" << QByteArray("#separator:tab\n#html:true\nHaus\thouse\n") << ".txt";
        // A sep= first line marks a CSV even when the name has no ending.
        QTest::newRow("sep= line") << "a" << QByteArray("sep=;\nHaus;house\n") << ".csv";
        // Raw keeps the NULs in these archive headers so the recogniser sees the whole header and
        // the names after it; the .dat ending plays no part.
        QTest::newRow("LibreOffice sheet") << "a.dat"
                                           << Raw("PK\x03\x04\x14\0\0\x08\0\0mimetypeapplication/"
                                                  "vnd.oasis.opendocument.spreadsheetPK")
                                           << ".ods";
        QTest::newRow("Excel workbook")
            << "a.xlsx" << Raw("PK\x03\x04\x14\0\x06\0[Content_Types].xmlPK xl/workbook.xml")
            << ".xlsx";
    }
    void recognisesFormatsByContent() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, format);
        // The string_view borrows the bytes of the QByteArray, which lives past the call.
        QCOMPARE(RecogniseListFormat(name, std::string_view(bytes.constData(), bytes.size()))
                     .endings.first(),
                 format);
    }

    // A file the program cannot hold whole is refused whole: the loaded
    // words and names stay as they were.
    void refusesWholeFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("Cyrillic in a CSV")
            << "ru.csv" << QByteArray("Deutsch;Russisch\nHaus;дом\nBaum;дерево\n")
            << "Keine ihrer Zeilen ergibt ein Wortpaar:\n  Zeile 2: Das Wort \"дом\" enthält "
               "Zeichen, die Paukomat nicht speichern kann (nur westeuropäische Schrift).\n  "
               "Zeile 3: Das Wort \"дерево\"";
        QTest::newRow("Greek only")
            << "el.tsv" << QByteArray("Ελληνικά\tDeutsch\nλόγος\tWort\n")
            << "Keine ihrer Zeilen ergibt ein Wortpaar:\n  Zeile 1: Das Wort \"Ελληνικά\" "
               "enthält Zeichen, die Paukomat nicht speichern kann (nur westeuropäische "
               "Schrift).\n  Zeile 2: Das Wort \"λόγος\"";
        // The quoted cell spans two physical lines; the message shows its line break as a blank
        // and names the line where the row starts.
        QTest::newRow("line break in a quoted cell, no other row")
            << "br.csv" << QByteArray("\"zwei\r\nZeilen\";x\r\n")
            << "Keine ihrer Zeilen ergibt ein Wortpaar:\n  Zeile 1: Das Wort \"zwei Zeilen\" "
               "enthält einen Zeilenumbruch.";
        // Of two languages, read in one pass: an entry with a word the
        // program cannot hold costs the file only when no other gives a pair.
        QTest::newRow("KVTML of two languages, Japanese its only pair")
            << "ja.kvtml"
            << QByteArray(kKvtml)
                   .replace(
                       "<identifier id=\"2\">\n   <name>Russisch</name>\n   "
                       "<locale>ru</locale>\n  </identifier>",
                       "")
                   .replace("Katze</text>",
                            "Katze</text></translation><translation id=\"1\"><text>猫</text>")
                   .replace("<text>Bär</text>", "<text></text>")
                   .replace("<text>chien</text>", "")
            << "Keiner ihrer Einträge ergibt ein Wortpaar:\n  Eintrag 1: Das Wort der Sprache "
               "\"Deutsch\" fehlt.\n  Eintrag 2: Das Wort \"猫\" enthält Zeichen, die "
               "Paukomat nicht speichern kann (nur westeuropäische Schrift).\n  Eintrag 4: Das "
               "Wort der Sprache \"Französisch\" fehlt.";
        // The sample is cut 20 bytes past the start of entry 3's tag, so the XML breaks off inside
        // an element. Only the start of the reason is pinned, leaving the line number it names
        // open.
        QTest::newRow("KVTML cut short")
            << "cut.kvtml" << kKvtml.left(kKvtml.indexOf("<entry id=\"3\">") + 20)
            << "Sie ist keine gültige KVTML-Datei (Zeile ";
        // One identifier and no entries: the missing second language is the reason given.
        QTest::newRow("KVTML of one language")
            << "one.kvtml"
            << QByteArray(
                   "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"><name>Deutsch"
                   "</name></identifier></identifiers><entries/></kvtml>")
            << "Sie nennt keine zwei Sprachen.";
    }
    void refusesWholeFiles() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        TempDataFolder folder;
        const QString path = folder.path(name);
        WriteBytes(path, bytes);
        const Read read = ReadList(path);
        // The message holds the path as given, so the expected prefix is built from the same path.
        const QString prefix = QStringLiteral("Die Datei %1 wird nicht geladen. ").arg(path);
        // startsWith lets a reason be only the first part of the message, as for the cut-short
        // file.
        QVERIFY2(read.error.startsWith(prefix + reason), qPrintable(read.error));
        // Names and word lists must still equal the seeds of ReadList: a refused file changes
        // nothing loaded.
        QCOMPARE(read.firstLanguage, Text("alt"));
        QCOMPARE(read.firstWords, TextList{"vorher"});
        QCOMPARE(read.secondWords, TextList{"before"});
    }

    // Every format written reads back to the same names and pairs: words of
    // every kind, an empty list with the names given to a file that names
    // none, pairs that look like a header or codes, names that name no
    // language.
    void writtenListsReadBack_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("languages");  // "first|second"
        QTest::addColumn<QStringList>("pairs");  // "first|second" each, | in a word as ¦
        // Words holding each writer's separators, quotes, a tab, XML markup characters, leading
        // and trailing blanks and formula-like text.
        const QStringList everyKind{"Bär|bear",      "ja; nein|yes, no", "\"Zitat\"|quote",
                                    " Blank |blank", "a\tb|tab",         "<&>|lt amp gt",
                                    "€ \x81|euro",   "x,y|=1+2",         "schön|beautiful, nice"};
        // Pairs that a reader might take for a header row or for language codes; they must come
        // back as pairs.
        const QStringList lookAlikes{"Wort|Übersetzung", "no|no", "es|it", "Deutsch|Englisch"};
        // Written in the format of the name's ending.
        for (const char* name : {"l.kvtml", "l.csv", "l.tsv", "l.pauko", "l.pauko1"}) {
            // Each of the five endings gets nine rows: these three, five with odd names and one
            // more. The second name here holds a semicolon and a tab.
            QTest::addRow("%s, every kind of word", name)
                << name << "Französisch|Deutsch; CH\tSchweiz" << everyKind;
            QTest::addRow("%s, empty, neutral names", name)
                << name << "Erste Sprache|Zweite Sprache" << QStringList{};
            QTest::addRow("%s, pairs like a header", name)
                << name << "Erste Sprache|Zweite Sprache" << lookAlikes;
            // Names that name no language are the list's names all the same.
            for (const char* names : {"Vokabeln|Wort", "Wort|Übersetzung", "Front|Back",
                                      "Lektion 3|Lösung, kurz", "Haus|house"}) {
                // fromUtf8 because some of the names hold non-ASCII text; addRow builds the row
                // name from both strings.
                QTest::addRow("%s, names %s", name, names)
                    << name << QString::fromUtf8(names) << lookAlikes;
            }
            QTest::addRow("%s, no language names, every kind of word", name)
                << name << "Vokabeln|Wort" << everyKind;
        }
    }
    void writtenListsReadBack() {
        QFETCH(QString, name);
        QFETCH(QString, languages);
        QFETCH(QStringList, pairs);
        TempDataFolder folder;
        const QString path = folder.path(name);
        TextList first;
        TextList second;
        // section('|', 1) takes everything after the first bar, so only the first bar splits a
        // pair.
        for (const QString& pair : pairs) {
            first.push_back(FromQString(pair.section('|', 0, 0)));
            second.push_back(FromQString(pair.section('|', 1)));
        }
        // The format comes from the bare name's ending; the time text and both names are written
        // along with the words.
        WriteListAs(path, *FormatOfTargetName(name), "12:00:00",
                    FromQString(languages.section('|', 0, 0)),
                    FromQString(languages.section('|', 1)), first, second);
        const Read read = ReadList(path);
        QCOMPARE(read.error, QString());
        QCOMPARE(ToQString(read.firstLanguage) + "|" + ToQString(read.secondLanguage), languages);
        // Past the seeded pair the words must equal exactly what was written, order included; an
        // empty list leaves only the seed.
        QCOMPARE(TextList(read.firstWords.begin() + 1, read.firstWords.end()), first);
        QCOMPARE(TextList(read.secondWords.begin() + 1, read.secondWords.end()), second);
    }

    // What German spreadsheets open without a question; the names quoted,
    // which the spreadsheet does not show, so they read back as names.
    void csvAsWritten() {
        // DelimitedBytes returns the file's bytes for a separator, two names and two word lists.
        // They open with leading bytes and use CRLF line ends. The names are always quoted, while
        // other cells are quoted only when they hold the separator or a quote, and inner quotes
        // are doubled.
        const std::string bytes =
            DelimitedBytes(';', "Deutsch", "Englisch", Texts({"Bär", "a;b", "sagt \"ja\""}),
                           {"bear", "c", "says"});
        QCOMPARE(QByteArray::fromStdString(bytes),
                 QByteArray("\xEF\xBB\xBF"
                            "\"Deutsch\";\"Englisch\"\r\nB\xC3\xA4r;bear\r\n\"a;b\";c\r\n"
                            "\"sagt \"\"ja\"\"\";says\r\n"));
    }

    // A list without language names has no row of empty names, which would
    // read back as a pair of empty words.
    void csvWithoutLanguageNames() {
        // With both names empty the output is the leading bytes and the one pair, with no header
        // line.
        const std::string bytes = DelimitedBytes(';', "", "", {"Haus"}, {"house"});
        QCOMPARE(QByteArray::fromStdString(bytes), QByteArray("\xEF\xBB\xBFHaus;house\r\n"));
    }

    // Each fragment is looked for with contains, so only these pieces and their inner layout are
    // fixed, not their order or the rest of the file. The locales de and en follow from the names.
    void kvtmlAsWritten() {
        TempDataFolder folder;
        const QString path = folder.path("t.kvtml");
        WriteListAs(path, *FormatOfTargetName(path), "", "Deutsch", "Englisch", {"Haus"},
                    {"house"});
        const QByteArray bytes = ReadBytes(path);
        for (const char* part :
             {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" "
              "\"http://edu.kde.org/kvtml/kvtml2.dtd\">\n<kvtml version=\"2.0\">",
              "<generator>Paukomat</generator>",
              "<identifier id=\"0\">\n   <name>Deutsch</name>\n   <locale>de</locale>",
              "<identifier id=\"1\">\n   <name>Englisch</name>\n   <locale>en</locale>",
              "<entry id=\"0\">\n   <translation id=\"0\">\n    <text>Haus</text>\n   "
              "</translation>\n   <translation id=\"1\">\n    <text>house</text>",
              "<container>\n   <name>Lektion 1</name>\n   <inpractice>true</inpractice>\n   "
              "<entry id=\"0\"/>"}) {
            // The fragment itself is the failure message, so a failing run shows which piece is
            // missing.
            QVERIFY2(bytes.contains(part), part);
        }
        // A control character XML cannot carry refuses the file; nothing written.
        const QString bad = folder.path("bad.kvtml");
        // A control character in a word makes WriteListAs throw AppError, and the check after it
        // shows that no file was left at that path.
        QVERIFY_THROWS_EXCEPTION(
            AppError, WriteListAs(bad, *FormatOfTargetName(bad), "", "D", "E", {"a\x01"}, {"b"}));
        QVERIFY(!QFile::exists(bad));
    }

    void saveTargets_data() {
        QTest::addColumn<QString>("chosen");
        // Index of the file-type filter chosen in the save dialog: as the rows show, 0 is the own
        // format, 1 KVTML and 2 CSV.
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("format");  // the ending of its row
        // A name without an ending gets the chosen filter's ending appended.
        QTest::newRow("own") << "/d/liste" << 0 << "/d/liste.pauko1"
                             << ".pauko1";
        // A typed .pauko1 under filter 0 still gets the ending appended, which doubles it.
        QTest::newRow("own, typed .pauko1") << "/d/l.pauko1" << 0 << "/d/l.pauko1.pauko1"
                                            << ".pauko1";
        QTest::newRow("KVTML chosen") << "/d/l" << 1 << "/d/l.kvtml"
                                      << ".kvtml";
        QTest::newRow("CSV chosen") << "/d/l" << 2 << "/d/l.csv"
                                    << ".csv";
        QTest::newRow("CSV chosen and typed") << "/d/l.csv" << 2 << "/d/l.csv"
                                              << ".csv";
        // A typed ending of another known format wins over the filter and is kept as typed, case
        // included.
        QTest::newRow("KVTML typed") << "/d/l.KVTML" << 0 << "/d/l.KVTML"
                                     << ".kvtml";
        QTest::newRow("CSV typed, KVTML chosen") << "/d/l.csv" << 1 << "/d/l.csv"
                                                 << ".csv";
    }
    void saveTargets() {
        QFETCH(QString, chosen);
        QFETCH(int, filter);
        QFETCH(QString, path);
        QFETCH(QString, format);
        // SavedListTarget works on the strings alone; the format it returns must match the
        // expected ending.
        const SaveTarget target = SavedListTarget(chosen, filter);
        QCOMPARE(target.path, path);
        QCOMPARE(target.format->endings.first(), format);
    }

    // list -> KVTML -> CSV -> TSV -> old list -> list keeps every pair and
    // both names.
    void conversionsRoundTrip() {
        TempDataFolder folder;
        const TextList first = Texts({"Haus", "Bär", "ja; nein", "\"x\""});
        const TextList second = Texts({"house", "bear", "yes, no", "<y>"});
        // The own format is written first; its words hold separators, quotes and markup characters
        // that every later format must carry.
        WriteListFile(folder.path("a.pauko1"), "12:00:00", "Deutsch", "Englisch", first, second);
        const QStringList chain{"a.pauko1", "b.kvtml", "c.csv", "d.tsv", "e.pauko", "f.pauko1"};
        // Each step reads the file the step before wrote, so a loss anywhere in the chain shows at
        // the end.
        for (int i = 1; i < chain.size(); ++i) {
            ConvertListFile(folder.path(chain[i - 1]), folder.path(chain[i]), "13:00:00", false);
        }
        // Only the last file is read, and its names and pairs must equal those written at the
        // start.
        const Read read = ReadList(folder.path("f.pauko1"));
        QCOMPARE(read.firstLanguage, Text("Deutsch"));
        QCOMPARE(read.secondLanguage, Text("Englisch"));
        QCOMPARE(TextList(read.firstWords.begin() + 1, read.firstWords.end()), first);
        QCOMPARE(TextList(read.secondWords.begin() + 1, read.secondWords.end()), second);
    }

    void conversionErrorsWriteNothing_data() {
        QTest::addColumn<QByteArray>("source");  // empty: no such file
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("error");  // a piece of it
        // .xls is not an ending the converter writes, so the target's name alone is enough for an
        // error.
        QTest::newRow("unknown target") << QByteArray("t\nD\nE\n") << "ziel.xls"
                                        << "ist an der Endung nicht zu erkennen";
        // An empty source column leaves quelle.txt unwritten, so the source cannot be opened.
        QTest::newRow("missing source") << QByteArray() << "ziel.csv"
                                        << "kann nicht geöffnet werden";
        // The source's only row holds a word the program cannot hold, so there is nothing to
        // convert, and the message quotes that word.
        QTest::newRow("Cyrillic source") << QByteArray("Haus;дом\n") << "ziel.kvtml"
                                         << "\"дом\"";
    }
    void conversionErrorsWriteNothing() {
        QFETCH(QByteArray, source);
        QFETCH(QString, target);
        QFETCH(QString, error);
        TempDataFolder folder;
        // An empty byte array stands for a missing file, so nothing is written.
        if (!source.isEmpty()) {
            WriteBytes(folder.path("quelle.txt"), source);
        }
        try {
            ConvertListFile(folder.path("quelle.txt"), folder.path(target), "12:00:00", false);
            // Reached only when ConvertListFile returns without throwing.
            QFAIL("no error");
        } catch (const AppError& e) {
            QVERIFY2(e.message().contains(error), qPrintable(e.message()));
        }
        // In every case the target must not exist afterwards, whether the error came from its name
        // or from reading the source.
        QVERIFY(!QFile::exists(folder.path(target)));
    }
};

PAUKOMAT_TEST_MAIN(ListFormatsTest)
#include "list_formats_test.moc"
