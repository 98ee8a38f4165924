// "Tabelle importieren" chooses what the presets cannot know: which of the
// first rows names the languages (a title above it passed over), and which
// two languages of a KVTML file of more.

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "formats/import_preview.h"
#include "formats/import_reading.h"
#include "formats/import_window.h"
#include "import_shown.h"
#include "test_main.h"

// Two data-driven tests feed the window's choices back into an ImportPreview and read the outcome
// off both: the language row of a CSV table, then two of three languages of a KVTML file.
class ImportChoicesTest : public QObject {
    Q_OBJECT

  private slots:
    // The row of language names chosen in the window: any of the first rows
    // or none. Rows above it are passed over and counted, the names follow
    // the row, and the window's list of rows offers no more than the first
    // five.
    void LanguageRowChosen_data() {
        QTest::addColumn<int>("chosen");  // the list's entry: 0 none, 1 the first row
        QTest::addColumn<QString>("uses");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QStringList>("skipped");
        // The reason given after "Zeile N: " for each row above the chosen language row; those
        // rows are passed over rather than read as pairs.
        const QString over = "Sie steht über der Zeile mit den Sprachen und wurde übergangen.";
        // Entry 2 is the second row, "Deutsch/Englisch", as preset: the one-cell title above it is
        // passed over, Haus and Katze become pairs, and the one-cell rows a, b and c miss their
        // second word, so 1 + 3 = 4 rows are skipped.
        QTest::newRow("as preset: the row below the title")
            << 2 << "-LPP---"
            << "Deutsch/Englisch"
            << "2 Paare werden geladen, 4 Zeilen übersprungen."
            << QStringList{"Zeile 2: " + over, "Zeile 6: Spalte 2 ist leer, das zweite Wort fehlt.",
                           "Zeile 7: Spalte 2 ist leer, das zweite Wort fehlt.",
                           "Zeile 8: Spalte 2 ist leer, das zweite Wort fehlt."};
        // With no language row, the title is skipped for its empty second column,
        // "Deutsch/Englisch" becomes a third pair, and the names stay the Latein and Griechisch
        // given to the preview.
        QTest::newRow("none: the names as loaded")
            << 0 << "-PPP---"
            << "Latein/Griechisch"
            << "3 Paare werden geladen, 4 Zeilen übersprungen."
            << QStringList{"Zeile 2: Spalte 2 ist leer, das zweite Wort fehlt.",
                           "Zeile 6: Spalte 2 ist leer, das zweite Wort fehlt.",
                           "Zeile 7: Spalte 2 ist leer, das zweite Wort fehlt.",
                           "Zeile 8: Spalte 2 ist leer, das zweite Wort fehlt."};
        // Choosing "Katze/cat" as the names passes over the three rows above it and leaves only
        // the one-cell rows, so nothing loads and 3 + 3 = 6 rows are skipped; the language row
        // itself appears in neither count.
        QTest::newRow("the fourth row")
            << 4 << "---L---"
            << "Katze/cat"
            << "Kein Paar wird geladen, 6 Zeilen übersprungen."
            << QStringList{"Zeile 2: " + over,
                           "Zeile 3: " + over,
                           "Zeile 4: " + over,
                           "Zeile 6: Spalte 2 ist leer, das zweite Wort fehlt.",
                           "Zeile 7: Spalte 2 ist leer, das zweite Wort fehlt.",
                           "Zeile 8: Spalte 2 ist leer, das zweite Wort fehlt."};
    }
    void LanguageRowChosen() {
        QFETCH(int, chosen);
        QFETCH(QString, uses);
        QFETCH(QString, names);
        QFETCH(QString, summary);
        QFETCH(QStringList, skipped);
        ImportTable table;
        // Seven rows: a one-cell title, a row of names, two pairs and three one-cell rows whose
        // second word is missing.
        table.rows = {{"Wortschatz"},
                      {"Deutsch", "Englisch"},
                      {"Haus", "house"},
                      {"Katze", "cat"},
                      {"a"},
                      {"b"},
                      {"c"}};
        // Skip texts and the window's list name rows by these line numbers, not by index: row 0 is
        // reported as "Zeile 2".
        table.lineNumbers = {2, 3, 4, 5, 6, 7, 8};
        // The preset is built without known names, while the preview gets Latein and Griechisch;
        // the "none" case shows these are the names used when no row names the languages.
        ImportPreview preview(QStringLiteral("t.csv"), table, PresetTableChoice(table, "", ""),
                              QStringLiteral("Latein"), QStringLiteral("Griechisch"));
        ImportWindow window(preview, QStringLiteral("t.csv"));
        auto* languageRow = Child<QComboBox>(window, "languageRow");
        auto* summaryLabel = Child<QLabel>(window, "summary");
        QVERIFY(languageRow && summaryLabel);
        // "Keine" plus the first five of seven rows; entry 5 is row index 4, labelled by its line
        // number 6.
        QCOMPARE(languageRow->count(), 6);
        QCOMPARE(languageRow->itemText(0), QStringLiteral("Keine"));
        QCOMPARE(languageRow->itemText(5), QStringLiteral("Zeile 6"));
        // The preset skips the one-cell title and picks the second row, list entry 2.
        QCOMPARE(languageRow->currentIndex(), 2);
        QCOMPARE(languageRow->accessibleName(), QStringLiteral("Sprachnamen stehen in"));
        // Changing the combo box must update the preview at once; everything compared below is
        // read after this single call.
        languageRow->setCurrentIndex(chosen);
        // The list entry minus one is the preview's row index: entry 0 gives -1 for none, entry 4
        // gives row index 3.
        QCOMPARE(preview.LanguageRow(), chosen - 1);
        QCOMPARE(Uses(preview), uses);
        QCOMPARE(preview.FirstLanguage() + QLatin1Char('/') + preview.SecondLanguage(), names);
        QCOMPARE(summaryLabel->text(), summary);
        QCOMPARE(preview.SkippedTexts(), skipped);
        // The choice records only whether some row names the languages, and this holds for the
        // fourth row just as for the first.
        QCOMPARE(preview.Choice().firstRowNamesLanguages, chosen > 0);
    }

    // Parley's file of three languages: the window offers its languages by
    // name, no row to choose for them, and which two are taken decides the
    // pairs; an entry without a word in one of them is listed by number.
    void KvtmlLanguagesChosen_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QStringList>("skipped");
        // Entries numbered from 1: entry 1 has all three words, entry 2 lacks English and entry 3
        // lacks French, so the pair German/English loses entry 2 alone.
        QTest::newRow("as preset")
            << 0 << 1 << "Deutsch/Englisch"
            << "2 Paare werden geladen, 1 Eintrag übersprungen."
            << QStringList{"Eintrag 2: Das Wort der Sprache \"Englisch\" fehlt."};
        // German/French keeps entries 1 and 2 and skips entry 3.
        QTest::newRow("German and French")
            << 0 << 2 << "Deutsch/Französisch"
            << "2 Paare werden geladen, 1 Eintrag übersprungen."
            << QStringList{"Eintrag 3: Das Wort der Sprache \"Französisch\" fehlt."};
        // French/English loses both entry 2 (no English) and entry 3 (no French), so one pair
        // remains; the reasons name the missing language by its name.
        QTest::newRow("French and English")
            << 2 << 1 << "Französisch/Englisch"
            << "1 Paar wird geladen, 2 Einträge übersprungen."
            << QStringList{"Eintrag 2: Das Wort der Sprache \"Englisch\" fehlt.",
                           "Eintrag 3: Das Wort der Sprache \"Französisch\" fehlt."};
    }
    void KvtmlLanguagesChosen() {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, names);
        QFETCH(QString, summary);
        QFETCH(QStringList, skipped);
        const std::string bytes =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">"
            "<identifiers><identifier id=\"0\"><locale>de</locale></identifier>"
            "<identifier id=\"1\"><name>Englisch</name></identifier>"
            "<identifier id=\"2\"><name>Franz\xC3\xB6sisch</name></identifier></identifiers>"
            "<entries><entry id=\"0\"><translation id=\"0\"><text>Haus</text></translation>"
            "<translation id=\"1\"><text>house</text></translation>"
            "<translation id=\"2\"><text>maison</text></translation></entry>"
            "<entry id=\"1\"><translation id=\"0\"><text>Baum</text></translation>"
            "<translation id=\"2\"><text>arbre</text></translation></entry>"
            "<entry id=\"2\"><translation id=\"0\"><text>Maus</text></translation>"
            "<translation id=\"1\"><text>mouse</text></translation></entry></entries></kvtml>";
        // The file name picks the list format; the reader returns no table for bytes it cannot
        // read, which the next check rules out.
        const std::optional<ImportTable> table =
            ReadImportTable(QStringLiteral("p.kvtml"), bytes, *ListFormatOfName("p.kvtml"));
        QVERIFY(table.has_value());
        // A file with three languages asks for two to be chosen rather than taking them as preset.
        QVERIFY(table->chooseLanguages);
        // No known names are passed: the names must come from the file's identifiers.
        ImportPreview preview(QStringLiteral("p.kvtml"), *table, PresetTableChoice(*table, "", ""),
                              QString(), QString());
        QCOMPARE(preview.SourceText(),
                 QStringLiteral("KVTML-Datei mit 3 Sprachen, bitte zwei wählen"));
        ImportWindow window(preview, QStringLiteral("p.kvtml"));
        auto* firstColumn = Child<QComboBox>(window, "firstColumn");
        auto* secondColumn = Child<QComboBox>(window, "secondColumn");
        auto* languageRow = Child<QComboBox>(window, "languageRow");
        QVERIFY(firstColumn && secondColumn && languageRow);
        // Names come from identifiers here, so the window hides the row choice.
        QVERIFY(languageRow->isHidden());
        // Identifier 0 has only the locale "de", which the list shows as is, while the case "as
        // preset" expects the preview's name to be "Deutsch".
        QCOMPARE(firstColumn->itemText(0), QStringLiteral("de"));
        QCOMPARE(secondColumn->itemText(2), QStringLiteral("Französisch"));
        firstColumn->setCurrentIndex(first);
        secondColumn->setCurrentIndex(second);
        QCOMPARE(preview.FirstLanguage() + QLatin1Char('/') + preview.SecondLanguage(), names);
        QCOMPARE(preview.SummaryText(), summary);
        QCOMPARE(preview.SkippedTexts(), skipped);
        // KVTML rows are labelled as entries, not as lines.
        QCOMPARE(preview.RowLabel(1), QStringLiteral("Eintrag 1"));
        // Each of the three pairs of languages leaves at least one pair and both names, so loading
        // is possible in every case.
        QVERIFY(preview.CanLoad());
    }
};

PAUKOMAT_TEST_MAIN(ImportChoicesTest)
#include "import_choices_test.moc"
