// Saving in the editor window: in the file's own format with the merge into
// the store, "Speichern unter..." to another file, a spreadsheet's copy
// beside it, a list without names, a full disk.

#include <QDir>
#include <QTest>

#include "edit/list_view.h"
#include "editor_fixture.h"
#include "file_size_limit.h"
#include "platform/guard.h"
#include "test_main.h"

class ListEditorSaveTest : public QObject {
    Q_OBJECT
  private slots:
    // Fix a typo, add a pair in the last row, delete one: saved in the
    // file's own format, merged into the store; the store keeps the pair
    // taken out.
    void editAddDeleteSave() {
        EditorFixture f;
        QVERIFY(f.SetCell(1, 0, "Maus"));
        QVERIFY(f.editor->isWindowModified());
        QVERIFY(f.SetCell(3, 0, "Katze"));
        QVERIFY(f.SetCell(3, 1, "cat"));
        QCOMPARE(f.model().rowCount(), 5);
        f.editor->View().setCurrentIndex(f.model().index(2, 0));
        f.editor->DeleteSelected();
        QVERIFY(f.editor->Save());
        QVERIFY(!f.editor->isWindowModified());
        const TextList lines = ReadTextFile(f.path);
        QCOMPARE(TextList(lines.begin() + 1, lines.end()),
                 (TextList{"Deutsch", "Englisch", "Haus", "Maus", "Katze", "house", "mouse", "cat",
                           "3", "0", "3"}));
        QVERIFY(lines[0] != "14:05:33");
        const TextList store = ReadTextFile(f.StorePath());
        QCOMPARE(
            TextList(store.begin() + 1, store.begin() + 9),
            (TextList{"Deutsch", "Englisch", "Haus", "Maus", "Katze", "house", "mouse", "cat"}));
        // Saved again unchanged: the same file, and the store learns again.
        const QByteArray saved = ReadBytes(f.path);
        QVERIFY(f.editor->Save());
        QCOMPARE(ReadBytes(f.path), saved);
        QCOMPARE(ReadTextFile(f.StorePath()).size(), std::size_t{3 + 3 * 6});
        QVERIFY(f.State().FirstWords.empty());
    }

    void savedUnchangedIsTheSameFile() {
        EditorFixture f;
        QVERIFY(f.editor->Save());
        QCOMPARE(ReadBytes(f.path), kList);
    }

    // A list whose languages have no names, or names no store file can
    // carry, is saved without a row of empty names and without a store file
    // made from them; the save is told as done, the store's part apart.
    void savedWithoutAStoreOfItsNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("message");
        QTest::newRow("table without a language row")
            << "quizlet.txt" << QByteArray("Haus\thouse\nBaum\ttree\n")
            << QByteArray("Haus\thome\nBaum\ttree\n") << QString();
        QTest::newRow("list without names")
            << "leer.pauko1" << QByteArray("12:00:00\r\n\r\n\r\nHaus\r\nhouse\r\n3\r\n")
            << QByteArray("\r\n\r\nHaus\r\nhome\r\n3\r\n") << QString();
        QTest::newRow("a name no file can carry")
            << "frage.pauko1"
            << QByteArray("12:00:00\r\nDeutsch\r\nEnglisch?\r\nHaus\r\nhouse\r\n3\r\n")
            << QByteArray("\r\nDeutsch\r\nEnglisch?\r\nHaus\r\nhome\r\n3\r\n")
            << QString(
                   "Die Liste wurde in %1 gespeichert, aber nicht in den Gesamtwortschatz "
                   "übernommen: ");
    }

    void savedWithoutAStoreOfItsNames() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        QFETCH(QString, message);
        EditorFixture f(name, bytes);
        QVERIFY(f.SetCell(0, 1, "home"));
        bool written = false;
        RunGuarded(f.dialogs, [&] { written = f.editor->Save(); });
        QVERIFY(written);
        QVERIFY(f.dialogs.Texts(Kind::ErrorReport).isEmpty());
        QVERIFY(ReadBytes(f.path).endsWith(saved));
        QVERIFY(!f.editor->isWindowModified());
        const QStringList messages = f.dialogs.Texts(Kind::Message);
        if (message.isEmpty()) {
            QVERIFY(messages.isEmpty());
        } else {
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].startsWith(message.arg(f.path)), qPrintable(messages[0]));
        }
        const QDir store(StoreFolder(f.folder.dataFolder()));
        QVERIFY(!store.exists() ||
                store.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
    }

    // "Speichern unter..." asks before replacing another file; the window
    // then edits the new file.
    void saveAs() {
        EditorFixture f;
        const QString target = f.folder.path("neu.kvtml");
        WriteBytes(target, "<kvtml/>");
        f.dialogs.AnswerSave(f.folder.path("neu.kvtml"), 0);
        f.dialogs.AnswerReplace(true);
        QVERIFY(f.editor->SaveAs());
        QCOMPARE(f.dialogs.Texts(Kind::ConfirmReplace), QStringList{ReplaceQuestion(target)});
        QVERIFY(ReadBytes(target).contains("<text>Masu</text>"));
        QCOMPARE(f.editor->File().path, target);
        QCOMPARE(ReadBytes(f.path), kList);
    }

    // A spreadsheet is never written: saving offers a copy in the program's
    // format beside it, which the window edits from then on.
    void spreadsheetSavedAsACopy_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("copyThere");
        for (const QString fixture : {"tabelle_mit_kopf.ods", "tabelle_mit_kopf.xlsx"}) {
            const QByteArray name = fixture.toUtf8();
            QTest::newRow(name + ", Ja") << fixture << true << false;
            QTest::newRow(name + ", Nein") << fixture << false << false;
            QTest::newRow(name + ", a copy there already") << fixture << true << true;
        }
    }

    void spreadsheetSavedAsACopy() {
        QFETCH(QString, fixture);
        QFETCH(bool, yes);
        QFETCH(bool, copyThere);
        const QByteArray sheet = ReadBytes(QStringLiteral(PAUKOMAT_FIXTURES "/") + fixture);
        EditorFixture f(fixture, sheet);
        QVERIFY(f.editor);
        const QString copy = f.folder.path("tabelle_mit_kopf.pauko1");
        if (copyThere) {
            WriteBytes(copy, kList);
        }
        QVERIFY(f.SetCell(0, 1, "home"));
        f.dialogs.AnswerConfirm(yes);
        if (yes && copyThere) {
            f.dialogs.AnswerReplace(false);
        }
        QCOMPARE(f.editor->Save(), yes && !copyThere);
        QCOMPARE(f.dialogs.Texts(Kind::Confirm),
                 QStringList{"Paukomat schreibt keine Tabellendokumente: " + f.path +
                             " bleibt, wie es ist. Die Liste stattdessen als Vokabeldatei "
                             "daneben speichern, als " +
                             copy + "?"});
        QCOMPARE(ReadBytes(f.path), sheet);
        QVERIFY(f.dialogs.AllAnswersUsed());
        if (copyThere) {
            QCOMPARE(ReadBytes(copy), kList);
        } else if (yes) {
            QCOMPARE(f.editor->File().path, copy);
            const TextList lines = ReadTextFile(copy);
            QVERIFY(lines.size() > 4);
            const std::size_t pairs = (lines.size() - 3) / 3;
            QCOMPARE(lines[3 + pairs], Text("home"));  // the first second-language word
        } else {
            QVERIFY(!FileExists(copy));
        }
    }

    // A full disk: the old file stays, the error says so, the changes stay
    // unsaved.
    void fullDisk() {
        EditorFixture f;
        f.editor->Paste(QString("Straßenbahnhaltestelle\ttram stop\n").repeated(50));
        bool saved = true;
        {
            const FileSizeLimit limit(200);
            RunGuarded(f.dialogs, [&] { saved = f.editor->Save(); });
        }
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport),
                 QStringList{"Datei \"" + f.path +
                             "\" kann nicht erstellt werden. Die Datei ist für das Dateisystem "
                             "zu groß."});
        QCOMPARE(ReadBytes(f.path), kList);
        QVERIFY(f.editor->isWindowModified());
    }
};

PAUKOMAT_TEST_MAIN(ListEditorSaveTest)
#include "list_editor_save_test.moc"
