/*
 * Drives the test-sheet flow end to end through WindowFixture: Button12Click puts the main window
 * in test mode, Button13 opens a list or spreadsheet for the test, Button14 shows TForm3, whose
 * Button1 draws a sheet into the preview window and Button3 saves it as a bitmap. Answers for the
 * open, import and save dialogs are queued on the fixture's scripted dialogs before the click that
 * asks for them, and the texts it records show which messages and error reports came up. Several
 * tests take an AppState snapshot before an action to prove that previewing draws from the chosen
 * file alone and leaves the loaded words, languages and repeat counts as they were.
 */
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QtEndian>
#include <set>

#include "app/window_geometry.h"
#include "count_fixtures.h"
#include "lists/list_file.h"
#include "main_window_seams.h"
#include "platform/outer_size.h"
#include "test_main.h"
#include "testsheet/preview_size.h"
#include "text_fixtures.h"
#include "ui_test_dialog.h"
#include "window_fixture.h"

using Kind = ScriptedDialogs::Kind;

namespace {

// The message expected when more words are asked for than the test file holds.
const QString kTooMany = QStringLiteral(
    "Der Wert ist zu groß. Es können nicht so viele Vokabeln aus dieser Liste generiert werden.");

// A current-format list of the given words, each with its translation.
QString WriteList(const WindowFixture& f, const QString& name, const Text& first,
                  const Text& second, const TextList& words) {
    // The file goes in the fixture's folder; each translation is its word with "-t" appended, so
    // "cat" pairs with "cat-t".
    const QString path = f.folder.path(name);
    TextList translations;
    for (const Text& word : words) {
        translations.push_back(word + "-t");
    }
    WriteListFile(path, "12:00:00", first, second, words, translations);
    return path;
}

// The four widgets shown only in test mode: two labels, the opening button Button13 and the next
// button Button14.
std::vector<QWidget*> TestModeControls(WindowFixture& f) {
    return {f.Control<QLabel>("Label10"), f.Control<QLabel>("Label11"),
            f.Control<QPushButton>("Button13"), f.Control<QPushButton>("Button14")};
}

bool Shown(const WindowFixture& f, QWidget* w) {
    // isVisibleTo the central widget asks whether the widget would be visible once its ancestors
    // are, so the check holds whether or not the main window itself is on screen.
    return w->isVisibleTo(f.form->centralWidget());
}

// Compares drawn words without regard to order; duplicates collapse, which the size checks use to
// find repeats.
std::set<Text> AsSet(const TextList& list) {
    return {list.begin(), list.end()};
}

// Reads a little-endian 32-bit value at a byte offset, as the BMP header stores its fields; the
// caller keeps the offset inside the array.
quint32 Le32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
// The 16-bit form, used for the header's bits-per-pixel field.
quint16 Le16(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

}  // namespace

class TestFlowTest : public QObject {
    Q_OBJECT
  private slots:
    void testModeShowsItsControls_data() {
        QTest::addColumn<bool>("wordsLoaded");
        QTest::newRow("nothing loaded") << false;
        QTest::newRow("a list loaded") << true;
    }
    void testModeShowsItsControls() {
        QFETCH(bool, wordsLoaded);
        WindowFixture f;
        f.StartAll();
        if (wordsLoaded) {
            // One word is loaded through Button1Click first, so Button14 can be checked with words
            // present.
            f.dialogs.AnswerOpen(WriteList(f, "a.pauko1", "Englisch", "Deutsch", {"cat"}));
            MainWindowSeams::Run(*f.form, "Button1Click");
        }
        // RichEdit1 and Button7 are shown first so that entering test mode is seen to hide them.
        f.Control<ResultsBox>("RichEdit1")->show();
        f.Control<QPushButton>("Button7")->show();
        const TextList wordsBefore = f.State().FirstWords;
        MainWindowSeams::Run(*f.form, "Button12Click");
        for (QWidget* w : TestModeControls(f)) {
            QVERIFY2(Shown(f, w), qPrintable(w->objectName()));
        }
        for (QWidget* w : std::initializer_list<QWidget*>{
                 f.Control<QPushButton>("Button6"), f.Control<QPushButton>("Button3"),
                 f.Control<QLineEdit>("Edit1"), f.Control<QLineEdit>("Edit4"),
                 f.Control<QComboBox>("ComboBox1"), f.Control<QComboBox>("ComboBox2"),
                 f.Control<ResultsBox>("RichEdit1"), f.Control<QPushButton>("Button7")}) {
            QVERIFY2(!Shown(f, w), qPrintable(w->objectName()));
        }
        // Button14 is enabled only when there are words to test on.
        QCOMPARE(f.Control<QPushButton>("Button14")->isEnabled(), wordsLoaded);
        // Entering test mode leaves the loaded words untouched.
        QCOMPARE(f.State().FirstWords, wordsBefore);
    }

    void openingAListForTheTest() {
        WindowFixture f;
        f.StartAll();
        MainWindowSeams::Run(*f.form, "Button12Click");
        QVERIFY(!f.Control<QPushButton>("Button14")->isEnabled());
        // A stale repeat count that loading must replace: each loaded word gets "3", whatever the
        // counts were before.
        f.Arrange().RepeatCounts = CountsOf({"9"});
        const QString path = WriteList(f, "b.pauko1", "Englisch", "Deutsch", {"cat", "dog"});
        f.dialogs.AnswerOpen(path);
        f.Control<QPushButton>("Button13")->click();
        QCOMPARE(f.State().FirstWords, (TextList{"cat", "dog"}));
        QCOMPARE(f.State().SecondWords, (TextList{"cat-t", "dog-t"}));
        QCOMPARE(f.State().RepeatCounts.Texts(), (TextList{"3", "3"}));
        QCOMPARE(f.State().FirstLanguage, Text("Englisch"));
        QCOMPARE(f.form->LastOpenedPath(), path);
        // Opening a list for the test enables Button14 at once.
        QVERIFY(f.Control<QPushButton>("Button14")->isEnabled());
        // Test mode stays; nothing of loading a list's view comes back.
        QVERIFY(Shown(f, f.Control<QPushButton>("Button13")));
        QVERIFY(!Shown(f, f.Control<QPushButton>("Button6")));
    }

    // A spreadsheet's rows, opened for the test and drawn on the sheet;
    // a file refused whole leaves the loaded words alone.
    void sheetFromSpreadsheetRows() {
        WindowFixture f;
        f.StartAll();
        MainWindowSeams::Run(*f.form, "Button12Click");
        const QString path = f.folder.path("tabelle.csv");
        // A header row of language names, a quoted field that holds the separator, and a blank row
        // that the import skips, with CRLF line ends.
        WriteBytes(path,
                   "\xEF\xBB\xBF"
                   "Englisch;Deutsch\r\ncat;Katze\r\n\"a; b\";c\r\n\r\n"
                   "dog;Hund\r\n");
        f.dialogs.AnswerOpen(path);
        // The import dialog is answered with its preset settings; its recorded text is the file
        // path.
        f.dialogs.AnswerImportPreset();
        f.Control<QPushButton>("Button13")->click();
        QCOMPARE(f.dialogs.Texts(Kind::ImportTable), QStringList{path});
        QCOMPARE(f.State().FirstWords, (TextList{"cat", "a; b", "dog"}));
        QCOMPARE(f.State().SecondWords, (TextList{"Katze", "c", "Hund"}));
        QCOMPARE(f.State().RepeatCounts.Texts(), (TextList{"3", "3", "3"}));
        QVERIFY(f.Control<QPushButton>("Button14")->isEnabled());
        f.Control<QPushButton>("Button14")->click();
        TForm3& d = *f.testDialog;
        // Three words asked for, the whole list, so every row must be drawn.
        d.ui->LabeledEdit3->setText(QStringLiteral("3"));
        d.ui->Button1->click();
        QVERIFY(f.dialogs.Texts(Kind::ErrorReport).isEmpty());
        QCOMPARE(d.DrawnSheet().firstLanguage, Text("Englisch"));
        QCOMPARE(d.DrawnSheet().secondLanguage, Text("Deutsch"));
        QCOMPARE(AsSet(d.DrawnSheet().words), (std::set<Text>{"cat", "a; b", "dog"}));

        const QString cyrillic = f.folder.path("ru.csv");
        WriteBytes(cyrillic, "Deutsch;Russisch\nHaus;\xD0\xB4\xD0\xBE\xD0\xBC\n");
        // Test mode is entered again before the second file, which the import refuses.
        MainWindowSeams::Run(*f.form, "Button12Click");
        f.dialogs.AnswerOpen(cyrillic);
        f.dialogs.AnswerImportPreset();
        f.Control<QPushButton>("Button13")->click();
        // A refused file yields exactly one error report, which quotes the word it refused; the
        // words and language of the first file stay loaded.
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport).size(), 1);
        QVERIFY(f.dialogs.Texts(Kind::ErrorReport)[0].contains(QStringLiteral("\"дом\"")));
        QCOMPARE(f.State().FirstWords, (TextList{"cat", "a; b", "dog"}));
        QCOMPARE(f.State().FirstLanguage, Text("Englisch"));
    }

    void openingCancelledOrFailing_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("wordsBefore");
        QTest::newRow("cancelled, nothing loaded") << true << false;
        QTest::newRow("cancelled, words loaded") << true << true;
        QTest::newRow("missing file, nothing loaded") << false << false;
        QTest::newRow("missing file, words loaded") << false << true;
    }
    void openingCancelledOrFailing() {
        QFETCH(bool, cancel);
        QFETCH(bool, wordsBefore);
        WindowFixture f;
        f.StartAll();
        if (wordsBefore) {
            f.Arrange().FirstWords = {"cat"};
            f.Arrange().SecondWords = {"Katze"};
        }
        f.Arrange().RepeatCounts = CountsOf({"3"});
        MainWindowSeams::Run(*f.form, "Button12Click");
        // nullopt answers the open dialog as cancelled; otherwise it gets a path to a file that
        // was not written.
        f.dialogs.AnswerOpen(cancel ? std::nullopt
                                    : std::optional<QString>(f.folder.path("fehlt.pauko1")));
        f.Control<QPushButton>("Button13")->click();
        // The repeat counts are emptied whether the open is cancelled or fails, even when words
        // stay loaded.
        QVERIFY(f.State().RepeatCounts.empty());
        QCOMPARE(f.Control<QPushButton>("Button14")->isEnabled(), wordsBefore);
        // Only a failing file raises an error report; a cancelled dialog is silent.
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport).size(), cancel ? 0 : 1);
    }

    void nextShowsTheDialogAndEndsTestMode() {
        WindowFixture f;
        f.StartAll();
        f.Arrange().FirstWords = {"cat"};
        MainWindowSeams::Run(*f.form, "Button12Click");
        f.Control<QPushButton>("Button14")->click();
        // Next shows the dialog and leaves test mode, yet the normal list-loading controls such as
        // Button6 stay hidden too.
        QVERIFY(f.testDialog->isVisible());
        for (QWidget* w : TestModeControls(f)) {
            QVERIFY2(!Shown(f, w), qPrintable(w->objectName()));
        }
        QVERIFY(!Shown(f, f.Control<QPushButton>("Button6")));
    }

    void cancelHidesTheDialogAndKeepsItsValues() {
        WindowFixture f;
        f.StartAll();
        f.Arrange().FirstWords = {"cat"};
        TForm3& d = *f.testDialog;
        MainWindowSeams::Run(*f.form, "Button12Click");
        MainWindowSeams::Run(*f.form, "Button14Click");
        // Values set in the dialog survive Cancel (Button2) and a second trip through test mode,
        // since the same TForm3 is only hidden and shown again.
        d.ui->LabeledEdit1->setText("Lektion 7");
        d.ui->CheckBox3->setChecked(true);
        d.ui->Edit7->setText("19");
        d.ui->Button2->click();
        QVERIFY(!d.isVisible());
        MainWindowSeams::Run(*f.form, "Button12Click");
        MainWindowSeams::Run(*f.form, "Button14Click");
        QVERIFY(d.isVisible());
        QCOMPARE(d.ui->LabeledEdit1->text(), QStringLiteral("Lektion 7"));
        QVERIFY(d.ui->CheckBox3->isChecked());
        QCOMPARE(d.ui->Edit7->text(), QStringLiteral("19"));
    }

    // The sheet asks the previewed file's words only and leaves the loaded
    // words as they are.
    void previewDrawsFromTheFileAlone_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<bool>("tooMany");
        QTest::newRow("all 10") << 10 << 10 << false;
        QTest::newRow("9") << 9 << 9 << false;
        // Asking for 11 of 10 words draws none and shows kTooMany as a message, not as an error
        // report.
        QTest::newRow("11 of 10") << 11 << 0 << true;
        QTest::newRow("0") << 0 << 0 << false;
    }
    void previewDrawsFromTheFileAlone() {
        QFETCH(int, count);
        QFETCH(int, drawn);
        QFETCH(bool, tooMany);
        WindowFixture f;
        f.StartAll();
        // Words of another pair loaded before, then the list of the test.
        f.dialogs.AnswerOpen(
            WriteList(f, "other.pauko1", "Latein", "Deutsch", Numbered("lat", 30)));
        MainWindowSeams::Run(*f.form, "Button1Click");
        const TextList testWords = Numbered("en", 10);
        f.dialogs.AnswerOpen(WriteList(f, "test.pauko1", "Englisch", "Deutsch", testWords));
        MainWindowSeams::Run(*f.form, "Button13Click");
        // The snapshot is taken after the test list is opened, so it holds whatever that opening
        // left; the previews must not change it.
        const AppState before = f.State();

        TForm3& d = *f.testDialog;
        d.ui->LabeledEdit3->setText(QString::number(count));
        // Drawing twice checks that a repeated preview again gives distinct words from the file
        // and again leaves the state alone.
        for (int run = 0; run < 2; ++run) {
            f.dialogs.Clear();
            d.ui->Button1->click();
            const Sheet& sheet = d.DrawnSheet();
            QCOMPARE(int(sheet.words.size()), drawn);
            // An equal set size shows that no word was drawn twice.
            QCOMPARE(int(AsSet(sheet.words).size()), drawn);
            for (const Text& word : sheet.words) {
                QVERIFY2(AsSet(testWords).count(word) == 1, word.c_str());
            }
            QCOMPARE(sheet.firstLanguage, Text("Englisch"));
            QCOMPARE(f.dialogs.Texts(Kind::Message),
                     tooMany ? QStringList{kTooMany} : QStringList());
            QVERIFY(f.dialogs.Texts(Kind::ErrorReport).isEmpty());
            QVERIFY(f.preview->isVisible());
            QCOMPARE(f.State().FirstWords, before.FirstWords);
            QCOMPARE(f.State().SecondWords, before.SecondWords);
            QCOMPARE(f.State().RepeatCounts.Texts(), before.RepeatCounts.Texts());
            QCOMPARE(f.State().FirstLanguage, before.FirstLanguage);
        }
        // Points per word is still its initial 1, so the total equals the word count asked for.
        QCOMPARE(d.TotalPoints, count);
    }

    void previewFailures_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("file");  // "" none chosen, "missing", "short"
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("previewShown");
        QTest::newRow("words no integer") << "zehn"
                                          << "good"
                                          << "'zehn' ist kein gültiger Integerwert." << true;
        QTest::newRow("no file chosen") << "1"
                                        << ""
                                        << "Datei  kann nicht geöffnet werden. "
                                           "Das System kann die angegebene Datei oder den Pfad "
                                           "nicht finden."
                                        << false;
        QTest::newRow("file too short") << "1"
                                        << "short"
                                        << "Listenindex überschreitet das Maximum (2)." << false;
    }
    void previewFailures() {
        QFETCH(QString, words);
        QFETCH(QString, file);
        QFETCH(QString, error);
        QFETCH(bool, previewShown);
        WindowFixture f;
        f.StartAll();
        TForm3& d = *f.testDialog;
        // ChooseInOpenDialog sets the file that Button1 will read; the first preview with 3 points
        // and the initial 1 word sets TotalPoints to 3.
        MainWindowSeams::ChooseInOpenDialog(
            *f.form, WriteList(f, "good.pauko1", "Englisch", "Deutsch", {"cat", "dog"}));
        d.ui->LabeledEdit2->setText("3");
        d.ui->Button1->click();  // a sheet on the screen first
        QVERIFY(f.preview->isVisible());
        // copy() takes a deep copy, so a later redraw of the preview's image cannot change the
        // snapshot.
        const QImage sheetBefore = f.preview->Image().copy();
        const AppState before = f.State();

        if (file.isEmpty()) {
            // An empty choice leaves no file name, so the expected error has nothing between
            // "Datei" and "kann" but two spaces.
            MainWindowSeams::ChooseInOpenDialog(*f.form, QString());
        } else if (file == "short") {
            MainWindowSeams::ChooseInOpenDialog(*f.form, f.folder.path("kurz.pauko1"));
            // The file holds only a time line and one language line, so reading the list runs past
            // its last line.
            WriteBytes(f.form->LastOpenedPath(), "12:00:00\r\nEnglisch\r\n");
        }
        d.ui->LabeledEdit2->setText("5");
        d.ui->LabeledEdit3->setText(words);
        f.dialogs.Clear();
        d.ui->Button1->click();
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport), QStringList{error});
        // A bad word count keeps the old preview on screen; a file that cannot be read hides it.
        QCOMPARE(f.preview->isVisible(), previewShown);
        // In every case the preview image is not redrawn.
        QVERIFY(f.preview->Image() == sheetBefore);
        QCOMPARE(f.State().FirstWords, before.FirstWords);
        QCOMPARE(f.State().SecondWords, before.SecondWords);
        // The total is taken before the file is read.
        QCOMPARE(d.TotalPoints, words == "1" ? 5 : 3);
    }

    void previewSizeFollowsTheScreenHeight_data() {
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<QSize>("outer");
        // The outer height is 40 pixels less than the screen height, e.g. 768 gives 728.
        QTest::newRow("768") << 768 << QSize(511, 728);
        QTest::newRow("1024") << 1024 << QSize(690, 984);
        QTest::newRow("1080") << 1080 << QSize(730, 1040);
    }
    void previewSizeFollowsTheScreenHeight() {
        QFETCH(int, screenHeight);
        QFETCH(QSize, outer);
        QCOMPARE(PreviewOuterSize(screenHeight), outer);
    }

    void previewWindowAndImageTakeTheScreensSize() {
        WindowFixture f;
        f.StartAll();
        MainWindowSeams::ChooseInOpenDialog(
            *f.form, WriteList(f, "a.pauko1", "Englisch", "Deutsch", {"cat"}));
        f.testDialog->Button1Click();
        const int screenHeight = f.preview->screen()->geometry().height();
        const QSize outer = PreviewOuterSize(screenHeight);
        // The client area is the outer size less a single window frame, and the image is drawn at
        // exactly that client size.
        const QSize client = ClientSizeFor(outer, kSingleFrame);
        QCOMPARE(f.preview->size(), client);
        QCOMPARE(f.preview->Image().size(), client);
        QCOMPARE(f.preview->pos(), QPoint(0, 0));
        QCOMPARE(f.preview->OuterWidth(), outer.width());
        QCOMPARE(f.preview->windowTitle(), QStringLiteral("Form2"));
        // The sheet is laid out for the outer width, not the client width.
        QCOMPARE(f.testDialog->DrawnSheet().outerWidth, outer.width());
        // The close box only hides it; the next preview shows it again.
        QVERIFY(f.preview->close());
        QVERIFY(!f.preview->isVisible());
        f.testDialog->Button1Click();
        QVERIFY(f.preview->isVisible());
    }

    void bitmapNameGetsBmpAppended_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "blatt"
                                      << "blatt.bmp";
        QTest::newRow("already .bmp") << "blatt.bmp"
                                      << "blatt.bmp.bmp";
    }
    void bitmapNameGetsBmpAppended() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        WindowFixture f;
        f.StartAll();
        TForm3& d = *f.testDialog;
        MainWindowSeams::ChooseInOpenDialog(
            *f.form, WriteList(f, "a.pauko1", "Englisch", "Deutsch", {"cat", "dog", "bird"}));
        d.ui->LabeledEdit3->setText("3");
        d.ui->CheckBox3->setChecked(true);
        f.dialogs.AnswerSave(f.folder.path(chosen));
        d.ui->Button3->click();
        // Every queued answer was taken, so the save dialog was asked for exactly once.
        QVERIFY(f.dialogs.AllAnswersUsed());
        QVERIFY(f.dialogs.Texts(Kind::ErrorReport).isEmpty());
        // The save dialog's recorded text is its filter, a description and a pattern split by a
        // pipe.
        QCOMPARE(f.dialogs.Texts(Kind::SaveFile), QStringList{"Bitmaps (*.bmp)|*.bmp"});
        QVERIFY(f.preview->isVisible());
        // Exactly one file matching blatt* is created.
        const QStringList files = QDir(f.folder.root()).entryList({"blatt*"}, QDir::Files);
        QCOMPARE(files, QStringList{written});

        // An uncompressed bitmap of 24 bits a pixel at the image's size.
        const QByteArray bytes = ReadBytes(f.folder.path(written));
        const QSize size = f.preview->Image().size();
        // More than the 54 bytes of the file and info headers, so pixel data follows.
        QVERIFY(bytes.size() > 54);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        // Offset 2 holds the whole file size, 18 and 22 the width and height, 28 the bits per
        // pixel, and 30 the compression, where 0 means none.
        QCOMPARE(Le32(bytes, 2), quint32(bytes.size()));
        QCOMPARE(int(Le32(bytes, 18)), size.width());
        QCOMPARE(int(Le32(bytes, 22)), size.height());
        QCOMPARE(Le16(bytes, 28), quint16(24));
        QCOMPARE(Le32(bytes, 30), quint32(0));

        // What was drawn: the border, the line under the header, the sheet
        // the preview shows.
        QImage image;
        QVERIFY(image.loadFromData(bytes, "BMP"));
        const int w = size.width();
        const int h = size.height();
        const QRgb black = qRgb(0, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        // The corners and the bottom edge are black border; one pixel in from the left edge is
        // white.
        QCOMPARE(image.pixel(0, 0), black);
        QCOMPARE(image.pixel(w - 1, h - 1), black);
        QCOMPARE(image.pixel(w / 2, h - 1), black);
        QCOMPARE(image.pixel(1, h / 2), white);
        // The line under the header lies on row 31 and spans columns 17 to w - 18; the pixels just
        // outside it are white.
        QCOMPARE(image.pixel(16, 31), white);
        QCOMPARE(image.pixel(17, 31), black);
        QCOMPARE(image.pixel(w / 2, 31), black);
        QCOMPARE(image.pixel(w - 18, 31), black);
        QCOMPARE(image.pixel(w - 17, 31), white);
        // Both sides are converted to RGB32 so only the pixels count, and the saved image must
        // match the preview pixel for pixel.
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                 f.preview->Image().convertToFormat(QImage::Format_RGB32));
    }

    void bitmapCancelledOrFailing_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("previewShown");
        // A cancelled save dialog stops before any preview is drawn.
        QTest::newRow("cancelled") << true << "1"
                                   << ""
                                   << "" << false;
        QTest::newRow("preview fails") << false << "x"
                                       << "blatt"
                                       << "'x' ist kein gültiger Integerwert." << false;
        // The name gets ".bmp" and the preview is drawn, but writing into a missing folder fails.
        QTest::newRow("folder missing")
            << false << "1"
            << "fehlt/blatt"
            << "Datei \"%1/fehlt/blatt.bmp\" kann nicht erstellt werden. Das System kann die "
               "angegebene Datei oder den Pfad nicht finden."
            << true;
    }
    void bitmapCancelledOrFailing() {
        QFETCH(bool, cancel);
        QFETCH(QString, words);
        QFETCH(QString, target);
        QFETCH(QString, error);
        QFETCH(bool, previewShown);
        WindowFixture f;
        f.StartAll();
        TForm3& d = *f.testDialog;
        MainWindowSeams::ChooseInOpenDialog(
            *f.form, WriteList(f, "a.pauko1", "Englisch", "Deutsch", {"cat"}));
        const QStringList filesBefore =
            QDir(f.folder.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        d.ui->LabeledEdit3->setText(words);
        f.dialogs.AnswerSave(cancel ? std::nullopt : std::optional<QString>(f.folder.path(target)));
        d.ui->Button3->click();
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport),
                 error.isEmpty() ? QStringList()
                                 : QStringList{QString(error).replace("%1", f.folder.root())});
        QCOMPARE(f.preview->isVisible(), previewShown);
        QCOMPARE(QDir(f.folder.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 filesBefore);
    }
};

PAUKOMAT_TEST_MAIN(TestFlowTest)
#include "test_flow_test.moc"
