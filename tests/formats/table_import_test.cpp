/*
 * Tests table import in two stages. PresetTableChoice guesses the language row, the two word
 * columns and the language names from a table and the pair already loaded. PlanTableImport then
 * turns a table and a choice into a word list plus skipped rows, each with a German reason. Tables
 * are written as compact strings, with '|' between rows and ';' between cells. Helpers flatten the
 * results into string lists so QCOMPARE can show them. IsLanguageName is checked on its own, and
 * refusals are caught as error text through ErrorOf.
 */
#include <QTest>

#include "error_of.h"
#include "formats/table_import.h"
#include "platform/text.h"
#include "test_main.h"
#include "text_fixtures.h"

namespace {

// "a;b|c;d" as rows of cells.
ImportTable TableOf(const QString& cells) {
    ImportTable table;
    // QString::split keeps empty parts, so "" yields one row holding one empty cell and ";" yields
    // a row of two empty cells; planRefuses therefore builds a truly rowless table itself instead
    // of calling this with "".
    for (const QString& row : cells.split(QLatin1Char('|'))) {
        table.rows.push_back(row.split(QLatin1Char(';')));
    }
    return table;
}

// Joins the word at each index of firstWords with the word at the same index of secondWords as
// "first=second"; the loop runs over firstWords' size, so both lists must be equally long.
QStringList PairsOf(const ImportedList& list) {
    QStringList pairs;
    for (std::size_t i = 0; i < list.firstWords.size(); ++i) {
        pairs << ToQString(list.firstWords[i]) + "=" + ToQString(list.secondWords[i]);
    }
    return pairs;
}

// Each skipped row becomes its full message, such as "Zeile 5: ...". Without lineNumbers the
// number is the 1-based row position; with lineNumbers set it is the file line given for that row.
QStringList SkippedOf(const TablePlan& plan) {
    QStringList lines;
    for (const SkippedRow& row : plan.skipped) {
        lines << SkippedRowText(row);
    }
    return lines;
}

}  // namespace

// Data-driven Qt tests: each foo_data slot adds named rows of columns, and foo runs once per row,
// reading them with QFETCH.
class TableImportTest : public QObject {
    Q_OBJECT
  private slots:
    // The accepted cells include German and English names in any case, padding around a name,
    // codes with a region after '-' or '_', and a region in parentheses or after a dash. The
    // rejected ones include words that only begin like a name and then go on ("Deutschland",
    // "englischer Garten"), column titles and the empty cell.
    void languageNames_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("name");
        for (const char* yes :
             {"Deutsch", "englisch", "ENGLISH", "Französisch", " Latein ", "de", "en-US", "pt_BR",
              "Deutsch (Schweiz)", "Spanish - Mexico", "Klingonisch"}) {
            QTest::newRow(yes) << QString::fromUtf8(yes) << true;
        }
        for (const char* no : {"", "Haus", "Wortart", "Deutschland", "xx", "dog", "der",
                               "Title:", "Front", "englischer Garten", "Tisch", "isch"}) {
            // The empty cell would give an empty row name, so it is listed as "empty" to keep a
            // failure identifiable.
            QTest::newRow(*no ? no : "empty") << QString::fromUtf8(no) << false;
        }
    }
    void languageNames() {
        QFETCH(QString, cell);
        QFETCH(bool, name);
        QCOMPARE(IsLanguageName(cell), name);
    }

    // Which row names the languages and which columns hold the words, when
    // nobody is asked.
    void presets_data() {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<int>("known");  // -1 guess, 0 no language row, 1 one
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<bool>("namesRow");
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<int>("secondColumn");
        QTest::addColumn<QString>("languages");
        // "loaded" is the pair already loaded, as "first|second", or empty for none; "languages"
        // is the expected pair joined by '|', so "|" means both names stay empty.
        QTest::newRow("language row")
            << "Deutsch;Englisch|Haus;house" << -1 << "" << true << 0 << 1 << "Deutsch|Englisch";
        QTest::newRow("codes") << "de;en|Haus;house" << -1 << "" << true << 0 << 1
                               << "Deutsch|Englisch";
        QTest::newRow("codes of two languages")
            << "es;it|perro;cane" << -1 << "" << true << 0 << 1 << "Spanisch|Italienisch";
        // Two equal cells are not read as a language row even though each is a code; the row stays
        // a pair and the loaded names are used.
        QTest::newRow("one language's code twice: a pair")
            << "no;no|ja;ja" << -1 << "Deutsch|Norwegisch" << false << 0 << 1
            << "Deutsch|Norwegisch";
        QTest::newRow("names in English")
            << "german;English|Haus;house" << -1 << "" << true << 0 << 1 << "Deutsch|Englisch";
        // Titles that are not language names still mark the first row as a header, and the names
        // then come from the loaded pair.
        QTest::newRow("a header of column titles")
            << "Wort;Übersetzung|Haus;house" << -1 << "Deutsch|Englisch" << true << 0 << 1
            << "Deutsch|Englisch";
        QTest::newRow("Anki's column titles, nothing loaded")
            << "Front;Back|Haus;house" << -1 << "" << true << 0 << 1 << "|";
        // One language name beside a title is not enough to take names: the row is a header, yet
        // both languages stay empty.
        QTest::newRow("a language and a title")
            << "Deutsch;Bedeutung;Notiz|Haus;house;" << -1 << "" << true << 0 << 1 << "|";
        QTest::newRow("headerless, nothing loaded")
            << "Hund;dog|Katze;cat" << -1 << "" << false << 0 << 1 << "|";
        QTest::newRow("headerless, languages loaded")
            << "Hund;dog|Katze;cat" << -1 << "Deutsch|Englisch" << false << 0 << 1
            << "Deutsch|Englisch";
        // A middle column whose title is no language is passed over, so the second word column is
        // 2, not 1.
        QTest::newRow("three columns, word type between")
            << "Deutsch;Wortart;Englisch|Haus;Nomen;house" << -1 << "" << true << 0 << 2
            << "Deutsch|Englisch";
        // A column that is empty in every row is not a word column; the words are found in columns
        // 1 and 2.
        QTest::newRow("an empty first column")
            << ";Hund;dog|;Katze;cat" << -1 << "" << false << 1 << 2 << "|";
        QTest::newRow("names of the loaded languages")
            << "Deutsch;Klingonisch|Haus;juH" << -1 << "Deutsch|Klingonisch" << true << 0 << 1
            << "Deutsch|Klingonisch";
        // A file that declares no language row overrides detection, so even real names in row 0
        // are read as a pair.
        QTest::newRow("file says: no language row")
            << "Deutsch;Englisch|Haus;house" << 0 << "" << false << 0 << 1 << "|";
        // A file that declares a language row has its first cells taken as names even though
        // IsLanguageName would reject them.
        QTest::newRow("file says: a language row of other names")
            << "Wort;Bedeutung|Haus;house" << 1 << "" << true << 0 << 1 << "Wort|Bedeutung";
    }
    void presets() {
        QFETCH(QString, cells);
        QFETCH(int, known);
        QFETCH(QString, loaded);
        QFETCH(bool, namesRow);
        QFETCH(int, firstColumn);
        QFETCH(int, secondColumn);
        QFETCH(QString, languages);
        ImportTable table = TableOf(cells);
        // With -1 the table's field is left as it is, so the preset has to guess; 0 and 1 set what
        // the file itself declares.
        if (known >= 0) {
            table.firstRowNamesLanguages = known == 1;
        }
        // No loaded pair becomes two empty names, so indexes 0 and 1 exist either way.
        const QStringList loadedNames = loaded.isEmpty() ? QStringList{"", ""} : loaded.split('|');
        const TableChoice choice = PresetTableChoice(table, loadedNames[0], loadedNames[1]);
        QCOMPARE(choice.firstRowNamesLanguages, namesRow);
        QCOMPARE(choice.firstColumn, firstColumn);
        QCOMPARE(choice.secondColumn, secondColumn);
        QCOMPARE(choice.firstLanguage + "|" + choice.secondLanguage, languages);
    }

    // Rows of one cell above the language row (a title, a date) are passed
    // over and listed; a row of two words ends the search, and only the first
    // few rows are looked at.
    void languageRowBelowATitle_data() {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<int>("languageRow");
        QTest::addColumn<QString>("languages");
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QStringList>("skipped");
        // The reason given for every listed row that lies above the language row.
        const QString over = "Sie steht über der Zeile mit den Sprachen und wurde übergangen.";
        QTest::newRow("a title above")
            << "Vokabeln Lektion 3|Deutsch;Englisch|Haus;house" << 1 << "Deutsch|Englisch"
            << QStringList{"Haus=house"} << QStringList{"Zeile 1: " + over};
        // "Meine Liste;" still counts as a title despite its empty second cell. The empty row ";"
        // at position 2 is passed over but not listed, so only rows 1 and 3 appear, and the
        // language row is index 3.
        QTest::newRow("a title, an empty row, a date")
            << "Meine Liste;|;|12.05.2025|de;fr|Haus;maison" << 3 << "Deutsch|Französisch"
            << QStringList{"Haus=maison"} << QStringList{"Zeile 1: " + over, "Zeile 3: " + over};
        QTest::newRow("a title above column titles")
            << "Lektion 3|Wort;Übersetzung|Haus;house" << 1 << "|" << QStringList{"Haus=house"}
            << QStringList{"Zeile 1: " + over};
        // A row of two words ends the search at once, so no language row is found and the later
        // "Deutsch;Englisch" row is imported as an ordinary pair.
        QTest::newRow("a pair above: no title")
            << "Haus;house|Deutsch;Englisch|Katze;cat" << -1 << "|"
            << QStringList{"Haus=house", "Deutsch=Englisch", "Katze=cat"} << QStringList();
        // The language row is the sixth, beyond the five rows searched, so no header is found. The
        // five single-cell rows are listed as lacking their second word, and the name row becomes
        // a pair.
        QTest::newRow("beyond the first five rows")
            << "a|b|c|d|e|Deutsch;Englisch|Haus;house" << -1 << "|"
            << QStringList{"Deutsch=Englisch", "Haus=house"}
            << QStringList{"Zeile 1: Spalte 2 ist leer, das zweite Wort fehlt.",
                           "Zeile 2: Spalte 2 ist leer, das zweite Wort fehlt.",
                           "Zeile 3: Spalte 2 ist leer, das zweite Wort fehlt.",
                           "Zeile 4: Spalte 2 ist leer, das zweite Wort fehlt.",
                           "Zeile 5: Spalte 2 ist leer, das zweite Wort fehlt."};
    }
    void languageRowBelowATitle() {
        QFETCH(QString, cells);
        QFETCH(int, languageRow);
        QFETCH(QString, languages);
        QFETCH(QStringList, pairs);
        QFETCH(QStringList, skipped);
        const ImportTable table = TableOf(cells);
        const TableChoice choice = PresetTableChoice(table, "", "");
        // -1 stands for "no language row", so languageRow only counts when the first row names
        // languages.
        QCOMPARE(choice.firstRowNamesLanguages ? choice.languageRow : -1, languageRow);
        QCOMPARE(choice.firstLanguage + "|" + choice.secondLanguage, languages);
        // The path only appears in error texts; no file is read.
        const TablePlan plan = PlanTableImport("/d/t.csv", table, choice);
        QCOMPARE(PairsOf(plan.list), pairs);
        QCOMPARE(SkippedOf(plan), skipped);
    }

    // A row chosen in the window: the rows above it, a pair among them, are
    // passed over and listed.
    void planFromAChosenLanguageRow() {
        const ImportTable table = TableOf("Haus;house|Deutsch;Englisch|Katze;cat");
        TableChoice choice;
        choice.firstRowNamesLanguages = true;
        // languageRow is 0-based: index 1 is the second row, and the pair above it is reported as
        // "Zeile 1".
        choice.languageRow = 1;
        choice.firstLanguage = "Deutsch";
        choice.secondLanguage = "Englisch";
        const TablePlan plan = PlanTableImport("/d/t.csv", table, choice);
        QCOMPARE(PairsOf(plan.list), QStringList{"Katze=cat"});
        QCOMPARE(SkippedOf(plan),
                 QStringList{
                     "Zeile 1: Sie steht über der Zeile mit den Sprachen und wurde übergangen."});
    }

    // Every row that holds anything is a pair or is counted with its reason,
    // by the line the file has it on.
    void planCountsEverySkippedRow() {
        ImportTable table = TableOf(
            "Deutsch;Englisch;Notiz|Haus;house;|;cat;|Hund;;Tier|;;"
            "|nur eins|;;Notiz|Maus;mouse|дом;house|Zeile;zwei\nZeilen");
        table.lineNumbers = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        const TableChoice choice = PresetTableChoice(table, "", "");
        const TablePlan plan = PlanTableImport("/d/t.csv", table, choice);
        QCOMPARE(ToQString(plan.list.firstLanguage), QStringLiteral("Deutsch"));
        QCOMPARE(ToQString(plan.list.secondLanguage), QStringLiteral("Englisch"));
        QCOMPARE(PairsOf(plan.list), (QStringList{"Haus=house", "Maus=mouse"}));
        // The Cyrillic word is refused for its script. The newline inside a cell is shown as a
        // space in the message, and the note column 3 is never a reason to skip.
        QCOMPARE(SkippedOf(plan), (QStringList{"Zeile 5: Spalte 1 ist leer, das erste Wort fehlt.",
                                               "Zeile 6: Spalte 2 ist leer, das zweite Wort fehlt.",
                                               "Zeile 8: Spalte 2 ist leer, das zweite Wort fehlt.",
                                               "Zeile 9: Die Spalten 1 und 2 sind leer.",
                                               "Zeile 11: Das Wort \"дом\" enthält Zeichen, die "
                                               "Paukomat nicht speichern kann (nur "
                                               "westeuropäische Schrift).",
                                               "Zeile 12: Das Wort \"zwei Zeilen\" enthält "
                                               "einen Zeilenumbruch."}));
    }

    // A choice the window made: other columns, the first row a pair.
    void planFollowsTheChoice() {
        // With no language row, the header "Deutsch;...;Englisch" is imported as a pair. Columns 2
        // and 0 put the English word first, and the middle column is ignored.
        const ImportTable table = TableOf("Deutsch;Wortart;Englisch|Haus;Nomen;house");
        TableChoice choice;
        choice.firstRowNamesLanguages = false;
        choice.firstColumn = 2;
        choice.secondColumn = 0;
        choice.firstLanguage = "Englisch";
        choice.secondLanguage = "Deutsch";
        const TablePlan plan = PlanTableImport("/d/t.csv", table, choice);
        QCOMPARE(PairsOf(plan.list), (QStringList{"Englisch=Deutsch", "house=Haus"}));
        QCOMPARE(ToQString(plan.list.firstLanguage), QStringLiteral("Englisch"));
    }

    void planRefuses_data() {
        QTest::addColumn<QString>("cells");
        QTest::addColumn<int>("secondColumn");
        QTest::addColumn<QString>("error");
        const QString notAList =
            "Die Datei /d/t.csv ist keine Vokabelliste, die Paukomat lesen kann: ";
        QTest::newRow("empty") << "" << 1 << notAList + "Sie ist leer.";
        // Rows whose cells are all empty count as an empty file, not as a one-column table.
        QTest::newRow("empty rows") << ";|;;" << 1 << notAList + "Sie ist leer.";
        QTest::newRow("one column") << "Haus|Maus" << 1
                                    << notAList +
                                           "Sie hat nur eine Spalte, eine Vokabelliste "
                                           "braucht zwei: eine für jede Sprache.";
        // With the default first column, a second column of 0 names the same column twice.
        QTest::newRow("same column twice")
            << "a;b|c;d" << 0
            << "Die Datei /d/t.csv wird nicht geladen. Die Wörter müssen in zwei verschiedenen "
               "der 2 Spalten stehen.";
        // Column 2 lies outside a table of columns 0 and 1, and the message names the count of 2
        // columns.
        QTest::newRow("a column beyond the table")
            << "a;b|c;d" << 2
            << "Die Datei /d/t.csv wird nicht geladen. Die Wörter müssen in zwei verschiedenen "
               "der 2 Spalten stehen.";
    }
    void planRefuses() {
        QFETCH(QString, cells);
        QFETCH(int, secondColumn);
        QFETCH(QString, error);
        // An empty string gives an ImportTable with no rows at all rather than TableOf's single
        // empty cell.
        const ImportTable table = cells.isEmpty() ? ImportTable() : TableOf(cells);
        TableChoice choice;
        choice.secondColumn = secondColumn;
        const QString got = ErrorOf([&] { PlanTableImport("/d/t.csv", table, choice); });
        // Only the start of the message is compared, so text after it may vary; qPrintable shows
        // the whole message when the check fails.
        QVERIFY2(got.startsWith(error), qPrintable(got));
    }
};

PAUKOMAT_TEST_MAIN(TableImportTest)
#include "table_import_test.moc"
