// "Tabelle importieren": what it presets and counts for sheets LibreOffice
// wrote, how the counts follow the learner's choices, and the window itself
// under the keyboard: Enter loads what it shows, Escape nothing, and nothing
// loads while a language has no name.

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "formats/import_preview.h"
#include "formats/import_reading.h"
#include "formats/import_window.h"
#include "formats/spreadsheet_file.h"
#include "import_shown.h"
#include "platform/file_read.h"
#include "platform/qt_dialogs.h"
#include "test_main.h"

namespace {

// The fixtures directory comes from a build definition; the trailing slash lets a file name be
// appended directly.
const QString kFixtures = QStringLiteral(PAUKOMAT_FIXTURES "/");

// Reads a fixture sheet; a name ending in ".ods" is read as ODS, any other as XLSX.
ImportTable Sheet(const QString& name) {
    const QString path = kFixtures + name;
    return ReadSpreadsheetTable(
        path, ReadFileBytes(path),
        name.endsWith(QLatin1String(".ods")) ? SpreadsheetKind::Ods : SpreadsheetKind::Xlsx);
}

// The preview of a sheet as the load button opens it, nothing loaded yet.
struct Shown {
    // The table member is declared before the preview, so it is read before the preview is built
    // from it; the same known names go to the preset and to the preview.
    explicit Shown(const QString& name, const QString& knownFirst = QString(),
                   const QString& knownSecond = QString())
        : table(Sheet(name)),
          preview(kFixtures + name, table, PresetTableChoice(table, knownFirst, knownSecond),
                  knownFirst, knownSecond) {}
    ImportTable table;
    ImportPreview preview;
};

}  // namespace

// Tests of the import preview and its window for sheets, text tables and Anki exports, ending with
// the dialog as the program opens it.
class ImportWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Anki's markup is taken out and the window says so; unticked, the
    // words come as written. A table without it offers nothing to untick.
    void AnkiMarkupRemovedOrKept_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("removed");  // the first cells, markup removed
        QTest::addColumn<QString>("kept");     // and kept
        // Markup found: the bold tags are dropped from "der <b>Hund</b>" and "&nbsp;" is dropped
        // from "the dog", giving "der Hund|the dog".
        QTest::newRow("HTML without header lines")
            << QByteArray("der <b>Hund</b>\tthe dog&nbsp;\nKatze\tcat\n") << true
            << "der Hund|the dog"
            << "der <b>Hund</b>|the dog&nbsp;";
        // The lines starting with "#" do not become row 0; the cloze marks reduce to "Hund", and
        // the italics and the sound tag vanish from the second cell.
        QTest::newRow("Anki's header, sound and cloze")
            << QByteArray("#separator:tab\n#html:true\n{{c1::Hund}}\t<i>dog</i> [sound:a.mp3]\n")
            << true << "Hund|dog"
            << "{{c1::Hund}}|<i>dog</i> [sound:a.mp3]";
        // A plain semicolon table: nothing found, so the two strings agree and the box stays
        // hidden.
        QTest::newRow("no markup") << QByteArray("Hund;dog\nKatze;cat\n") << false << "Hund|dog"
                                   << "Hund|dog";
    }
    void AnkiMarkupRemovedOrKept() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, offered);
        QFETCH(QString, removed);
        QFETCH(QString, kept);
        const std::string text = bytes.toStdString();
        const std::optional<ImportTable> table =
            ReadImportTable(QStringLiteral("t.txt"), text, *ListFormatOfName("t.txt"));
        QVERIFY(table.has_value());
        ImportPreview preview(QStringLiteral("t.txt"), *table, PresetTableChoice(*table, "", ""),
                              QStringLiteral("Deutsch"), QStringLiteral("Englisch"));
        QCOMPARE(preview.FoundMarkup(), offered);
        QCOMPARE(preview.SourceText().contains("Anki-Formatierung"), offered);
        // Cells of row 0 are read with markup removed by default whenever it was found.
        QCOMPARE(preview.Cell(0, 0) + "|" + preview.Cell(0, 1), removed);
        ImportWindow window(preview, QStringLiteral("t.txt"));
        auto* box = Child<QCheckBox>(window, "removeMarkup");
        QVERIFY(box != nullptr);
        // The check box exists for every table and is only hidden when no markup was found.
        QCOMPARE(!box->isHidden(), offered);
        if (offered) {
            QVERIFY(box->isChecked());
            // Unticking goes through the window to the preview, which then shows the cells as
            // written and records keepMarkup in its choice.
            box->setChecked(false);
            QVERIFY(preview.KeepsMarkup());
            QCOMPARE(preview.Cell(0, 0) + "|" + preview.Cell(0, 1), kept);
            QVERIFY(preview.Choice().keepMarkup);
        }
    }

    // A table as text parted anew by the separator the learner picks: what
    // the window says was found, and what then loads.
    void SeparatorChosenAnew_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("separator");  // empty: as found
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("summary");
        // The window's list appears to run tab, semicolon, comma, vertical bar: the cases expect
        // indexes 1, 2 and 3, and index 0 sets a tab.
        QTest::addColumn<int>("index");  // of the separator in the window's list
        QTest::addColumn<QString>("uses");
        // Three rows whose second cell "house, home" holds a comma, so choosing a comma changes
        // the columns of that row only.
        const QByteArray list("Deutsch;Englisch\nHaus;house, home\nBaum;tree\n");
        // As found: semicolons give two columns, and the first row is taken as the language names,
        // so "LPP" loads two pairs.
        QTest::newRow("as found") << list << ""
                                  << "Trennzeichen: Semikolon, Zeichensatz: UTF-8"
                                  << "2 Paare werden geladen, keine Zeile übersprungen." << 1
                                  << "LPP";
        // Split by commas, only "Haus;house" and " home" make two cells; the other rows have one
        // and are skipped, and with no language row both names are asked for.
        QTest::newRow("comma")
            << list << ","
            << "Trennzeichen: Komma, Zeichensatz: UTF-8"
            << "1 Paar wird geladen, 2 Zeilen übersprungen. Bitte beide Sprachen benennen." << 2
            << "-P-";
        // A vertical bar splits nothing, so every row has a single column and the file is refused
        // as a list.
        QTest::newRow("a character giving one column")
            << list << "|"
            << "Trennzeichen: Senkrechter Strich, Zeichensatz: UTF-8"
            << "Die Datei t.csv ist keine Vokabelliste, die Paukomat lesen kann: Sie hat nur "
               "eine Spalte"
            << 3 << "---";
        // Found on its own: commas part the cells and semicolons end the rows, giving two pairs
        // and no header row.
        QTest::newRow("rows ended by semicolons, found")
            << QByteArray("Hund,dog;Katze,cat;") << ""
            << "Trennzeichen: Komma, Zeilen getrennt durch Semikolon, Zeichensatz: UTF-8"
            << "2 Paare werden geladen, keine Zeile übersprungen. Bitte beide Sprachen "
               "benennen."
            << 2 << "PP";
        // "Bank,bench,seat" has three cells where the others have two; it is skipped, and the two
        // rows around it load.
        QTest::newRow("a row longer than the rest")
            << QByteArray("Haus,house\nBank,bench,seat\nBaum,tree\n") << ""
            << "Trennzeichen: Komma, Zeichensatz: UTF-8"
            << "2 Paare werden geladen, 1 Zeile übersprungen." << 2 << "P-P";
    }
    void SeparatorChosenAnew() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, separator);
        QFETCH(QString, source);
        QFETCH(QString, summary);
        QFETCH(int, index);
        QFETCH(QString, uses);
        const std::string text = bytes.toStdString();
        const std::optional<ImportTable> table =
            ReadImportTable(QStringLiteral("t.csv"), text, *ListFormatOfName("t.csv"));
        QVERIFY(table.has_value());
        ImportPreview preview(QStringLiteral("t.csv"), *table, PresetTableChoice(*table, "", ""),
                              QString(), QString());
        QVERIFY(preview.CanChooseSeparator());
        // An empty separator means keeping the one the preview found; otherwise the first
        // character of the string is set.
        if (!separator.isEmpty()) {
            preview.SetSeparator(separator.front());
            QCOMPARE(preview.Separator(), separator.front());
        }
        QCOMPARE(preview.SourceText(), source);
        // The summary may go on past the expected start; on failure the full text is printed.
        QVERIFY2(preview.SummaryText().startsWith(summary), qPrintable(preview.SummaryText()));
        QCOMPARE(Uses(preview), uses);
        // The window offers the choice for text only, and follows it.
        ImportWindow window(preview, QStringLiteral("t.csv"));
        auto* box = Child<QComboBox>(window, "separator");
        QVERIFY(box != nullptr);
        QVERIFY(!box->isHidden());
        QCOMPARE(box->currentIndex(), index);
        // Tabs part nothing here: one column, nothing to load.
        box->setCurrentIndex(0);
        QCOMPARE(preview.Separator(), QChar(u'\t'));
        QVERIFY(Child<QLabel>(window, "summary")->text().contains("nur eine Spalte"));
        // A table with one column offers nothing to load, so the load button is disabled.
        QVERIFY(!Child<QPushButton>(window, "load")->isEnabled());
    }

    // The presets of each sheet and what they load: a header row of
    // language names is taken as such, a third column between them passed
    // over, a first empty column too; without a header row and nothing
    // loaded both names are asked for, with words loaded their languages
    // stand. Both programs' files give the same.
    void PresetsAndCounts_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("known");
        QTest::addColumn<bool>("headerRow");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("uses");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<bool>("canLoad");
        const QStringList headerSkips{"Zeile 6: Spalte 2 ist leer, das zweite Wort fehlt.",
                                      "Zeile 9: Spalte 1 ist leer, das erste Wort fehlt."};
        // Each case is added once per format, named for example "header row ods", so ODS and XLSX
        // must agree row for row.
        for (const char* ending : {"ods", "xlsx"}) {
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s %s", name, ending);
            };
            const QString end = QLatin1String(".") + QLatin1String(ending);
            row("header row") << "tabelle_mit_kopf" + end << "" << true << "1 2"
                              << "Deutsch/Englisch"
                              << "LPP-P-PP-P"
                              << "6 Paare werden geladen, 2 Zeilen übersprungen." << headerSkips
                              << true;
            // No header row and no names known: "/" is two empty names, and loading stays off
            // until both are given.
            row("no header row, nothing loaded")
                << "tabelle_ohne_kopf" + end << "" << false << "1 2"
                << "/"
                << "PPP"
                << "3 Paare werden geladen, keine Zeile übersprungen. Bitte beide Sprachen "
                   "benennen."
                << QStringList() << false;
            // The known names "Deutsch/Englisch" are split at the slash and passed to the preset
            // and the preview, which makes the same sheet loadable.
            row("no header row, languages loaded")
                << "tabelle_ohne_kopf" + end << "Deutsch/Englisch" << false << "1 2"
                << "Deutsch/Englisch"
                << "PPP"
                << "3 Paare werden geladen, keine Zeile übersprungen." << QStringList() << true;
            // Columns 1 and 3 are preset, passing over the middle column between the two
            // languages.
            row("three columns") << "tabelle_drei_spalten" + end << "" << true << "1 3"
                                 << "Deutsch/Englisch"
                                 << "LPPP"
                                 << "3 Paare werden geladen, keine Zeile übersprungen."
                                 << QStringList() << true;
            // The empty first column is passed over: columns 2 and 3 are preset.
            row("first column empty")
                << "tabelle_luecken" + end << "Deutsch/Englisch" << false << "2 3"
                << "Deutsch/Englisch"
                << "-P-P"
                << "2 Paare werden geladen, keine Zeile übersprungen." << QStringList() << true;
        }
    }
    void PresetsAndCounts() {
        QFETCH(QString, file);
        QFETCH(QString, known);
        QFETCH(bool, headerRow);
        QFETCH(QString, columns);
        QFETCH(QString, names);
        QFETCH(QString, uses);
        QFETCH(QString, summary);
        QFETCH(QStringList, skipped);
        QFETCH(bool, canLoad);
        // An empty string splits into one empty part, and value(1) of a missing element is an
        // empty QString, so "" gives two empty known names.
        const QStringList knownNames = known.split(QLatin1Char('/'));
        const Shown shown(file, knownNames.value(0), knownNames.value(1));
        const ImportPreview& p = shown.preview;
        // The expected sheet name is the file name up to the first dot, without the eight
        // characters of "tabelle_": "tabelle_mit_kopf.ods" gives "mit_kopf".
        QCOMPARE(p.SourceText(), QStringLiteral("Erstes Tabellenblatt: \"%1\"")
                                     .arg(file.section(QLatin1Char('.'), 0, 0).mid(8)));
        QCOMPARE(p.HeaderRow(), headerRow);
        // Column indexes are zero-based and printed from 1, so columns 0 and 2 read "1 3".
        QCOMPARE(QStringLiteral("%1 %2").arg(p.FirstColumn() + 1).arg(p.SecondColumn() + 1),
                 columns);
        QCOMPARE(p.FirstLanguage() + QLatin1Char('/') + p.SecondLanguage(), names);
        QCOMPARE(Uses(p), uses);
        QCOMPARE(p.SummaryText(), summary);
        QCOMPARE(p.SkippedTexts(), skipped);
        QCOMPARE(p.CanLoad(), canLoad);
    }

    // The counts follow every choice: without the header row its cells are
    // a pair and the names are the known ones again; ticked again, the names
    // are the row's cells of the chosen columns; the same column twice or a
    // name missing cannot be loaded; typing names makes it loadable.
    void CountsFollowTheChoices() {
        Shown shown(QStringLiteral("tabelle_drei_spalten.ods"));
        ImportPreview& p = shown.preview;
        // Without the header row its cells become a fourth pair, and no names are known since the
        // sheet was opened without any.
        p.SetLanguageRow(-1);
        QCOMPARE(p.SummaryText(), QStringLiteral("4 Paare werden geladen, keine Zeile "
                                                 "übersprungen. Bitte beide Sprachen benennen."));
        QCOMPARE(Uses(p), QStringLiteral("PPPP"));
        QVERIFY(!p.CanLoad());
        // Typed names make the table loadable and go into the choice.
        p.SetLanguages(QStringLiteral("Deutsch"), QStringLiteral("Englisch"));
        QVERIFY(p.CanLoad());
        QCOMPARE(p.Choice().firstLanguage, QStringLiteral("Deutsch"));

        // Taking the header row again replaces the typed names with the row's cells of the chosen
        // columns: columns 0 and 1 give Deutsch and Wortart.
        p.SetLanguageRow(0);
        p.SetColumns(0, 1);
        QCOMPARE(p.FirstLanguage() + QLatin1Char('/') + p.SecondLanguage(),
                 QStringLiteral("Deutsch/Wortart"));
        QCOMPARE(p.SummaryText(),
                 QStringLiteral("3 Paare werden geladen, keine Zeile übersprungen."));

        // The same column twice cannot be loaded; the summary asks for two different columns, and
        // no row is listed as skipped.
        p.SetColumns(2, 2);
        QVERIFY(!p.CanLoad());
        QVERIFY2(p.SummaryText().contains(QStringLiteral("zwei verschiedenen der 3 Spalten")),
                 qPrintable(p.SummaryText()));
        QVERIFY(p.SkippedTexts().isEmpty());

        p.SetColumns(2, 0);
        // A second name of a single space counts as missing, yet the choice still records the
        // columns 2 and 0.
        p.SetLanguages(QStringLiteral("Englisch"), QStringLiteral(" "));
        QVERIFY(!p.CanLoad());
        QCOMPARE(p.Choice().firstColumn, 2);
        QCOMPARE(p.Choice().secondColumn, 0);
    }

    // The window shows the presets and the first rows as plain text, and the
    // keyboard drives it: a column chosen with the arrow keys changes the
    // counts at once, a name typed empty disables loading and Enter with it.
    void WindowUnderTheKeyboard() {
        Shown shown(QStringLiteral("tabelle_drei_spalten.xlsx"));
        // The window gets the full path of the file, while the preview was built from the same
        // path by the Shown helper.
        ImportWindow window(shown.preview, kFixtures + QStringLiteral("tabelle_drei_spalten.xlsx"));
        // The window must be shown and active for focus and the key clicks below to reach its
        // controls.
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Tabelle importieren"));
        auto* rows = Child<QTableWidget>(window, "rows");
        auto* languageRow = Child<QComboBox>(window, "languageRow");
        auto* secondColumn = Child<QComboBox>(window, "secondColumn");
        auto* secondName = Child<QLineEdit>(window, "secondLanguage");
        auto* summary = Child<QLabel>(window, "summary");
        auto* load = Child<QPushButton>(window, "load");
        QVERIFY(rows && languageRow && secondColumn && secondName && summary && load);
        // All four rows of the sheet and its three columns are shown.
        QCOMPARE(rows->rowCount(), 4);
        QCOMPARE(rows->columnCount(), 3);
        // Row 1, column 1 shows the second row's cell in the middle column as plain text.
        QCOMPARE(rows->item(1, 1)->text(), QStringLiteral("Nomen"));
        // The header of a column carries its number and the language row's cell of that column.
        QCOMPARE(rows->horizontalHeaderItem(2)->text(), QStringLiteral("Spalte 3: Englisch"));
        QCOMPARE(languageRow->currentText(), QStringLiteral("Zeile 1"));
        QCOMPARE(languageRow->count(), 5);  // none, and each of the four rows
        // Focus starts on the choice of the language row.
        QVERIFY(languageRow->hasFocus());
        // Index 2 is the third column, the preset second language.
        QCOMPARE(secondColumn->currentIndex(), 2);
        QCOMPARE(secondName->text(), QStringLiteral("Englisch"));
        QVERIFY(load->isEnabled());
        // As the default button, load is what Return triggers while it is enabled.
        QVERIFY(load->isDefault());

        secondColumn->setFocus();
        // Up moves the second column from index 2 to 1, and the name, the column header and the
        // summary follow at once.
        QTest::keyClick(secondColumn, Qt::Key_Up);
        QCOMPARE(shown.preview.SecondColumn(), 1);
        QCOMPARE(secondName->text(), QStringLiteral("Wortart"));
        QCOMPARE(rows->horizontalHeaderItem(1)->text(), QStringLiteral("Spalte 2: Wortart"));
        QCOMPARE(summary->text(),
                 QStringLiteral("3 Paare werden geladen, keine Zeile übersprungen."));

        secondName->setFocus();
        secondName->selectAll();
        // Deleting the selected text leaves the second name empty, which disables loading and
        // makes the summary ask for both names.
        QTest::keyClick(secondName, Qt::Key_Delete);
        QVERIFY(!load->isEnabled());
        QVERIFY(summary->text().endsWith(QStringLiteral("benennen.")));
        // Return does not close the window while load is disabled.
        QTest::keyClick(secondName, Qt::Key_Return);
        QVERIFY(window.isVisible());
        QTest::keyClicks(secondName, QStringLiteral("Wortart"));
        QVERIFY(load->isEnabled());
        // With the name typed back, Return accepts the dialog and hides it.
        QTest::keyClick(secondName, Qt::Key_Return);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    // Alt with a letter reaches one control only: no two captions of the
    // window underline the same letter.
    void AccessKeysOnce() {
        Shown shown(QStringLiteral("tabelle_drei_spalten.xlsx"));
        ImportWindow window(shown.preview, kFixtures + QStringLiteral("tabelle_drei_spalten.xlsx"));
        QStringList captions;
        // Captions of all labels and all buttons, check boxes included, are gathered for their
        // access keys.
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            captions << label->text();
        }
        for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            captions << button->text();
        }
        QMap<QChar, QString> taken;
        for (const QString& caption : captions) {
            // "&&" stands for a literal ampersand; replacing it with two other characters keeps
            // the positions of the original caption, so the first remaining "&" marks the access
            // key.
            const qsizetype at =
                QString(caption).replace(QStringLiteral("&&"), QStringLiteral("__")).indexOf(u'&');
            // A caption without a mark, or ending in "&", has no access key.
            if (at < 0 || at + 1 >= caption.size()) {
                continue;
            }
            // Keys are compared in lower case, so "S" and "s" count as one.
            const QChar key = caption.at(at + 1).toLower();
            QVERIFY2(!taken.contains(key), qPrintable(taken.value(key) + " / " + caption));
            taken.insert(key, caption);
        }
        // At least seven distinct access keys must be found; on failure the captions taken are
        // printed.
        QVERIFY2(taken.size() >= 7, qPrintable(QStringList(taken.values()).join(" | ")));
    }

    // The program's own road: Enter takes the presets as shown, Escape
    // gives nothing.
    void EnterTakesWhatItShowsEscapeNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("taken");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    }
    void EnterTakesWhatItShowsEscapeNothing() {
        QFETCH(int, key);
        QFETCH(bool, taken);
        const ImportTable table = Sheet(QStringLiteral("tabelle_mit_kopf.ods"));
        const TableChoice preset = PresetTableChoice(table, QString(), QString());
        // The single shot fires once events are processed inside the dialog opened below; it sends
        // the key to whatever modal widget is then active.
        QTimer::singleShot(0, [key] {
            QWidget* window = QApplication::activeModalWidget();
            QVERIFY(window != nullptr);
            QTest::keyClick(window, static_cast<Qt::Key>(key));
        });
        QtDialogs dialogs;
        // Opens the dialog as the program does and returns only after the key has closed it.
        const std::optional<TableChoice> choice = dialogs.ChooseTableImport(
            QStringLiteral("mit_kopf.ods"), table, preset, QString(), QString());
        // Escape returns no choice; Enter returns the preset unchanged.
        QCOMPARE(choice.has_value(), taken);
        if (taken) {
            QCOMPARE(choice->firstRowNamesLanguages, true);
            QCOMPARE(choice->firstLanguage, QStringLiteral("Deutsch"));
            QCOMPARE(choice->secondLanguage, QStringLiteral("Englisch"));
            // The header row names Deutsch and Englisch in the first two columns of this sheet.
            QCOMPARE(choice->secondColumn, 1);
        }
    }
};

PAUKOMAT_TEST_MAIN(ImportWindowTest)
#include "import_window_test.moc"
