/*
 * Drives the main window's word search through its controls. Each slot builds a WindowFixture and
 * arranges the loaded languages and words in the shared state. It then sets or types text in Edit3
 * and checks the lines of the ResultsBox RichEdit1, the labels Label3 and Label4 with their
 * timers, and the boxes ScriptedDialogs recorded. With at most two words loaded, the search first
 * asks for a language pair and appends the words of that pair's store from the Gesamtwortschatz
 * folder, so the input answers must be queued before the step that starts the search.
 */
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTest>

#include "lists/total_store.h"
#include "main_window_seams.h"
#include "platform/text.h"
#include "search/results_box.h"
#include "test_main.h"
#include "text_fixtures.h"
#include "window_fixture.h"

using Kind = ScriptedDialogs::Kind;

namespace {

// Compared word for word with the prompts the input boxes recorded, first language before second.
const QString kFirstQuestion =
    QStringLiteral("Bitte geben Sie die erste Sprache, der zu suchenden Vokabeln an:");
const QString kSecondQuestion =
    QStringLiteral("Bitte geben Sie die zweite Sprache, der zu suchenden Vokabeln an:");

// Three pairs, more than the two that make the search box ask for a store, so no input box is
// queued for this example.
void LoadExample(WindowFixture& f) {
    f.Arrange().FirstLanguage = "Deutsch";
    f.Arrange().SecondLanguage = "Englisch";
    f.Arrange().FirstWords = {"Haus", "Maus", "Hausaufgabe"};
    f.Arrange().SecondWords = {"house", "mouse", "homework"};
}

// The box's lines as QStrings; the first line is the two language names joined by " - ".
QStringList Results(WindowFixture& f) {
    return Strings(f.Control<ResultsBox>("RichEdit1")->Lines());
}

// Stores are read only from Gesamtwortschatz under the data folder, so the folder is created
// first; `name` is the file name the store question looks for.
void WriteStore(WindowFixture& f, const QString& name, const QByteArray& content) {
    QDir().mkpath(f.folder.dataFolder() + "Gesamtwortschatz");
    WriteBytes(f.folder.dataFolder() + "Gesamtwortschatz/" + name, content);
}

// Clicks into the search box, which clears the placeholder; with at most two
// words loaded this is where the store question comes.
void EnterSearchBox(WindowFixture& f) {
    // The store question runs from this focus change, so any input answers must already be queued
    // before calling this.
    f.Control<QLineEdit>("Edit3")->setFocus();
    QTRY_VERIFY(f.Control<QLineEdit>("Edit3")->hasFocus());
}

}  // namespace

class WordSearchTest : public QObject {
    Q_OBJECT
  private slots:
    void workedExample() {
        WindowFixture f;
        f.Start();
        QVERIFY(f.Show());
        LoadExample(f);
        EnterSearchBox(f);
        // Entering clears the grey placeholder and sets black text; compare the grey colour
        // checked after leaving with text in the box.
        QCOMPARE(f.Control<QLineEdit>("Edit3")->text(), QString());
        QCOMPARE(f.Control<QLineEdit>("Edit3")->palette().color(QPalette::Text), QColor(Qt::black));
        QVERIFY(f.dialogs.shown().empty());  // three words: no question

        // Shift+H types "H"; the search runs on each key and ignores ASCII letter case, so Haus
        // and Hausaufgabe match while Maus - mouse has no h at all.
        QTest::keyClick(f.Control<QLineEdit>("Edit3"), Qt::Key_H, Qt::ShiftModifier);
        QCOMPARE(Results(f),
                 (QStringList{"Deutsch - Englisch", "Haus - house", "Hausaufgabe - homework"}));
        QVERIFY(f.Control<ResultsBox>("RichEdit1")->isVisible());
        QVERIFY(f.Control<QPushButton>("Button7")->isVisible());
        // The text becomes "HAUS" key by key, still ignoring letter case, so the same two pairs
        // stay.
        QTest::keyClicks(f.Control<QLineEdit>("Edit3"), "AUS");
        QCOMPARE(Results(f),
                 (QStringList{"Deutsch - Englisch", "Haus - house", "Hausaufgabe - homework"}));
        // setText runs the search as typing does; "ous" is only in the second words house and
        // mouse.
        f.Control<QLineEdit>("Edit3")->setText("ous");
        QCOMPARE(Results(f), (QStringList{"Deutsch - Englisch", "Haus - house", "Maus - mouse"}));

        // No pair contains "xyz": Label4 is shown and Timer4 started, while the box keeps the
        // results of the last search that found something.
        f.Control<QLineEdit>("Edit3")->setText("xyz");
        QVERIFY(f.Control<QLabel>("Label4")->isVisible());
        QVERIFY(Control<QTimer>(*f.form, "Timer4")->isActive());
        QCOMPARE(Results(f), (QStringList{"Deutsch - Englisch", "Haus - house", "Maus - mouse"}));
        // The handler is called directly, as the timer would when it fires; it hides Label4 but
        // does not stop the timer.
        MainWindowSeams::Run(*f.form, "Timer4Timer");
        QVERIFY(!f.Control<QLabel>("Label4")->isVisible());
        QVERIFY(Control<QTimer>(*f.form, "Timer4")->isActive());  // keeps ticking

        // Leaving and coming back compares exactly.
        f.Control<QLineEdit>("Edit3")->setText("HAUS");
        // Leaving Edit3 with text in it turns that text grey, the colour the placeholder uses.
        f.Control<QPushButton>("Button1")->setFocus();
        QTRY_VERIFY(!f.Control<QLineEdit>("Edit3")->hasFocus());
        QCOMPARE(f.Control<QLineEdit>("Edit3")->palette().color(QPalette::Text),
                 QColor(128, 128, 128));
        EnterSearchBox(f);
        // After coming back, "HAUS" finds no pair, although the typed "HAUS" earlier found two;
        // only the header line is left.
        QCOMPARE(Results(f), QStringList{"Deutsch - Englisch"});
        f.Control<QLineEdit>("Edit3")->setText("Haus");
        f.Control<QPushButton>("Button1")->setFocus();
        EnterSearchBox(f);
        QCOMPARE(Results(f),
                 (QStringList{"Deutsch - Englisch", "Haus - house", "Hausaufgabe - homework"}));
        QVERIFY(f.dialogs.shown().empty());
    }

    // "a" finds "Apfel" because ASCII letters ignore case, but "ä" finds only "Bär" and "Ä" only
    // "Ärger": umlauts are not folded to the other case.
    void umlautsMatchExactly_data() {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("a finds A") << "a" << QStringList{"D - E", "Apfel - Obst"};
        QTest::newRow("ä not Ä") << "ä" << QStringList{"D - E", "Bär - Tier"};
        QTest::newRow("Ä") << "Ä" << QStringList{"D - E", "Ärger - Wut"};
    }
    void umlautsMatchExactly() {
        QFETCH(QString, needle);
        QFETCH(QStringList, lines);
        WindowFixture f;
        f.Start();
        // The flag the store question leaves set once asked; arranged so the search runs on the
        // loaded words alone.
        f.Arrange().SearchLanguagesAsked = true;
        f.Arrange().FirstLanguage = "D";
        f.Arrange().SecondLanguage = "E";
        // FromQString turns the non-ASCII words into Text; a plain literal is used only for ASCII
        // ones.
        f.Arrange().FirstWords = {"Apfel", FromQString("Ärger"), FromQString("Bär")};
        f.Arrange().SecondWords = {"Obst", "Wut", "Tier"};
        // No Show and no focus: setting the text alone runs the search.
        f.Control<QLineEdit>("Edit3")->setText(needle);
        QCOMPARE(Results(f), lines);
    }

    // One word loaded: the store of the named pair is read either way round
    // and its words follow the loaded ones.
    void storeQuestion_data() {
        // storeName is the file name "first.second"; header is the line the box shows first, taken
        // from the names inside the store, not from the order the answers gave.
        QTest::addColumn<QString>("storeName");
        QTest::addColumn<QByteArray>("header");
        // The answers are Deutsch then Englisch in every row, so the rows test finding the file by
        // either order and by either letter case.
        QTest::newRow("as named") << "Deutsch.Englisch" << QByteArray("Deutsch - Englisch");
        QTest::newRow("other way round") << "Englisch.Deutsch" << QByteArray("Englisch - Deutsch");
        // One store on every system, as a file system that ignores case has it.
        QTest::newRow("letter case only") << "DEUTSCH.englisch" << QByteArray("DEUTSCH - englisch");
        QTest::newRow("letter case only, other way round")
            << "englisch.DEUTSCH" << QByteArray("englisch - DEUTSCH");
    }
    void storeQuestion() {
        QFETCH(QString, storeName);
        QFETCH(QByteArray, header);
        WindowFixture f;
        f.Start();
        QVERIFY(f.Show());
        // A single loaded pair, at most two words, so entering the search box asks for the store.
        f.Arrange().FirstWords = {"Hut"};
        f.Arrange().SecondWords = {"hat"};
        // The two names written into the file are split from its name at '.', keeping their letter
        // case; e.g. "Englisch.Deutsch" gives "Englisch\r\nDeutsch\r\n".
        const QByteArray names = storeName.section('.', 0, 0).toLatin1() + "\r\n" +
                                 storeName.section('.', 1, 1).toLatin1() + "\r\n";
        // Store layout as the test writes it: a first line, the two language names, the first
        // words, the second words, then one count line per pair.
        WriteStore(f, storeName,
                   "10:00:00\r\n" + names + "Haus\r\nHaut\r\nhouse\r\nskin\r\n3\r\n3\r\n");
        // Queued before entering the box, because both input boxes come during the focus change.
        f.dialogs.AnswerInput("Deutsch");
        f.dialogs.AnswerInput("Englisch");
        EnterSearchBox(f);
        // Exactly two input boxes, in this order, both with the caption checked next.
        QCOMPARE(f.dialogs.Texts(Kind::Input), (QStringList{kFirstQuestion, kSecondQuestion}));
        QCOMPARE(f.dialogs.shown()[0].caption, QStringLiteral("Sprache auswählen..."));
        // The store's words follow the loaded Hut/hat in store order, and the second words stay
        // aligned with them.
        QCOMPARE(f.State().FirstWords, (TextList{"Hut", "Haus", "Haut"}));
        QCOMPARE(f.State().SecondWords, (TextList{"hat", "house", "skin"}));
        // The count lines of the store are not taken into RepeatCounts.
        QVERIFY(f.State().RepeatCounts.empty());
        QVERIFY(f.State().SearchLanguagesAsked);
        // After the questions the box holds no text, so the next search starts empty.
        QCOMPARE(f.Control<QLineEdit>("Edit3")->text(), QString());
        f.Control<QLineEdit>("Edit3")->setText("ha");
        // "ha" matches hat, Haus and Haut; the header line comes from the store's own names, e.g.
        // "englisch - DEUTSCH".
        QCOMPARE(Results(f), (QStringList{header, "Hut - hat", "Haus - house", "Haut - skin"}));
    }

    // No words loaded and no window shown; setting text in Edit3 starts the question, and it
    // repeats until a pair names a readable store.
    void storeQuestionUntilAnswered() {
        WindowFixture f;
        f.Start();
        WriteStore(f, "Latein.Deutsch", "10:00:00\r\nLatein\r\nDeutsch\r\ndomus\r\nHaus\r\n3\r\n");
        // Too short to be a store: asked again.
        WriteStore(f, "Kurz.Lang", "10:00:00\r\nKurz\r\n");
        // Outside the store folder: never read.
        WriteBytes(f.folder.dataFolder() + "a.b", "t\r\nX\r\nY\r\nwort\r\nword\r\n3\r\n");
        // Answered in pairs: Spanisch/Italienisch has no store, Kurz/Lang is too short, "../a"/"b"
        // is refused as a name with a message, and Deutsch/Latein finds Latein.Deutsch the other
        // way round.
        for (const char* answer :
             {"Spanisch", "Italienisch", "Kurz", "Lang", "../a", "b", "Deutsch", "Latein"}) {
            f.dialogs.AnswerInput(answer);
        }
        f.Control<QLineEdit>("Edit3")->setText("do");
        // Four pairs, eight input boxes, and every queued answer consumed.
        QCOMPARE(f.dialogs.Texts(Kind::Input).size(), 8);
        QVERIFY(f.dialogs.AllAnswersUsed());
        // A name that cannot name a store is said so before asking again.
        QCOMPARE(f.dialogs.Texts(Kind::Message),
                 QStringList{"Der Sprachname \"../a\" kann nicht Teil eines Dateinamens im "
                             "Gesamtwortschatz sein. Ein Sprachname darf keines der Zeichen < > : "
                             "\" / \\ | ? * enthalten."});
        // The language order is taken from the store found, Latein first, not from the answers'
        // Deutsch first.
        QCOMPARE(f.State().FirstLanguage, Text("Latein"));
        // "do" is matched in "domus" only; Haus has no "do".
        QCOMPARE(Results(f), (QStringList{"Latein - Deutsch", "domus - Haus"}));
        // Never again in this run.
        f.Control<QLineEdit>("Edit3")->setText("d");
        QCOMPARE(f.dialogs.Texts(Kind::Input).size(), 8);
    }

    // Two empty answers end the question without a store and still set the flag, so it is not
    // asked again.
    void bothAnswersEmptyEndsTheQuestion() {
        WindowFixture f;
        f.Start();
        f.dialogs.AnswerInput("");
        f.dialogs.AnswerInput("");
        f.Control<QLineEdit>("Edit3")->setText("x");
        QCOMPARE(f.dialogs.Texts(Kind::Input).size(), 2);
        QVERIFY(f.State().SearchLanguagesAsked);
        // No words at all: the search says it is not possible.
        QVERIFY(f.Control<QLabel>("Label3")->isVisibleTo(f.form.get()));
        // Label3 says the search cannot run; Label4, the no-match label, stays hidden.
        QVERIFY(!f.Control<QLabel>("Label4")->isVisibleTo(f.form.get()));
        QVERIFY(Control<QTimer>(*f.form, "Timer3")->isActive());
        // Run directly as Timer3 would fire; it hides Label3 again.
        MainWindowSeams::Run(*f.form, "Timer3Timer");
        QVERIFY(!f.Control<QLabel>("Label3")->isVisibleTo(f.form.get()));
    }

    // Timer3 is started only by the emptied box here, not by a search that found something.
    void emptyingTheBoxKeepsTheResults() {
        WindowFixture f;
        f.Start();
        LoadExample(f);
        f.Control<QLineEdit>("Edit3")->setText("Maus");
        QVERIFY(!Control<QTimer>(*f.form, "Timer3")->isActive());
        f.Control<QLineEdit>("Edit3")->setText("");
        // Emptying the box starts Timer3 but neither hides the box nor clears its lines.
        QVERIFY(Control<QTimer>(*f.form, "Timer3")->isActive());
        QVERIFY(f.Control<ResultsBox>("RichEdit1")->isVisibleTo(f.form.get()));
        QCOMPARE(Results(f), (QStringList{"Deutsch - Englisch", "Maus - mouse"}));
        // The placeholder is no search text either.
        f.Control<QLineEdit>("Edit3")->setText("Vokabel suchen");
        QCOMPARE(Results(f), (QStringList{"Deutsch - Englisch", "Maus - mouse"}));
        // Nor does the placeholder count as a search that found nothing: Label4 stays hidden.
        QVERIFY(!f.Control<QLabel>("Label4")->isVisibleTo(f.form.get()));
    }

    // What the box shows, line by line, and what copying puts on the
    // clipboard: the lines the search has always given, built only when
    // asked for.
    void linesShownAndCopied_data() {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QStringList>("lines");
        const QString header = "Deutsch - Englisch";
        QTest::newRow("ous") << "ous" << QStringList{header, "Haus - house", "Maus - mouse"};
        // Every line but "Hund - " has an e or E, shown in the order of the loaded words.
        QTest::newRow("E in all but one") << "E"
                                          << QStringList{header,
                                                         "Haus - house",
                                                         "Maus - mouse",
                                                         "Hausaufgabe - homework",
                                                         QStringLiteral("Äpfel - apples"),
                                                         QStringLiteral("Straße - street"),
                                                         " - empty",
                                                         "to go - gehen"};
        QTest::newRow("ß") << QStringLiteral("ß")
                           << QStringList{header, QStringLiteral("Straße - street")};
        QTest::newRow("Ä") << QStringLiteral("Ä")
                           << QStringList{header, QStringLiteral("Äpfel - apples")};
        QTest::newRow("space inside") << "o g" << QStringList{header, "to go - gehen"};
        // "Hund" has no second word, since the second list is one shorter, so its line ends in " -
        // ".
        QTest::newRow("no partner") << "UND" << QStringList{header, "Hund - "};
        // An empty first word still gives a line, starting with " - ".
        QTest::newRow("empty first word") << "mpty" << QStringList{header, " - empty"};
    }
    void linesShownAndCopied() {
        QFETCH(QString, needle);
        QFETCH(QStringList, lines);
        WindowFixture f;
        f.Start();
        QVERIFY(f.Show());
        f.Arrange().SearchLanguagesAsked = true;
        f.Arrange().FirstLanguage = "Deutsch";
        f.Arrange().SecondLanguage = "Englisch";
        // Eight first words against seven second ones, so the last first word has no partner.
        f.Arrange().FirstWords = Texts({"Haus", "Maus", "Hausaufgabe", QStringLiteral("Äpfel"),
                                        QStringLiteral("Straße"), "", "to go", "Hund"});
        f.Arrange().SecondWords =
            Texts({"house", "mouse", "homework", "apples", "street", "empty", "gehen"});
        f.Control<QLineEdit>("Edit3")->setText(needle);

        ResultsBox* box = f.Control<ResultsBox>("RichEdit1");
        QCOMPARE(Results(f), lines);
        QAbstractItemModel* model = box->model();
        // One model row for each line, header included, with the same text.
        QCOMPARE(model->rowCount(), lines.size());
        for (int row = 0; row < lines.size(); ++row) {
            QCOMPARE(model->data(model->index(row, 0)).toString(), lines[row]);
        }

        box->setFocus();
        // Ctrl+A then Ctrl+C copies all rows joined by '\n', with no newline after the last.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), lines.join('\n'));

        // The last line alone, then from the second line to the end.
        const int last = static_cast<int>(lines.size()) - 1;
        // ClearAndSelect replaces the earlier select-all, so only the last row is copied.
        box->selectionModel()->select(model->index(last, 0), QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), lines[last]);
        // A range selection from row 1 copies every line but the header.
        box->selectionModel()->select(QItemSelection(model->index(1, 0), model->index(last, 0)),
                                      QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), lines.mid(1).join('\n'));
    }

    // The keys move through the lines as in a list: End to the last, Home
    // to the first; Tab leaves the box for the next control.
    void keysMoveAsInAList() {
        WindowFixture f;
        f.Start();
        QVERIFY(f.Show());
        LoadExample(f);
        // "H" gives the header and two pairs, rows 0 to 2, so End lands on row 2.
        f.Control<QLineEdit>("Edit3")->setText("H");
        ResultsBox* box = f.Control<ResultsBox>("RichEdit1");
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_End);
        QCOMPARE(box->currentIndex().row(), 2);
        QTest::keyClick(box, Qt::Key_Home);
        QCOMPARE(box->currentIndex().row(), 0);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentIndex().row(), 1);
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_VERIFY(!box->hasFocus());
    }

    void hidingAndSearchingAgain() {
        WindowFixture f;
        f.Start();
        LoadExample(f);
        f.Control<QLineEdit>("Edit3")->setText("M");
        // Button7 hides the results box and itself.
        f.Control<QPushButton>("Button7")->click();
        QVERIFY(!f.Control<ResultsBox>("RichEdit1")->isVisibleTo(f.form.get()));
        QVERIFY(!f.Control<QPushButton>("Button7")->isVisibleTo(f.form.get()));
        // The next search that finds something shows both again.
        f.Control<QLineEdit>("Edit3")->setText("Ma");
        QVERIFY(f.Control<ResultsBox>("RichEdit1")->isVisibleTo(f.form.get()));
        QVERIFY(f.Control<QPushButton>("Button7")->isVisibleTo(f.form.get()));
    }
};

PAUKOMAT_TEST_MAIN(WordSearchTest)
#include "word_search_test.moc"
