/*
 * Drives the main window through loading and saving vocabulary lists, using files in a temporary
 * folder and dialogs that answer from a script, then checks the window's state, the recorded
 * dialog texts and the bytes written. Each test builds a WindowFixture and queues every dialog
 * answer before the click or action that triggers it, because the window asks its dialogs during
 * that call. Arrange() seeds the window's list state directly and State() reads it back
 * afterwards. BuildList and CheckNormalView are shared steps: one puts pairs into new-list mode,
 * the other checks the view every load must end in. Data-driven slots get their rows from the
 * matching _data slot through QFETCH.
 */
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QTest>

#include "count_fixtures.h"
#include "lists/total_store.h"
#include "main_window_seams.h"
#include "platform/file_paths.h"
#include "platform/file_read.h"
#include "platform/text.h"
#include "test_main.h"
#include "text_fixtures.h"
#include "window_fixture.h"

using Kind = ScriptedDialogs::Kind;

namespace {

// The open dialog must receive exactly this text, compared whole in loadingTwoFilesAppends.
// Entries alternate label and pattern, separated by '|', and one entry's patterns are separated by
// ';'.
const QString kOpenFilter = QStringLiteral(
    "Vokabeldateien (*.pauko1)|*.pauko1|Alte Vokabeldateien (*.pauko)|*.pauko|"
    "Alle Vokabellisten (*.pauko1 *.pauko *.kvtml *.csv *.tsv *.txt *.ods *.xlsx)|"
    "*.pauko1;*.pauko;*.kvtml;*.csv;*.tsv;*.txt;*.ods;*.xlsx|"
    "KVTML (*.kvtml)|*.kvtml|Tabellen (*.csv *.tsv *.txt *.ods *.xlsx)|"
    "*.csv;*.tsv;*.txt;*.ods;*.xlsx|Alle Dateien (*)|*");
// AnswerSave's filter index counts these entries from zero. The tests show 0 writes the program's
// own .pauko1 list, 1 writes .kvtml and 2 writes .csv.
const QString kSaveFilter =
    QStringLiteral("Vokabeldateien|*.pauko|KVTML (*.kvtml)|*.kvtml|CSV (*.csv)|*.csv");

// A current-format list Deutsch/Englisch with Haus/house and Maus/mouse.
const QByteArray kCurrentList =
    "14:05:33\r\nDeutsch\r\nEnglisch\r\nHaus\r\nMaus\r\nhouse\r\nmouse\r\n3\r\n2\r\n";
// An old-format list Spanisch/Deutsch with casa/Haus.
const QByteArray kOldList = "Spanisch\r\nDeutsch\r\ncasa\r\nHaus\r\n";

// Puts the window into new-list mode with the given pairs of Deutsch/Englisch.
void BuildList(WindowFixture& f, const TextList& first, const TextList& second) {
    // Entering new-list mode first makes the combo boxes and edit fields below the live inputs.
    // Each loop pass then adds one pair through Button3Click, so second needs an entry for every
    // index of first.
    MainWindowSeams::Run(*f.form, "Button2Click");
    // The save tests expect a store named after Deutsch and Englisch, so changing these indices
    // changes every expected store path.
    f.Control<QComboBox>("ComboBox1")->setCurrentIndex(1);
    f.Control<QComboBox>("ComboBox2")->setCurrentIndex(2);
    for (std::size_t i = 0; i < first.size(); ++i) {
        f.Control<QLineEdit>("Edit1")->setText(ToQString(first[i]));
        f.Control<QLineEdit>("Edit4")->setText(ToQString(second[i]));
        MainWindowSeams::Run(*f.form, "Button3Click");
    }
}

// Loading must end in this view: Button6 and Button2 shown, the new-list controls and the results
// box hidden, and Speichern1 disabled. isVisibleTo checks against the form, so the result does not
// depend on whether the form is on screen. A failing QVERIFY returns only from this helper, so the
// calling test goes on after a failure here.
void CheckNormalView(WindowFixture& f) {
    QWidget* w = f.form.get();
    QVERIFY(f.Control<QPushButton>("Button6")->isVisibleTo(w));
    QVERIFY(f.Control<QPushButton>("Button2")->isVisibleTo(w));
    QVERIFY(!f.Control<QPushButton>("Button4")->isVisibleTo(w));
    QVERIFY(!f.Control<QComboBox>("ComboBox1")->isVisibleTo(w));
    QVERIFY(!f.Control<QLineEdit>("Edit4")->isVisibleTo(w));
    QVERIFY(!f.Control<QPushButton>("Button3")->isVisibleTo(w));
    QVERIFY(!f.Control<ResultsBox>("RichEdit1")->isVisibleTo(w));
    QVERIFY(!f.Control<QAction>("Speichern1")->isEnabled());
}

}  // namespace

// QTest runs each private slot as a test. For a slot with a matching _data slot, it runs the test
// once per row added there.
class LoadSaveTest : public QObject {
    Q_OBJECT
  private slots:
    // Loads a current-format file and then an old-format one. The second load appends its pairs
    // and takes over the languages.
    void loadingTwoFilesAppends() {
        WindowFixture f;
        TForm1& w = f.Start();
        // Both files exist in the fixture's folder before any dialog answer names them.
        WriteBytes(f.folder.path("a.pauko1"), kCurrentList);
        WriteBytes(f.folder.path("b.pauko"), kOldList);
        // The answer is queued before the click because the open dialog is asked during the click
        // itself.
        f.dialogs.AnswerOpen(f.folder.path("a.pauko1"));
        f.Control<QPushButton>("Button1")->click();
        QCOMPARE(f.dialogs.Texts(Kind::OpenFile), QStringList{kOpenFilter});
        // kCurrentList is laid out as one header line, the two languages, all first words, all
        // second words, then one count per pair: 1+2+2+2+2 = 9 lines for two pairs.
        QCOMPARE(f.State().FirstLanguage, Text("Deutsch"));
        QCOMPARE(f.State().FirstWords, (TextList{"Haus", "Maus"}));
        QCOMPARE(f.State().SecondWords, (TextList{"house", "mouse"}));
        QCOMPARE(f.State().RepeatCounts.Texts(), (TextList{"3", "2"}));
        // The same outer width is expected after start files, so both load paths end in one
        // layout.
        QCOMPARE(MainWindowSeams::OuterWidth(w), 479);
        CheckNormalView(f);

        // The second load starts where the first dialog ended.
        f.dialogs.AnswerOpen(f.folder.path("b.pauko"));
        // The menu action reaches the same load as Button1.
        f.Control<QAction>("Laden1")->trigger();
        // The dialog opens at the path chosen in the previous open dialog.
        QCOMPARE(f.dialogs.lastOpenStart(), f.folder.path("a.pauko1"));
        // The languages come from the last file, while the words are appended after the earlier
        // pairs.
        QCOMPARE(f.State().FirstLanguage, Text("Spanisch"));
        QCOMPARE(f.State().SecondLanguage, Text("Deutsch"));
        QCOMPARE(f.State().FirstWords, (TextList{"Haus", "Maus", "casa"}));
        QCOMPARE(f.State().SecondWords, (TextList{"house", "mouse", "Haus"}));
        // The old format gives every loaded word a new count.
        QCOMPARE(f.State().RepeatCounts.Texts(), (TextList{"3", "3", "3"}));
        // The window remembers the last file loaded, not the first.
        QCOMPARE(w.LastOpenedPath(), f.folder.path("b.pauko"));
    }

    // The final steps run in every case: the normal view comes back and the
    // list being built stays as it was.
    void loadingEndsInTheNormalView_data() {
        // For an empty value the test answers the dialog with std::nullopt. Every other row gets a
        // path inside the temporary folder.
        QTest::addColumn<QString>("file");  // empty: dialog cancelled
        QTest::addColumn<QByteArray>("content");
        // %1 is filled with the full path by arg() in the test. An empty text means no error box
        // may appear.
        QTest::addColumn<QString>("error");
        // "alt" is the language seeded by Arrange, so it survives unless the file was read far
        // enough to set its own.
        QTest::addColumn<QByteArray>("firstLanguage");
        QTest::newRow("cancelled") << QString() << QByteArray() << QString() << QByteArray("alt");
        // Empty content means nothing is written, so the path does not exist when the dialog
        // returns it.
        QTest::newRow("missing file")
            << "missing.pauko1" << QByteArray()
            << "Datei %1 kann nicht geöffnet werden. Das System kann die angegebene Datei oder den "
               "Pfad nicht finden."
            << QByteArray("alt");
        // Only a header and one language line are given. Latein has already replaced the first
        // language before the index error stops the load, so a failure can leave part of a file
        // applied.
        QTest::newRow("too short")
            << "short.pauko1" << QByteArray("12:00:00\r\nLatein\r\n")
            << "Listenindex überschreitet das Maximum (2)." << QByteArray("Latein");
        // Opened for reading, a FIFO would wait for a writer, the window with it.
        QTest::newRow("fifo") << "fifo.pauko1" << QByteArray("<fifo>")
                              << "Datei %1 kann nicht geöffnet werden. Der angegebene Pfad ist "
                                 "keine gewöhnliche Datei."
                              << QByteArray("alt");
    }
    // A list in progress plus a seeded loaded list let each row show that the load's final steps
    // ran and appended nothing.
    void loadingEndsInTheNormalView() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        QFETCH(QByteArray, firstLanguage);
        WindowFixture f;
        f.Start();
        BuildList(f, {"Katze"}, {"cat"});
        // The seeded words have no count entry of their own other than the one set below.
        // FirstWords must still be {"a"} afterwards in every row, cancel included.
        f.Arrange().FirstLanguage = "alt";
        f.Arrange().FirstWords = {"a"};
        f.Arrange().SecondWords = {"b"};
        f.Arrange().RepeatCounts = CountsOf({"3"});
        if (file.isEmpty()) {
            f.dialogs.AnswerOpen(std::nullopt);
        } else {
            if (content == "<fifo>") {
                // mkfifo returns 0 on success, and QFile::encodeName gives the local file-name
                // encoding it needs. This step ties the test to POSIX, hence sys/stat.h.
                QCOMPARE(::mkfifo(QFile::encodeName(f.folder.path(file)).constData(), 0600), 0);
            } else if (!content.isEmpty()) {
                // Only non-empty, non-marker content is written. The missing-file row relies on
                // skipping this.
                WriteBytes(f.folder.path(file), content);
            }
            f.dialogs.AnswerOpen(f.folder.path(file));
        }
        f.Control<QPushButton>("Button1")->click();
        // For the cancelled row, error is empty and no report may exist, so the empty path passed
        // to arg() is never used.
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport),
                 error.isEmpty() ? QStringList() : QStringList{error.arg(f.folder.path(file))});
        // The counts are empty in every row, even though one was seeded and even on cancel.
        QVERIFY(f.State().RepeatCounts.empty());
        QCOMPARE(f.State().FirstWords, TextList{"a"});
        QCOMPARE(f.State().FirstLanguage, firstLanguage.toStdString());
        // The new list built with BuildList is untouched by any load outcome.
        QCOMPARE(f.State().NewFirstWords, TextList{"Katze"});
        CheckNormalView(f);
    }

    // Files named at start take the load button's road with the path already
    // chosen: no dialog, the same appending, view and error box, and a bad
    // file in the middle stops neither the window nor the files after it.
    void startFilesLoadLikeTheButton() {
        // Start files take the button's load with the path already chosen.
        WindowFixture f;
        TForm1& w = f.Start();
        WriteBytes(f.folder.path("a.pauko1"), kCurrentList);
        WriteBytes(f.folder.path("b.pauko"), kOldList);
        // The missing file sits between two good ones, so the test shows that a failure does not
        // stop the files after it.
        const QString missing = f.folder.path("fehlt.pauko1");
        w.LoadStartFiles({f.folder.path("a.pauko1"), missing, f.folder.path("b.pauko")});
        // No open dialog is shown for start files.
        QCOMPARE(f.dialogs.Texts(Kind::OpenFile), QStringList());
        // Exactly one error box is shown, for the missing file. b.pauko still loads after it.
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport),
                 QStringList{QStringLiteral("Datei %1 kann nicht geöffnet werden. Das System kann "
                                            "die angegebene Datei oder den Pfad nicht finden.")
                                 .arg(missing)});
        // The result equals the two-file load in loadingTwoFilesAppends, so the missing file
        // contributes nothing.
        QCOMPARE(f.State().FirstWords, (TextList{"Haus", "Maus", "casa"}));
        QCOMPARE(f.State().SecondWords, (TextList{"house", "mouse", "Haus"}));
        QCOMPARE(f.State().RepeatCounts.Texts(), (TextList{"3", "3", "3"}));
        QCOMPARE(f.State().FirstLanguage, Text("Spanisch"));
        QCOMPARE(w.LastOpenedPath(), f.folder.path("b.pauko"));
        // The width and view match the button's load.
        QCOMPARE(MainWindowSeams::OuterWidth(w), 479);
        CheckNormalView(f);

        // The load button's dialog then starts where the last file was.
        f.dialogs.AnswerOpen(std::nullopt);
        // The cancelled answer means the click only records where the dialog would have started.
        f.Control<QPushButton>("Button1")->click();
        QCOMPARE(f.dialogs.lastOpenStart(), f.folder.path("b.pauko"));
    }

    // A table's rows that give no pair are named once the rest is loaded:
    // named at start, in a message; from the load button's dialog, in the
    // import window before loading, and no message after.
    void loadingATableNamesTheRowsPassedOver_data() {
        // The column chooses between the start path and the open dialog for the same file.
        QTest::addColumn<bool>("fromDialog");
        QTest::newRow("named at start") << false;
        QTest::newRow("from the dialog") << true;
    }
    void loadingATableNamesTheRowsPassedOver() {
        QFETCH(bool, fromDialog);
        WindowFixture f;
        f.Start();
        const QString path = f.folder.path("tabelle.csv");
        // The first row names the languages and counts as row 1. Row 3 lacks its second word and
        // row 4 its first, which leaves Haus/house and Hund/dog as pairs.
        WriteBytes(path, "Deutsch;Englisch\r\nHaus;house\r\nBaum;\r\n;mouse\r\nHund;dog\r\n");
        if (fromDialog) {
            f.dialogs.AnswerOpen(path);
            // Accepts the import window as it is preset, like pressing Enter.
            f.dialogs.AnswerImportPreset();
            f.Control<QPushButton>("Button1")->click();
        } else {
            // The start path takes no import window for this file, since its language row names
            // the languages.
            f.form->LoadStartFiles({path});
        }
        QCOMPARE(f.State().FirstWords, (TextList{"Haus", "Hund"}));
        QCOMPARE(f.State().SecondWords, (TextList{"house", "dog"}));
        // The import window, shown only from the dialog, records the path as its text.
        QCOMPARE(f.dialogs.Texts(Kind::ImportTable),
                 fromDialog ? QStringList{path} : QStringList());
        // From the dialog the passed-over rows are not reported again afterwards. At start, one
        // message names both rows with their numbers and reasons.
        QCOMPARE(f.dialogs.Texts(Kind::Message),
                 fromDialog ? QStringList()
                            : QStringList{"Aus der Datei " + path +
                                          " wurde geladen, was ein Wortpaar ergibt. 2 Zeilen "
                                          "ergaben kein Wortpaar und wurden übergangen:\n"
                                          "  Zeile 3: Spalte 2 ist leer, das zweite Wort fehlt.\n"
                                          "  Zeile 4: Spalte 1 ist leer, das erste Wort fehlt."});
    }

    // A table named at start loads without a question when the languages
    // are known, from its language row or the list loaded before; without
    // them the import window asks, so no list loads without names.
    void tablesNamedAtStartAskOnlyForNames_data() {
        // The file content is written as given.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("loaded");  // "first|second", empty for none
        // Whether the import window must appear.
        QTest::addColumn<bool>("asked");
        // The expected languages afterwards, as "first|second".
        QTest::addColumn<QString>("languages");
        // Two pairs without any language row. Every row expects exactly these words to load.
        const QByteArray headerless("Haus;house\r\nHund;dog\r\n");
        // The codes de and en are enough to name both languages, so no question is asked.
        QTest::newRow("a language row")
            << QByteArray("de;en\r\n") + headerless << "" << false << "Deutsch|Englisch";
        // Languages already loaded are reused for a file without a language row.
        QTest::newRow("no language row, languages loaded")
            << headerless << "Latein|Deutsch" << false << "Latein|Deutsch";
        // With no names anywhere, the import window must ask. The answer queued below supplies
        // Deutsch and Englisch.
        QTest::newRow("no language row, nothing loaded")
            << headerless << "" << true << "Deutsch|Englisch";
        // Column titles that are no language names count as no language row. The queued answer
        // marks that row as a header, so it does not load as a pair.
        QTest::newRow("column titles, nothing loaded")
            << QByteArray("Wort;Übersetzung\r\n") + headerless << "" << true << "Deutsch|Englisch";
    }
    void tablesNamedAtStartAskOnlyForNames() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, loaded);
        QFETCH(bool, asked);
        QFETCH(QString, languages);
        WindowFixture f;
        f.Start();
        if (!loaded.isEmpty()) {
            // section('|', 0, 0) takes the text before the bar and section('|', 1) the rest.
            f.Arrange().FirstLanguage = FromQString(loaded.section('|', 0, 0));
            f.Arrange().SecondLanguage = FromQString(loaded.section('|', 1));
        }
        const QString path = f.folder.path("tabelle.csv");
        WriteBytes(path, bytes);
        if (asked) {
            // The learner names the languages; the rest stays as preset.
            f.dialogs.AnswerImport(TableChoice{bytes.startsWith("Wort"), 0, 1,
                                               QStringLiteral("Deutsch"),
                                               QStringLiteral("Englisch"), QChar(), false});
        }
        f.form->LoadStartFiles({path});
        // Shows the queued import answer was consumed exactly when a question was expected.
        QVERIFY(f.dialogs.AllAnswersUsed());
        QCOMPARE(f.dialogs.Texts(Kind::ImportTable), asked ? QStringList{path} : QStringList());
        if (asked) {
            // The import window opens without a guessed first language, even for the title row.
            QCOMPARE(f.dialogs.lastImportPreset()->firstLanguage, QString());
        }
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport), QStringList());
        // Joining both languages checks them in one comparison against the row's text.
        QCOMPARE(ToQString(f.State().FirstLanguage) + "|" + ToQString(f.State().SecondLanguage),
                 languages);
        QCOMPARE(f.State().FirstWords, (TextList{"Haus", "Hund"}));
        QCOMPARE(f.State().SecondWords, (TextList{"house", "dog"}));
    }

    // Saving writes both the list file and the store for its languages.
    void savingWritesTheListAndTheStore() {
        WindowFixture f;
        f.Start();
        BuildList(f, {"Haus", FromQString("Bär")}, {"house", "bear"});
        // The name has no ending, and no filter index selects the own format.
        f.dialogs.AnswerSave(f.folder.path("tiere"));
        f.Control<QPushButton>("Button4")->click();
        // The save dialog gets exactly kSaveFilter.
        QCOMPARE(f.dialogs.Texts(Kind::SaveFile), QStringList{kSaveFilter});
        QCOMPARE(f.dialogs.Texts(Kind::Message), QStringList{"Es wurde Gespeichert."});
        QCOMPARE(f.Control<QLabel>("Label1")->text(), QStringLiteral("Speichern war Erfolgreich."));
        // The own ending .pauko1 is added to the chosen name.
        const TextList written = ReadTextFile(f.folder.path("tiere.pauko1"));
        // 1 header line + 2 languages + 2 first words + 2 second words + 2 counts = 9 lines.
        QCOMPARE(written.size(), std::size_t(9));
        // The first line is skipped, so its content is not pinned by the test. Each new pair
        // starts with count 3.
        QCOMPARE(TextList(written.begin() + 1, written.end()),
                 (TextList{"Deutsch", "Englisch", "Haus", "B\xE4r", "house", "bear", "3", "3"}));
        // The store lies under the data folder's Gesamtwortschatz folder, named first.second. Here
        // it gets the same 9 lines because it was empty before.
        const QString store = StorePath(f.State().DataFolder, "Deutsch", "Englisch");
        QCOMPARE(ReadTextFile(store).size(), std::size_t(9));
        // Saving leaves new-list mode as it is.
        QVERIFY(f.Control<QPushButton>("Button4")->isVisibleTo(f.form.get()));
        QVERIFY(f.Control<QAction>("Speichern1")->isEnabled());
    }

    // The type chosen, or the name typed, decides the format; the store
    // learns the list as for every save.
    void savingForOtherPrograms_data() {
        // The name given to the save dialog.
        QTest::addColumn<QString>("chosen");
        // The filter index answered with it.
        QTest::addColumn<int>("filter");
        // The name of the file that must appear.
        QTest::addColumn<QString>("written");
        // The bytes that file must start with.
        QTest::addColumn<QByteArray>("begins");
        // Filter 1 adds .kvtml to a bare name, and the file opens with an XML declaration.
        QTest::newRow("KVTML chosen") << "tiere" << 1 << "tiere.kvtml" << QByteArray("<?xml");
        // A typed .csv ending wins over filter 0.
        QTest::newRow("CSV typed") << "tiere.csv" << 0 << "tiere.csv"
                                   << QByteArray(
                                          "\xEF\xBB\xBF"
                                          "\"Deutsch\";\"Englisch\"\r\n");
        // Filter 2 adds .csv to a bare name.
        QTest::newRow("CSV chosen") << "tiere" << 2 << "tiere.csv"
                                    << QByteArray(
                                           "\xEF\xBB\xBF"
                                           "\"Deutsch\";\"Englisch\"\r\n");
    }
    void savingForOtherPrograms() {
        QFETCH(QString, chosen);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, begins);
        WindowFixture f;
        f.Start();
        BuildList(f, {"Haus", FromQString("Bär")}, {"house", "bear"});
        // The filter index goes with the save answer.
        f.dialogs.AnswerSave(f.folder.path(chosen), filter);
        f.Control<QPushButton>("Button4")->click();
        QCOMPARE(f.dialogs.Texts(Kind::Message), QStringList{"Es wurde Gespeichert."});
        QVERIFY(ReadBytes(f.folder.path(written)).startsWith(begins));
        // No own-format list is written beside the chosen format.
        QVERIFY(!QFile::exists(f.folder.path(chosen + ".pauko1")));
        // The store gets 9 lines in every row, as in savingWritesTheListAndTheStore.
        QCOMPARE(ReadTextFile(StorePath(f.State().DataFolder, "Deutsch", "Englisch")).size(),
                 std::size_t(9));
        // Loaded again, the list comes back whole; a table as the import
        // window presets it.
        f.dialogs.AnswerOpen(f.folder.path(written));
        // Only a table passes the import window. KVTML loads without it.
        if (written.endsWith(QLatin1String(".csv"))) {
            f.dialogs.AnswerImportPreset();
        }
        f.Control<QPushButton>("Button1")->click();
        QCOMPARE(f.State().FirstLanguage, Text("Deutsch"));
        QCOMPARE(f.State().SecondLanguage, Text("Englisch"));
        QCOMPARE(f.State().FirstWords, (TextList{"Haus", "B\xE4r"}));
        QCOMPARE(f.State().SecondWords, (TextList{"house", "bear"}));
        // Both pairs come back with count 3, whatever the format.
        QCOMPARE(f.State().RepeatCounts.Texts(), (TextList{"3", "3"}));
    }

    // A file of another program already at the chosen place holds more than
    // this list's pairs: it is replaced only after Ja; Nein keeps its bytes
    // and opens the save dialog again. The program's own files are replaced
    // without a question.
    void savingOntoAnExistingFile_data() {
        // The name given to the save dialog.
        QTest::addColumn<QString>("chosen");
        // The filter index answered with it.
        QTest::addColumn<int>("filter");
        // The file that already exists and may be replaced.
        QTest::addColumn<QString>("written");
        // Whether the replace question must appear.
        QTest::addColumn<bool>("asks");
        // Each KVTML and CSV row, typed or chosen, must ask before replacing.
        QTest::newRow("KVTML typed") << "alt.kvtml" << 0 << "alt.kvtml" << true;
        QTest::newRow("KVTML chosen") << "alt" << 1 << "alt.kvtml" << true;
        QTest::newRow("CSV typed") << "alt.csv" << 0 << "alt.csv" << true;
        QTest::newRow("CSV chosen") << "alt" << 2 << "alt.csv" << true;
        // Filter 0 with a bare name targets alt.pauko1. Holding foreign bytes, it is replaced
        // without a question.
        QTest::newRow("own list") << "alt" << 0 << "alt.pauko1" << false;
    }
    void savingOntoAnExistingFile() {
        QFETCH(QString, chosen);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(bool, asks);
        // The same prior bytes are used in every row. Only whether they survive is checked.
        const QByteArray before = "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\"/>\n";
        // Each row runs twice, first answering Nein and then Ja, with a new fixture for each pass.
        // In the own-list row both passes are alike, since nothing is asked.
        for (const bool replace : {false, true}) {
            WindowFixture f;
            f.Start();
            BuildList(f, {"Haus"}, {"house"});
            WriteBytes(f.folder.path(written), before);
            // The question names the path with its ending added, not the name as chosen.
            const QString question =
                "Die Datei " + f.folder.path(written) + " existiert bereits. Ersetzen?";
            f.dialogs.AnswerSave(f.folder.path(chosen), filter);
            if (asks) {
                f.dialogs.AnswerReplace(replace);
                // After Nein the save dialog opens again, so a second answer, a cancel, must be
                // queued.
                if (!replace) {
                    // Asked again, the learner gives up.
                    f.dialogs.AnswerSave(std::nullopt);
                }
            }
            f.Control<QPushButton>("Button4")->click();
            // A missing or extra answer would show here as an unused queue.
            QVERIFY(f.dialogs.AllAnswersUsed());
            QCOMPARE(f.dialogs.Texts(Kind::ConfirmReplace),
                     asks ? QStringList{question} : QStringList{});
            // The file is replaced after Ja, or when no question was asked.
            const bool replaced = replace || !asks;
            // Nein costs a second save dialog, so two are recorded instead of one.
            QCOMPARE(f.dialogs.Texts(Kind::SaveFile).size(), replaced ? 1 : 2);
            QCOMPARE(f.dialogs.Texts(Kind::Message),
                     replaced ? QStringList{"Es wurde Gespeichert."} : QStringList{});
            // The prior bytes remain exactly when nothing was replaced.
            QCOMPARE(ReadBytes(f.folder.path(written)) == before, !replaced);
            // The store learns the list either way, as after a cancelled save.
            QVERIFY(FileExists(StorePath(f.State().DataFolder, "Deutsch", "Englisch")));
        }
    }

    // Nein, then another name: the list goes there, the other file stays.
    void savingElsewhereAfterNein() {
        // Answers are taken in order: the first save path, Nein, then the second save path.
        WindowFixture f;
        f.Start();
        BuildList(f, {"Haus"}, {"house"});
        // A three-column table belongs to another program and holds more than the list's pairs.
        const QByteArray before = "Deutsch;Englisch;Wortart\r\nHaus;house;Nomen\r\n";
        WriteBytes(f.folder.path("fremd.csv"), before);
        f.dialogs.AnswerSave(f.folder.path("fremd.csv"));
        f.dialogs.AnswerReplace(false);
        f.dialogs.AnswerSave(f.folder.path("neu.csv"));
        f.Control<QPushButton>("Button4")->click();
        QVERIFY(f.dialogs.AllAnswersUsed());
        // The declined file keeps every byte.
        QCOMPARE(ReadBytes(f.folder.path("fremd.csv")), before);
        // The new CSV ends with the pair row, unquoted and separated by ';'.
        QVERIFY(ReadBytes(f.folder.path("neu.csv")).endsWith("Haus;house\r\n"));
        QCOMPARE(f.dialogs.Texts(Kind::Message), QStringList{"Es wurde Gespeichert."});
    }

    // Two saves of one list into one store.
    void savingTwiceKeepsTheListFileToItsOwnPairs() {
        WindowFixture f;
        f.Start();
        // The store path is built before the folder exists. mkpath then creates Gesamtwortschatz
        // so the seeded store can be written.
        const QString store = StorePath(f.folder.dataFolder(), "Deutsch", "Englisch");
        QDir().mkpath(f.folder.dataFolder() + "Gesamtwortschatz");
        // The seeded store holds one pair, Maus/mouse with count 3.
        WriteBytes(store, "09:00:00\r\nDeutsch\r\nEnglisch\r\nMaus\r\nmouse\r\n3\r\n");
        BuildList(f, {"Haus"}, {"house"});
        f.dialogs.AnswerSave(f.folder.path("eins"));
        f.Control<QAction>("Speichern1")->trigger();
        // The name typed already carries .pauko1. The file read below shows the ending is added
        // again.
        f.dialogs.AnswerSave(f.folder.path("zwei.pauko1"));
        f.Control<QAction>("Speichern1")->trigger();
        // Both saves leave the new list as built.
        QCOMPARE(f.State().NewFirstWords, TextList{"Haus"});
        const TextList second = ReadTextFile(f.folder.path("zwei.pauko1.pauko1"));
        // The second list file holds only its own pair, so the store's merged pairs never go into
        // the list file.
        QCOMPARE(TextList(second.begin() + 1, second.end()),
                 (TextList{"Deutsch", "Englisch", "Haus", "house", "3"}));
        const TextList stored = ReadTextFile(store);
        // Each save merges Haus/house once, so the store holds it twice beside Maus. 1 header + 2
        // languages + 3 + 3 + 3 counts gives 12 lines, 11 after the header is skipped.
        QCOMPARE(TextList(stored.begin() + 1, stored.end()),
                 (TextList{"Deutsch", "Englisch", "Haus", "Haus", "Maus", "house", "house", "mouse",
                           "3", "3", "3"}));
    }

    // Cancelling the save dialog skips the list file but still merges into the store.
    void cancelledSaveStillMerges() {
        WindowFixture f;
        f.Start();
        BuildList(f, {"Haus"}, {"house"});
        // Button4Click is run directly after the cancel answer is queued.
        f.dialogs.AnswerSave(std::nullopt);
        MainWindowSeams::Run(*f.form, "Button4Click");
        QVERIFY(f.dialogs.Texts(Kind::Message).isEmpty());
        // left(11) covers exactly "Die Vokabel", so the rest of the label text is not pinned.
        QCOMPARE(f.Control<QLabel>("Label1")->text().left(11), QStringLiteral("Die Vokabel"));
        QVERIFY(FileExists(StorePath(f.State().DataFolder, "Deutsch", "Englisch")));
    }

    // New-list mode with no pair added.
    void nothingToSave() {
        WindowFixture f;
        f.Start();
        MainWindowSeams::Run(*f.form, "Button2Click");
        MainWindowSeams::Run(*f.form, "Button4Click");
        QCOMPARE(f.dialogs.Texts(Kind::Message),
                 QStringList{"Es ist sinnlos, jetzt zu Speichern!!!"});
        // Not even the store folder is created.
        QVERIFY(!QDir(f.folder.dataFolder() + "Gesamtwortschatz").exists());
    }

    // A list file that cannot be created stops the merge as well, unlike a cancelled save.
    void failedSaveShowsTheErrorAndDoesNotMerge() {
        WindowFixture f;
        f.Start();
        BuildList(f, {"Haus"}, {"house"});
        // The label text is kept so the test can show the failure leaves it unchanged.
        const QString label = f.Control<QLabel>("Label1")->text();
        // The fehlt folder does not exist, so creating fehlt/liste.pauko1 fails.
        f.dialogs.AnswerSave(f.folder.path("fehlt/liste"));
        f.Control<QPushButton>("Button4")->click();
        // The report quotes the full path with .pauko1 added.
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport),
                 QStringList{"Datei \"" + f.folder.path("fehlt/liste.pauko1") +
                             "\" kann nicht erstellt werden. Das System kann die angegebene Datei "
                             "oder den Pfad nicht finden."});
        QVERIFY(f.dialogs.Texts(Kind::Message).isEmpty());
        QCOMPARE(f.Control<QLabel>("Label1")->text(), label);
        // No store is written after the failed list file.
        QVERIFY(!FileExists(StorePath(f.State().DataFolder, "Deutsch", "Englisch")));
    }

    // A language that cannot name a store is refused when the first pair is
    // added, while it can still be changed; nothing is added.
    void refusedLanguageNameIsSaidWhenAdding_data() {
        // The language typed into ComboBox1.
        QTest::addColumn<QString>("first");
        // The reason the message must end with.
        QTest::addColumn<QString>("reason");
        // The slash is among the characters refused.
        QTest::newRow("leads out of the store folder")
            << "../Deutsch"
            << "Ein Sprachname darf keines der Zeichen < > : \" / \\ | ? * enthalten.";
        // A trailing blank is refused by its own rule.
        QTest::newRow("trailing blank")
            << "Deutsch "
            << "Ein Sprachname darf nicht auf einen Punkt oder ein Leerzeichen enden.";
        // Con is refused although the reason names CON in capitals.
        QTest::newRow("device name") << "Con"
                                     << QString::fromUtf8(
                                            "Ein Sprachname darf kein Gerätename "
                                            "wie CON, PRN, AUX, NUL, COM1 oder LPT1 "
                                            "sein, auch nicht mit einer Endung.");
    }
    void refusedLanguageNameIsSaidWhenAdding() {
        QFETCH(QString, first);
        QFETCH(QString, reason);
        WindowFixture f;
        f.Start();
        MainWindowSeams::Run(*f.form, "Button2Click");
        // setEditText types a name that need not be one of the combo box's items.
        f.Control<QComboBox>("ComboBox1")->setEditText(first);
        f.Control<QComboBox>("ComboBox2")->setCurrentIndex(2);
        f.Control<QLineEdit>("Edit1")->setText("Haus");
        f.Control<QLineEdit>("Edit4")->setText("house");
        MainWindowSeams::Run(*f.form, "Button3Click");
        // The message is the name, the fixed sentence and the row's reason, joined in that order.
        QCOMPARE(f.dialogs.Texts(Kind::Message),
                 QStringList{"Der Sprachname \"" + first +
                             "\" kann nicht Teil eines Dateinamens im Gesamtwortschatz sein. " +
                             reason});
        // Refused on the first add, nothing enters the new list.
        QVERIFY(f.State().NewFirstWords.empty());
        // ComboBox1 stays enabled, so the language can still be corrected, and Edit1 keeps the
        // typed word.
        QVERIFY(f.Control<QComboBox>("ComboBox1")->isEnabled());
        QCOMPARE(f.Control<QLineEdit>("Edit1")->text(), QStringLiteral("Haus"));

        // A cancel answer is queued in case the save dialog is asked. Its use is not checked here.
        f.dialogs.AnswerSave(std::nullopt);
        f.Control<QPushButton>("Button4")->click();
        // With no pair added, saving is refused as pointless.
        QCOMPARE(f.dialogs.Texts(Kind::Message).last(),
                 QStringLiteral("Es ist sinnlos, jetzt zu Speichern!!!"));
        // No store folder is created.
        QVERIFY(!QDir(f.folder.dataFolder() + "Gesamtwortschatz").exists());
    }

    // Languages can also come from elsewhere (the search takes them from a
    // store's header): the list file is saved all the same, and only the
    // merge is refused, with the reason.
    void listIsSavedWhenTheStoreRefusesItsLanguages() {
        WindowFixture f;
        f.Start();
        BuildList(f, {"Haus"}, {"house"});
        // The blank is set through Arrange after the pair was added, so the check made when adding
        // never saw it.
        f.Arrange().SecondLanguage = "Englisch ";
        f.dialogs.AnswerSave(f.folder.path("liste"));
        f.Control<QPushButton>("Button4")->click();
        QCOMPARE(f.dialogs.Texts(Kind::Message), QStringList{"Es wurde Gespeichert."});
        // One pair gives 1 header + 2 languages + 1 + 1 + 1 count = 6 lines.
        QCOMPARE(ReadTextFile(f.folder.path("liste.pauko1")).size(), std::size_t(6));
        // The report shows the store name with the blank kept: Gesamtwortschatz/Deutsch.Englisch
        // followed by a space.
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport),
                 QStringList{"Datei \"" + f.folder.dataFolder() +
                             "Gesamtwortschatz/Deutsch.Englisch \" kann nicht erstellt werden. Ein "
                             "Sprachname darf nicht auf einen Punkt oder ein Leerzeichen enden."});
        // The refusal comes before the store folder is created.
        QVERIFY(!QDir(f.folder.dataFolder() + "Gesamtwortschatz").exists());
    }

    // A table chosen in the open dialog passes "Tabelle importieren" before
    // anything is appended: the presets taken with Enter, a choice of the
    // learner's own, or Escape, which appends nothing and still ends in the
    // normal view. Named at start, the same file loads by its presets
    // without the window. The languages loaded preset a sheet without names.
    void tablesPassTheImportWindow_data() {
        // The fixture file's name.
        QTest::addColumn<QString>("file");
        // Enter, own, Escape or start.
        QTest::addColumn<QString>("answer");
        // The expected first words.
        QTest::addColumn<QStringList>("first");
        // The expected second words.
        QTest::addColumn<QStringList>("second");
        // The expected languages, as "first/second".
        QTest::addColumn<QString>("languages");
        // The expected words of the header files, after the seeded "a" and "b". They include a
        // number row ("3"/"three") and a row whose two words are equal.
        const QStringList withHeader{"Straße", "Häuser", "Öl", "3", "gleich", "Ärger"};
        const QStringList withHeaderSecond{"street", "houses", "oil", "three", "gleich", "trouble"};
        // Each ending adds four rows, so .ods and .xlsx pass the same cases.
        for (const char* ending : {"ods", "xlsx"}) {
            const QString end = QLatin1String(".") + QLatin1String(ending);
            // Enter takes the header row as the languages, replacing alt/alt2.
            QTest::addRow("%s, Enter", ending)
                << "tabelle_mit_kopf" + end << "Enter" << QStringList{"a"} + withHeader
                << QStringList{"b"} + withHeaderSecond << "Deutsch/Englisch";
            // The own choice takes Englisch/Wortart and the third and second columns of the
            // three-column file.
            QTest::addRow("%s, own choice", ending)
                << "tabelle_drei_spalten" + end << "own"
                << QStringList{"a", "house", "run", "beautiful"}
                << QStringList{"b", "Nomen", "Verb", "Adjektiv"} << "Englisch/Wortart";
            // Escape appends nothing and leaves alt/alt2.
            QTest::addRow("%s, Escape", ending)
                << "tabelle_mit_kopf" + end << "Escape" << QStringList{"a"} << QStringList{"b"}
                << "alt/alt2";
            // A headerless file named at start keeps the seeded languages and loads by its
            // presets.
            QTest::addRow("%s, named at start", ending)
                << "tabelle_ohne_kopf" + end << "start" << QStringList{"a", "Haus", "Baum", "Grüße"}
                << QStringList{"b", "house", "tree", "greetings"} << "alt/alt2";
        }
    }
    void tablesPassTheImportWindow() {
        QFETCH(QString, file);
        QFETCH(QString, answer);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QString, languages);
        WindowFixture f;
        f.Start();
        // The seeded languages become the known languages passed to the import window.
        f.Arrange().FirstLanguage = "alt";
        f.Arrange().SecondLanguage = "alt2";
        f.Arrange().FirstWords = {"a"};
        f.Arrange().SecondWords = {"b"};
        // The fixture files come from the folder named by PAUKOMAT_FIXTURES, not the temporary
        // folder.
        const QString path = QStringLiteral(PAUKOMAT_FIXTURES "/") + file;
        if (answer == "start") {
            // LoadListFromPath takes the start path, with no dialog or import window.
            f.form->LoadListFromPath(path);
        } else {
            f.dialogs.AnswerOpen(path);
            if (answer == "Enter") {
                f.dialogs.AnswerImportPreset();
            } else if (answer == "own") {
                // The header row stays the names; the words come from the
                // third column and the second, in this order.
                f.dialogs.AnswerImport(TableChoice{true, 2, 1, QStringLiteral("Englisch"),
                                                   QStringLiteral("Wortart"), QChar(), false});
            } else {
                // A std::nullopt answer stands for Escape.
                f.dialogs.AnswerImport(std::nullopt);
            }
            f.Control<QPushButton>("Button1")->click();
            QCOMPARE(f.dialogs.Texts(Kind::ImportTable), QStringList{path});
            // The import window receives the languages already loaded.
            QCOMPARE(f.dialogs.lastKnownFirst(), QStringLiteral("alt"));
            QCOMPARE(f.dialogs.lastKnownSecond(), QStringLiteral("alt2"));
            // Both header files preset their first row as names.
            QVERIFY(f.dialogs.lastImportPreset()->firstRowNamesLanguages);
        }
        QVERIFY(f.dialogs.AllAnswersUsed());
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport), QStringList());
        // Texts turns the QStringList column into the window's word list.
        QCOMPARE(f.State().FirstWords, Texts(first));
        QCOMPARE(f.State().SecondWords, Texts(second));
        QCOMPARE(ToQString(f.State().FirstLanguage) + "/" + ToQString(f.State().SecondLanguage),
                 languages);
        // After a load, there is one count per word, the seeded "a" included: 1 + 6 = 7 for Enter.
        // After Escape there are none.
        QCOMPARE(f.State().RepeatCounts.size(), answer == "Escape" ? 0 : first.size());
        CheckNormalView(f);
    }

    // A file of three languages is never loaded as its first two without
    // asking: named at start as from the open dialog, the import window
    // chooses; the chosen pair of languages loads, the entries it misses
    // were listed there and are not reported again.
    void threeLanguagesAskAlsoAtStart_data() {
        // true takes LoadListFromPath, false the open dialog.
        QTest::addColumn<bool>("atStart");
        QTest::newRow("named at start") << true;
        QTest::newRow("from the open dialog") << false;
    }
    void threeLanguagesAskAlsoAtStart() {
        QFETCH(bool, atStart);
        WindowFixture f;
        f.Start();
        const QString path = f.folder.path("drei.kvtml");
        // Identifiers 0 and 1 carry names, while identifier 2 has only a locale. Entry 0 has texts
        // for 0 and 2, and entry 1 for 0 and 1.
        WriteBytes(path,
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">"
                   "<identifiers><identifier id=\"0\"><name>Deutsch</name></identifier>"
                   "<identifier id=\"1\"><name>Englisch</name></identifier>"
                   "<identifier id=\"2\"><locale>fr</locale></identifier></identifiers>"
                   "<entries><entry id=\"0\"><translation id=\"0\"><text>Haus</text>"
                   "</translation><translation id=\"2\"><text>maison</text></translation>"
                   "</entry><entry id=\"1\"><translation id=\"0\"><text>Baum</text>"
                   "</translation><translation id=\"1\"><text>tree</text></translation>"
                   "</entry></entries></kvtml>");
        // The choice reads identifier 2 as the first column and identifier 0 as the second.
        TableChoice choice;
        choice.firstRowNamesLanguages = true;
        choice.firstColumn = 2;
        choice.secondColumn = 0;
        choice.firstLanguage = QStringLiteral("Französisch");
        choice.secondLanguage = QStringLiteral("Deutsch");
        // The answer is queued before either load path, since the import window is asked at start
        // too.
        f.dialogs.AnswerImport(choice);
        if (atStart) {
            f.form->LoadListFromPath(path);
        } else {
            f.dialogs.AnswerOpen(path);
            f.Control<QPushButton>("Button1")->click();
        }
        QCOMPARE(f.dialogs.Texts(Kind::ImportTable), QStringList{path});
        // The preset takes its first language from identifier 0's name.
        QCOMPARE(f.dialogs.lastImportPreset()->firstLanguage, QStringLiteral("Deutsch"));
        QVERIFY(f.dialogs.AllAnswersUsed());
        // Entry 1 has no text for identifier 2 and is left out without an error box.
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport), QStringList());
        // Only entry 0 gives a pair for the chosen columns: maison/Haus.
        QCOMPARE(f.State().FirstWords, Texts({"maison"}));
        QCOMPARE(f.State().SecondWords, Texts({"Haus"}));
        // Identifier 2 has no name, so the language is the name given in the choice.
        QCOMPARE(ToQString(f.State().FirstLanguage), QStringLiteral("Französisch"));
    }
};

PAUKOMAT_TEST_MAIN(LoadSaveTest)
#include "load_save_test.moc"
