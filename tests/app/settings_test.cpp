#include <QAction>
#include <QDir>
#include <QScreen>
#include <QTest>

#include "app/widget_text.h"
#include "main_window_seams.h"
#include "platform/file_write.h"
#include "platform/shown_text.h"
#include "platform/text.h"
#include "test_main.h"
#include "window_fixture.h"

using Kind = ScriptedDialogs::Kind;

namespace {

// The lines written at the first close when there was no settings file.
QStringList DefaultLines() {
    return {
        "1",
        "Filtern",
        "189",
        "115",
        "0",
        "209",
        "5",
        "Vokabeldatei laden",
        "Vokabeldatei erstellen",
        "Vokabel hinzufügen",
        "Vokabeldatei Speichern",
        "Schließen",
        "Abfrage Starten",
        "Suchfeld verstecken",
        "Einstellungen - Reset",
        "Einstellungen",
        "Menü ändern",
        "Menüpunkt ändern",
        "",
        "Es werden",
        "Die Suche ist leider nicht möglich. Es ist keine Datei geöffnet.",
        "Es konnte keine Vokabel gefunden werden.",
        "Geschwindigkeit",
        "Folgende Sprachen für die Suche zu begin des Programms laden (zwei Sprachen "
        "erforderlich):",
        "Objekte neu beschriften:",
        "(Neue Beschriftung in das Textfeld tippen und es anschließend auf das bereffende Objek "
        "ziehen.)",
        "Tippfehler zugelassen.",
        "Leerzeichen ignorieren",
        "Einblendeeffekte aktivieren",
        "&Datei",
        "&Neu",
        "&Speichern",
        "&Laden",
        "&Beenden",
        "Paukomat",
        "H&ilfe bei dem Umbenennen eines Menüs",
        "&Hilfe",
        "Erste Sprache - Zweite Sprache",
        "Zweite Sprache - Erste Sprache",
        "Zufällige Auswahl",
        "Vokabeltest erstellen",
        "Datei öffnen",
        "Einen Vokabeltest erstellen:",
        "Datei laden...",
        "Weiter",
        "Weiter"};
}

// A complete file whose every value differs from the design state:
// TypoAllowance 4, spaces not ignored, window at 300/200, effects on,
// height 300, track bar 2, captions "C7" to "C45".
TextList CustomLines() {
    // "Nicht Filtern" leaves the filter box unchecked, because only the exact text "Filtern" turns
    // it on (see exactTextLines).
    TextList lines{"4", "Nicht Filtern", "300", "200", "1", "300", "2"};
    // i runs from 7 to 45, so each caption names its own line and the list has 46 lines, the same
    // count the program writes.
    for (int i = 7; i < 46; ++i) {
        lines.push_back("C" + IntToStr(i));
    }
    return lines;
}

}  // namespace

// Every slot builds a fresh WindowFixture, so each test starts from the design state.
class SettingsTest : public QObject {
    Q_OBJECT
  private slots:
    void defaultsAreWrittenAtFirstClose() {
        WindowFixture f;
        f.Start();
        // Answering no to the closing question makes CloseQuery return false, yet the file is
        // already written. It is checked here while the window stays open.
        f.dialogs.AnswerConfirm(false);
        QVERIFY(!MainWindowSeams::CloseQuery(*f.form));
        const QStringList expected = DefaultLines();
        const TextList lines = f.settingsLines();
        // The file has exactly 46 lines, no more and no fewer.
        QCOMPARE(lines.size(), std::size_t(46));
        for (int i = 0; i < 46; ++i) {
            QCOMPARE(ToQString(lines[static_cast<std::size_t>(i)]), expected[i]);
        }
        // Windows-1252 bytes and CR LF after every line, the last included.
        const QByteArray bytes = ReadBytes(f.settingsPath());
        // The ß of "Schließen" must be the single byte 0xDF, not a two-byte UTF-8 sequence.
        QVERIFY(
            bytes.contains("Schlie\xDF"
                           "en\r\n"));
        // The last line also ends with CR LF, so a reader finds no partial line at the end.
        QVERIFY(bytes.endsWith("Weiter\r\nWeiter\r\n"));
    }

    void roundTripWithRelabelledCaptions() {
        WindowFixture f;
        {
            TForm1& w = f.Start();
            // Captions with an ampersand, non-ASCII letters, an empty menu text, a menu title, a
            // radio item and the window title all travel through the file as plain lines and must
            // come back unchanged.
            f.Control<QPushButton>("Button1")->setText(QStringLiteral("Zürich &laden"));
            SetCaption(f.Control<QLabel>("Label1"), QStringLiteral("Speichern war Erfolgreich."));
            f.Control<QAction>("Neu1")->setText(QString());  // an emptied menu caption
            f.Control<QMenu>("Datei1")->setTitle(QStringLiteral("Ärger"));
            f.Control<QRadioButton>("RadioGroup1Item1")->setText(QStringLiteral("Rückwärts"));
            w.setWindowTitle(QStringLiteral("Mein Paukomat ß"));
            f.Control<QCheckBox>("CheckBox1")->setChecked(false);
            f.Control<QCheckBox>("CheckBox2")->setChecked(true);
            f.Control<QSlider>("TrackBar1")->setValue(2);
            // TypoAllowance is set on the state directly, not through Edit2. Because the reloaded
            // Edit2 must still show "7", the box has to be filled from the state at start.
            f.Arrange().TypoAllowance = 7;
            w.move(250, 140);
            MainWindowSeams::SetOuterHeight(w, 432);
            // A yes answer lets the window close. AllAnswersUsed below checks that this one
            // scripted answer was asked for.
            f.dialogs.AnswerConfirm(true);
            QVERIFY(MainWindowSeams::CloseQuery(w));
        }
        // Starting again on the same fixture reads the file that was just written.
        TForm1& w = f.Start();
        QVERIFY(f.dialogs.AllAnswersUsed());
        QCOMPARE(f.Control<QPushButton>("Button1")->text(), QStringLiteral("Zürich &laden"));
        QCOMPARE(f.Control<QLabel>("Label1")->text(), QStringLiteral("Speichern war Erfolgreich."));
        QCOMPARE(f.Control<QAction>("Neu1")->text(), QString());
        QCOMPARE(f.Control<QMenu>("Datei1")->title(), QStringLiteral("Ärger"));
        QCOMPARE(f.Control<QRadioButton>("RadioGroup1Item1")->text(), QStringLiteral("Rückwärts"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Mein Paukomat ß"));
        QVERIFY(!f.Control<QCheckBox>("CheckBox1")->isChecked());
        QVERIFY(f.Control<QCheckBox>("CheckBox2")->isChecked());
        // CheckBox2 was saved checked, so after loading, Label5 and the track bar are enabled and
        // Timer1 is running.
        QVERIFY(f.Control<QLabel>("Label5")->isEnabled());
        QVERIFY(f.Control<QSlider>("TrackBar1")->isEnabled());
        QVERIFY(Control<QTimer>(w, "Timer1")->isActive());
        QCOMPARE(f.Control<QSlider>("TrackBar1")->value(), 2);
        QCOMPARE(f.State().TypoAllowance, 7);
        QCOMPARE(f.Control<QLineEdit>("Edit2")->text(), QStringLiteral("7"));
        QCOMPARE(w.pos(), QPoint(250, 140));
        QCOMPARE(MainWindowSeams::OuterHeight(w), 432);
    }

    // A broken file stops reading at the failing line: what came before is
    // applied, the rest keeps its design state, and the window opens.
    void loadFailures_data() {
        QTest::addColumn<int>("badLine");    // -1: none
        QTest::addColumn<int>("lineCount");  // lines kept of the custom file
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("applied");  // steps applied: 0 nothing ... 8 all
        QTest::newRow("empty file") << -1 << 0 << "Listenindex überschreitet das Maximum (0)." << 0;
        QTest::newRow("line 0") << 0 << 46 << "'x' ist kein gültiger Integerwert." << 0;
        QTest::newRow("line 2") << 2 << 46 << "'x' ist kein gültiger Integerwert." << 1;
        QTest::newRow("line 3") << 3 << 46 << "'x' ist kein gültiger Integerwert." << 2;
        QTest::newRow("line 5") << 5 << 46 << "'x' ist kein gültiger Integerwert." << 4;
        QTest::newRow("line 6") << 6 << 46 << "'x' ist kein gültiger Integerwert." << 5;
        QTest::newRow("45 lines") << -1 << 45 << "Listenindex überschreitet das Maximum (45)." << 7;
        // A surplus 47th line is ignored and no error is shown.
        QTest::newRow("47 lines") << -1 << 47 << QString() << 8;
    }
    void loadFailures() {
        QFETCH(int, badLine);
        QFETCH(int, lineCount);
        QFETCH(QString, error);
        QFETCH(int, applied);
        WindowFixture f;
        TextList lines = CustomLines();
        // This extra line makes the 47-line row possible; resize drops it for every shorter count.
        lines.push_back("beyond the last line");
        lines.resize(static_cast<std::size_t>(lineCount));
        if (badLine >= 0) {
            lines[static_cast<std::size_t>(badLine)] = "x";
        }
        QDir().mkpath(f.folder.dataFolder());
        WriteTextFile(f.settingsPath(), lines);

        TForm1& w = f.Start();
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport),
                 error.isEmpty() ? QStringList() : QStringList{error});
        // Each check compares "shows the custom value" with "its step was applied", so one
        // assertion covers both the applied case and the untouched case.
        QCOMPARE(f.State().TypoAllowance == 4, applied >= 1);
        QCOMPARE(f.Control<QLineEdit>("Edit2")->text() == "4", applied >= 1);
        // CheckBox1 is on in the design state and off in the custom file, so this test is
        // inverted.
        QCOMPARE(f.Control<QCheckBox>("CheckBox1")->isChecked(), applied < 1);
        QCOMPARE(w.pos().x() == 300, applied >= 2);
        QCOMPARE(w.pos().y() == 200, applied >= 3);
        QCOMPARE(f.Control<QCheckBox>("CheckBox2")->isChecked(), applied >= 4);
        QCOMPARE(MainWindowSeams::OuterHeight(w) == 300, applied >= 5);
        QCOMPARE(f.Control<QSlider>("TrackBar1")->value() == 2, applied >= 6);
        QCOMPARE(f.Control<QPushButton>("Button1")->text() == "C7", applied >= 7);
        QCOMPARE(f.Control<QPushButton>("Button15")->text() == "C45", applied >= 8);
        // Label5 and the track bar follow the effects box all the same.
        QCOMPARE(f.Control<QLabel>("Label5")->isEnabled(),
                 f.Control<QCheckBox>("CheckBox2")->isChecked());

        // The next close writes the file whole again.
        f.dialogs.AnswerConfirm(false);
        MainWindowSeams::CloseQuery(w);
        // Even the "empty file" row ends with a full 46-line file after the close.
        QCOMPARE(f.settingsLines().size(), std::size_t(46));
    }

    void unreadableFileIsReported() {
        WindowFixture f;
        // mkpath makes a directory at the file's own path. Opening it fails with the folder
        // message, which is reported once, and every caption stays at its design value.
        QVERIFY(QDir().mkpath(f.settingsPath()));  // a folder where the file belongs
        f.Start();
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport),
                 QStringList{"Datei " + f.settingsPath() +
                             " kann nicht geöffnet werden. Der angegebene Pfad ist ein Ordner."});
        QCOMPARE(f.Control<QPushButton>("Button1")->text(), QStringLiteral("Vokabeldatei laden"));
    }

    void exactTextLines_data() {
        QTest::addColumn<QByteArray>("filter");
        QTest::addColumn<QByteArray>("effects");
        QTest::addColumn<bool>("filterOn");
        QTest::addColumn<bool>("effectsOn");
        QTest::newRow("as written") << QByteArray("Filtern") << QByteArray("1") << true << true;
        QTest::newRow("lower case") << QByteArray("filtern") << QByteArray("0") << false << false;
        QTest::newRow("blank") << QByteArray("Filtern ") << QByteArray(" 1") << false << false;
        QTest::newRow("leading zero") << QByteArray("Filtern") << QByteArray("01") << true << false;
    }
    void exactTextLines() {
        QFETCH(QByteArray, filter);
        QFETCH(QByteArray, effects);
        QFETCH(bool, filterOn);
        QFETCH(bool, effectsOn);
        WindowFixture f;
        TextList lines = CustomLines();
        lines[1] = filter.toStdString();
        lines[4] = effects.toStdString();
        QDir().mkpath(f.folder.dataFolder());
        WriteTextFile(f.settingsPath(), lines);
        TForm1& w = f.Start();
        QCOMPARE(f.Control<QCheckBox>("CheckBox1")->isChecked(), filterOn);
        QCOMPARE(f.Control<QCheckBox>("CheckBox2")->isChecked(), effectsOn);
        // Timer1 runs exactly when the effects are on.
        QCOMPARE(Control<QTimer>(w, "Timer1")->isActive(), effectsOn);
    }

    // Whatever numbers a damaged file holds, the window opens.
    void extremeNumbers_data() {
        QTest::addColumn<QByteArray>("height");
        QTest::addColumn<QByteArray>("left");
        QTest::newRow("huge") << QByteArray("2147483647") << QByteArray("2147483647");
        QTest::newRow("negative") << QByteArray("-2147483648") << QByteArray("-5000");
        QTest::newRow("zero") << QByteArray("0") << QByteArray("0");
    }
    void extremeNumbers() {
        QFETCH(QByteArray, height);
        QFETCH(QByteArray, left);
        WindowFixture f;
        TextList lines = CustomLines();
        lines[5] = height.toStdString();
        lines[2] = left.toStdString();
        QDir().mkpath(f.folder.dataFolder());
        WriteTextFile(f.settingsPath(), lines);
        TForm1& w = f.Start();
        // No error dialog appears, because these values are valid integers. Once shown, the outer
        // height lies between 1 and the larger of the screen height and 432.
        QVERIFY(f.dialogs.shown().empty());
        QVERIFY(f.Show());
        QVERIFY(MainWindowSeams::OuterHeight(w) >= 1);
        QVERIFY(MainWindowSeams::OuterHeight(w) <= std::max(w.screen()->geometry().height(), 432));
    }

    // A caption line of 20 MiB (here the window title, line 34) once killed
    // the program at every start; it opens with the caption cut.
    void hugeCaptionStillOpens() {
        WindowFixture f;
        TextList lines = CustomLines();
        lines[34] = Text(20 * 1024 * 1024, 'T');
        lines[7] = Text(5 * 1024 * 1024, 'B');
        QDir().mkpath(f.folder.dataFolder());
        WriteTextFile(f.settingsPath(), lines);
        TForm1& w = f.Start();
        QVERIFY(f.dialogs.shown().empty());
        // The title goes through ShownText, and Button1's text is cut to exactly kMaxShownLength
        // characters.
        QCOMPARE(w.windowTitle(), ShownText(QString(20 * 1024 * 1024, 'T')));
        QCOMPARE(f.Control<QPushButton>("Button1")->text().size(), kMaxShownLength);
        QCOMPARE(f.Control<QLabel>("Label10")->text(), QString("C42"));
        QVERIFY(f.Show());
    }

    void trackBarClampsAndTypoAllowanceKeepsItsValue() {
        WindowFixture f;
        TextList lines = CustomLines();
        // The value 50 is above what Edit2 shows, and 9 is above the track bar's range.
        lines[0] = "50";
        lines[6] = "9";
        QDir().mkpath(f.folder.dataFolder());
        WriteTextFile(f.settingsPath(), lines);
        TForm1& w = f.Start();
        // The slider clamps 9 to 5 and Edit2 shows 20 for the stored 50, while TypoAllowance
        // itself stays at 50.
        QCOMPARE(f.Control<QSlider>("TrackBar1")->value(), 5);
        QCOMPARE(f.Control<QLineEdit>("Edit2")->text(), QStringLiteral("20"));
        f.dialogs.AnswerConfirm(false);
        MainWindowSeams::CloseQuery(w);
        QCOMPARE(f.settingsLines()[6], Text("5"));
        QCOMPARE(f.settingsLines()[0], Text("50"));
    }

    // The reset: a deferred warning, then the file is deleted and nothing is
    // written for the rest of the run.
    void reset_data() {
        // "none" writes nothing, "present" writes CustomLines, and "undeletable" puts a non-empty
        // folder at the file's path after start. Even "no file" counts as deleted when the answer
        // is yes.
        QTest::addColumn<QString>("file");  // none, present, undeletable
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("deleted");
        const QString gone = QStringLiteral("Die Einstellungen wurden gelöscht.");
        QTest::newRow("no file") << "none" << true << gone << true;
        QTest::newRow("file") << "present" << true << gone << true;
        QTest::newRow("answer no") << "present" << false << "Dann eben nicht!!!" << false;
        QTest::newRow("cannot delete")
            << "undeletable" << true
            << "Fehler beim löschen der Einstellungen!!! Schreie bitte nun ganz laut: "
               "\"Ahhhhhhhhhhhhhhhhhhhhhhh!!!\". Dann wird es dir besser, schlechter, oder genau "
               "so wie vorher gehen."
            << false;
    }
    void reset() {
        QFETCH(QString, file);
        QFETCH(bool, yes);
        QFETCH(QString, message);
        QFETCH(bool, deleted);
        WindowFixture f;
        QDir().mkpath(f.folder.dataFolder());
        if (file == "present") {
            WriteTextFile(f.settingsPath(), CustomLines());
        }
        TForm1& w = f.Start();
        // The folder is made after Start, so start-up finds no file. Clear drops whatever start-up
        // recorded, so only the dialogs of the reset are compared.
        if (file == "undeletable") {
            // A folder with something in it cannot be removed as a file.
            QVERIFY(QDir().mkpath(f.settingsPath() + "/inside"));
            f.dialogs.Clear();
        }
        f.dialogs.AnswerWarning(yes);
        // Button8Click returns with Timer2 running, and the warning and its message come later.
        // QTRY_COMPARE spins the event loop until the message appears; by then Timer2 has stopped.
        MainWindowSeams::Run(w, "Button8Click");
        QVERIFY(Control<QTimer>(w, "Timer2")->isActive());
        QTRY_COMPARE(f.dialogs.Texts(Kind::Message), QStringList{message});
        QVERIFY(!Control<QTimer>(w, "Timer2")->isActive());
        QCOMPARE(f.dialogs.Texts(Kind::Warning),
                 QStringList{"Möchtest du wirklich alle deine Einstellungen löschen?"});
        QCOMPARE(f.State().SettingsDeleted, deleted);
        // The file remains only when one existed and the deletion either failed or was declined.
        QCOMPARE(QFile::exists(f.settingsPath()), file != "none" && !deleted);
        if (deleted) {
            // With SettingsDeleted set, the close writes nothing, so the file stays absent.
            f.dialogs.AnswerConfirm(false);
            MainWindowSeams::CloseQuery(w);
            QVERIFY(!QFile::exists(f.settingsPath()));
        }
    }

    void upDownTakesTheNumberOfItsBox_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("allowance");
        // Each step starts from Edit2's text, not from TypoAllowance, and the result is written
        // back to both, kept within 0 to 20. Up from the largest integer gives 20 and down gives
        // 19, so the typed number is clamped before the step and never overflows. Text without a
        // number ends at 2, the same as a step up from the starting 1.
        QTest::newRow("up from 1") << QString() << +1 << 2;
        QTest::newRow("typed 7 then up") << "7" << +1 << 8;
        QTest::newRow("down from 0") << "0" << -1 << 0;
        QTest::newRow("up at 20") << "20" << +1 << 20;
        QTest::newRow("no number") << "abc" << +1 << 2;
        QTest::newRow("up from the largest integer") << "2147483647" << +1 << 20;
        QTest::newRow("down from the largest integer") << "2147483647" << -1 << 19;
        QTest::newRow("down from the smallest integer") << "-2147483648" << -1 << 0;
    }
    void upDownTakesTheNumberOfItsBox() {
        QFETCH(QString, typed);
        QFETCH(int, direction);
        QFETCH(int, allowance);
        WindowFixture f;
        f.Start();
        if (!typed.isEmpty()) {
            f.Control<QLineEdit>("Edit2")->setText(typed);
        }
        f.Control<UpDown>("UpDown1")->Step(direction);
        QCOMPARE(f.State().TypoAllowance, allowance);
        QCOMPARE(f.Control<QLineEdit>("Edit2")->text(), QString::number(allowance));
    }

    void handTypedNumberWaitsForTheArrows() {
        WindowFixture f;
        f.Start();
        f.Control<QLineEdit>("Edit2")->setText("9");
        // Typing into Edit2 leaves TypoAllowance at 1 until an arrow step takes the box's number.
        QCOMPARE(f.State().TypoAllowance, 1);
        f.Control<QLineEdit>("Edit2")->setText("x");
        // UpDown1Click with "x" in the box also leaves the value at 1.
        MainWindowSeams::Run(*f.form, "UpDown1Click");
        QCOMPARE(f.State().TypoAllowance, 1);
    }
};

PAUKOMAT_TEST_MAIN(SettingsTest)
#include "settings_test.moc"
