// Rows through the clipboard: what a spreadsheet puts there is read into
// pairs, and copied rows read back as they were.

#include <QTest>

#include "edit/pasted_rows.h"
#include "error_of.h"
#include "platform/text.h"
#include "test_main.h"

namespace {

// Flattens each pasted pair into "first|second|count" so that a whole parse result can be checked
// with one QCOMPARE against the expected strings in the data rows. An empty side shows as nothing
// between the bars, as in "Haus||3".
QStringList Pairs(const PastedRows& rows) {
    QStringList pairs;
    for (const EditedPair& pair : rows.pairs) {
        pairs << ToQString(pair.first) + '|' + ToQString(pair.second) + '|' + ToQString(pair.count);
    }
    return pairs;
}

}  // namespace

// Data-driven test: Qt Test runs each slot once for every row that its matching _data slot adds,
// and QFETCH reads that row's columns by name.
class PastedRowsTest : public QObject {
    Q_OBJECT
  private slots:
    // Texts as LibreOffice Calc and other spreadsheets put them on the
    // clipboard (tabs, LF or CR LF, quotes where a cell needs them) or as
    // semicolon rows of a German CSV file.
    void parse_data() {
        // Each row gives the clipboard text, the pairs expected as Pairs() writes them, and
        // whether the parser should report a skipped header row.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<bool>("header");
        // With no count column, every expected pair carries the count 3.
        QTest::newRow("tabs without header")
            << "Haus\thouse\nMaus\tmouse\n"
            << QStringList{"Haus|house|3", "Maus|mouse|3"} << false;
        QTest::newRow("header of the two languages skipped")
            << "Deutsch\tEnglisch\r\nHaus\thouse\r\n"
            << QStringList{"Haus|house|3"} << true;
        QTest::newRow("header in other letter case")
            << "DEUTSCH\tenglisch\nHaus\thouse" << QStringList{"Haus|house|3"} << true;
        // A header naming the two languages in reverse order swaps the columns, so the German word
        // still comes first.
        QTest::newRow("header the other way round turns the columns")
            << "Englisch\tDeutsch\nhouse\tHaus\n"
            << QStringList{"Haus|house|3"} << true;
        QTest::newRow("a first row of other words is a pair")
            << "Hund\tdog\nHaus\thouse" << QStringList{"Hund|dog|3", "Haus|house|3"} << false;
        QTest::newRow("semicolons, quoted cells")
            << "Deutsch;Englisch\n\"Tür; Tor\";door\n\"Er sagt \"\"Hallo\"\"\";he says hello\n"
            << QStringList{"Tür; Tor|door|3", "Er sagt \"Hallo\"|he says hello|3"} << true;
        QTest::newRow("a line break in a quoted cell becomes a blank")
            << "\"zwei\nZeilen\"\ttwo lines" << QStringList{"zwei Zeilen|two lines|3"} << false;
        // In the expected pairs, counts above 999 ("1000") or not a number ("x") become 3, while 0
        // stays 0.
        QTest::newRow("a count column named by the header, 0 to 999")
            << "Deutsch\tEnglisch\tWiederholungen\na\tb\t7\nc\td\t1000\ne\tf\tx\ng\th\t0"
            << QStringList{"a|b|7", "c|d|3", "e|f|3", "g|h|0"} << true;
        // A first row that does not name the languages is still read as a header when a column is
        // headed "Anzahl", and that column gives the counts even though it comes after a note
        // column.
        QTest::newRow("a count column after a note, header of other words")
            << "Wort;Bedeutung;Notiz;Anzahl\nHaus;house;Nomen;2\n"
            << QStringList{"Haus|house|2"} << true;
        // Without a header that names a count column, a third column is dropped, even when it
        // holds plain numbers.
        QTest::newRow("numbers in a third column without a header are no counts")
            << "Haus\thouse\t0\nBaum\ttree\t12\n"
            << QStringList{"Haus|house|3", "Baum|tree|3"} << false;
        QTest::newRow("numbers under a header of the languages only")
            << "Deutsch\tEnglisch\nHaus\thouse\t0\n"
            << QStringList{"Haus|house|3"} << true;
        // A line that is empty, or holds only a tab, yields no pair. A row with one cell gets an
        // empty second side.
        QTest::newRow("one column, empty rows passed over")
            << "Haus\n\n\t\nMaus\n"
            << QStringList{"Haus||3", "Maus||3"} << false;
        QTest::newRow("an empty cell stays empty") << "\tleer" << QStringList{"|leer|3"} << false;
        QTest::newRow("nothing") << "" << QStringList{} << false;
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(QStringList, pairs);
        QFETCH(bool, header);
        // The two language names passed here are what a first row is compared against when
        // deciding whether it is a header.
        const PastedRows rows = ParsePastedRows(text, "Deutsch", "Englisch");
        QCOMPARE(Pairs(rows), pairs);
        QCOMPARE(rows.headerSkipped, header);
    }

    // A character the list cannot hold refuses the whole paste, saying which.
    void refusals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // A single bad character anywhere in the text refuses every row, including the valid "Haus
        // house" line before it.
        QTest::newRow("Greek") << "Haus\thouse\nΩ\tomega"
                               << "Nichts wurde eingefügt. Das Zeichen „Ω“ kann Paukomat nicht "
                                  "speichern (nur westeuropäische Schrift).";
        // Two UTF-16 code units forming one character; the expected message shows it as "?".
        QTest::newRow("emoji") << QString("Hund\tdog ") + QChar(0xD83D) + QChar(0xDE00)
                               << "Nichts wurde eingefügt. Das Zeichen „?“ kann Paukomat nicht "
                                  "speichern (nur westeuropäische Schrift).";
        // A control character is named by its number instead of being shown.
        QTest::newRow("control character")
            << QString("Ha") + QChar(0x07) + "us\thouse"
            << "Nichts wurde eingefügt. Ein Steuerzeichen (Nummer 7) kann in keinem Wort stehen.";
    }
    void refusals() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QCOMPARE(ErrorOf([&] { ParsePastedRows(text, "Deutsch", "Englisch"); }), error);
    }

    // Copied rows, the header included, paste back as the same pairs.
    void copyPastesBack() {
        // The cells hold quotes and a tab, so the copy step must escape them for the round trip to
        // work.
        const EditedList list("Deutsch", "Englisch",
                              {"Haus", "Er sagt \"Hallo\"", "Tab\there", "Maus"},
                              {"house", "he says \"hello\"", "x", "mouse"}, CountList());
        const QString text = CopiedRowsText(list, {0, 1, 2});
        QVERIFY(text.startsWith("Deutsch\tEnglisch\nHaus\thouse\n"));
        const PastedRows rows = ParsePastedRows(text, "Deutsch", "Englisch");
        QVERIFY(rows.headerSkipped);
        // The tab inside a cell comes back as a blank, and the quotes come back unchanged.
        QCOMPARE(Pairs(rows), (QStringList{"Haus|house|3", "Er sagt \"Hallo\"|he says \"hello\"|3",
                                           "Tab here|x|3"}));
    }
    // Pairs copied or cut and pasted back take back the row they came
    // from (and their count) only while no row of the list holds it.
    void takeBackOrigins_data() {
        // Space-separated steps, each a letter ("x" for cut, "c" for copy) followed by a row index
        // into the list as built below.
        QTest::addColumn<QString>("steps");  // rows cut ("x1") or copied ("c0")
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("origins");  // of the pasted pairs, "-" for none
        QTest::newRow("cut and pasted back") << "x1"
                                             << "Baum\ttree\n"
                                             << QStringList{"1"};
        QTest::newRow("copied, the pair still there") << "c0"
                                                      << "Haus\thouse\n"
                                                      << QStringList{"-"};
        QTest::newRow("cut, pasted twice") << "x1"
                                           << "Baum\ttree\nBaum\ttree\n"
                                           << QStringList{"1", "-"};
        QTest::newRow("cut, another word pasted") << "x1"
                                                  << "Baum\ttrees\n"
                                                  << QStringList{"-"};
        QTest::newRow("two cut, pasted the other way round") << "x0 x1"
                                                             << "Baum\ttree\nHaus\thouse\n"
                                                             << QStringList{"1", "0"};
        QTest::newRow("copied, then deleted, then pasted") << "c2 x2"
                                                           << "Hund\tdog\n"
                                                           << QStringList{"2"};
        QTest::newRow("an added pair cut") << "x3"
                                           << "Maus\tmouse\n"
                                           << QStringList{"-"};
    }
    void takeBackOrigins() {
        QFETCH(QString, steps);
        QFETCH(QString, text);
        QFETCH(QStringList, origins);
        // Row 1 gets the count 7 so that taking back its origin can be checked to restore the
        // count. Row 3 is inserted afterwards, so it has no origin in the file, and cutting it
        // gives "-".
        EditedList list("Deutsch", "Englisch", {"Haus", "Baum", "Hund"}, {"house", "tree", "dog"},
                        CountList());
        QVERIFY(list.SetCell(1, EditColumn::Count, "7"));
        QVERIFY(list.InsertRows(3, {{"Maus", "mouse"}}));
        std::vector<EditedPair> copied;
        std::vector<std::size_t> cut;
        // Each step replaces the copied pair, as a clipboard would, while cut rows add up. In "c2
        // x2" the copy of row 2 is replaced by the cut of row 2.
        for (const QString& step : steps.split(' ')) {
            const std::size_t row = step.mid(1).toULong();
            copied = {list.Pair(row)};
            if (step[0] == 'x') {
                cut.push_back(row);
            }
        }
        // Several rows cut at once: copied together.
        if (cut.size() > 1) {
            copied.clear();
            for (const std::size_t row : cut) {
                copied.push_back(list.Pair(row));
            }
        }
        // Rows are removed only after their pairs have been read. Removing first would shift the
        // indices that Pair() reads by.
        QVERIFY(cut.empty() || list.RemoveRows(cut));
        PastedRows pasted = ParsePastedRows(text, "Deutsch", "Englisch");
        // A pasted pair takes its origin back only when it matches a copied pair and no row left
        // in the list holds that origin. Pasting Baum twice after one cut therefore gives "1" and
        // then "-".
        TakeBackOrigins(pasted.pairs, copied, list);
        QStringList taken;
        for (const EditedPair& pair : pasted.pairs) {
            taken << (pair.origin == EditedPair::kAdded ? QString("-")
                                                        : QString::number(pair.origin));
            // Origin 1 is Baum, whose count 7 must come back with it instead of the default 3.
            if (pair.origin == 1) {
                QCOMPARE(pair.count, Text("7"));
            }
        }
        QCOMPARE(taken, origins);
    }
};

PAUKOMAT_TEST_MAIN(PastedRowsTest)
#include "pasted_rows_test.moc"
