// Other programs' files edited in the editor window as a learner would:
// each shaped as its program writes it, opened from "Extras", one word
// changed, saved with Ctrl+S or "Speichern unter..." onto itself, and the
// file compared with the original byte for byte: everything but the change
// the same. No question comes up for a file kept whole; Enter on the one
// that does (a change by another program meanwhile) keeps the file.

#include <QApplication>
#include <QMessageBox>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>

#include "editor_fixture.h"
#include "kvtml1_samples.h"
#include "parley_sample.h"
#include "platform/qt_dialogs.h"
#include "table_samples.h"
#include "test_main.h"

namespace {

QByteArray Replaced(QByteArray bytes, const QByteArray& from, const QByteArray& to) {
    const qsizetype at = bytes.indexOf(from);
    return at < 0 ? QByteArray() : bytes.replace(at, from.size(), to);
}

// A KVTML file in UTF-16 with its byte-order mark, the declaration saying
// so.
QByteArray Utf16(const QByteArray& utf8) {
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder(QString::fromUtf8(utf8).replace("\"UTF-8\"", "\"UTF-16\""));
}

// Each file as its program writes it, a word to change (row, column, the
// new word) and the file expected then.
void AddFiles() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("Parley, three languages, lessons and grades")
        << "Tiere.kvtml" << kParley << 0 << 1 << "hound"
        << Replaced(kParley, "<text>dog<", "<text>hound<");
    QTest::newRow("KWordQuiz, KVTML 1.0") << "Vokabeln.kvtml" << kKWordQuiz << 1 << 1 << "trees"
                                          << Replaced(kKWordQuiz, "<t>tree<", "<t>trees<");
    QTest::newRow("KVocTrain, KVTML 1.0 with lessons and grades")
        << "Tiere.kvtml" << kKVocTrain << 0 << 1 << "hound"
        << Replaced(kKVocTrain, ">dog<", ">hound<");
    QTest::newRow("KVTML in UTF-16") << "Vokabeln.kvtml" << Utf16(kKWordQuiz) << 2 << 0 << "Kater"
                                     << Utf16(Replaced(kKWordQuiz, ">Katze<", ">Kater<"));
    QTest::newRow("Anki export with every header line")
        << "Notizen.txt" << kAnki << 0 << 1 << "die Hauskatze"
        << Replaced(kAnki, "die Katze", "die Hauskatze");
    QTest::newRow("comma CSV without BOM") << "words.csv" << kCommaCsv << 1 << 1 << "Bäume"
                                           << Replaced(kCommaCsv, ",Baum,", ",B\xC3\xA4ume,");
    QTest::newRow("sep= line") << "liste.csv" << kSepLine << 0 << 1 << "Teddy"
                               << Replaced(kSepLine, ";bear", ";Teddy");
    QTest::newRow("Quizlet without a language row")
        << "quizlet.txt" << kQuizlet << 2 << 1 << "hound" << Replaced(kQuizlet, "\tdog", "\thound");
}

}  // namespace

class ListEditorFormatsTest : public QObject {
    Q_OBJECT
  private slots:
    void savedWithCtrlS_data() { AddFiles(); }
    void savedWithCtrlS() { SavedBack(false); }

    void savedAsOntoItself_data() { AddFiles(); }
    void savedAsOntoItself() { SavedBack(true); }

    // Changed by another program meanwhile: the question comes, and Enter
    // in it keeps what the other program wrote.
    void enterKeepsTheFile_data() { AddFiles(); }
    void enterKeepsTheFile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, word);
        TempDataFolder folder;
        const QString path = folder.path(name);
        WriteBytes(path, bytes);
        QtDialogs dialogs;
        ListEditor editor(dialogs, folder.dataFolder(), OpenListForEditing(path));
        QVERIFY(editor.Model().setData(editor.Model().index(row, column), word, Qt::EditRole));
        const QByteArray onDisk = bytes + bytes.right(2);
        WriteBytes(path, onDisk);
        QStringList asked;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            asked << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QVERIFY(!editor.Save());
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains("wurde geändert"), qPrintable(asked[0]));
        QCOMPARE(ReadBytes(path), onDisk);
        QVERIFY(editor.isWindowModified());
    }

    // A new name goes into the file where it has a place for names; where
    // it has none (a table without a language row, languages written as
    // codes), the learner is told, and the file keeps what it had.
    void languageRenamed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");  // empty: told, file unchanged
        QTest::newRow("Parley") << "Tiere.kvtml" << kParley
                                << Replaced(kParley, "<name>Englisch<", "<name>Britisch<");
        QTest::newRow("KWordQuiz's column title")
            << "Vokabeln.kvtml" << kKWordQuiz
            << Replaced(kKWordQuiz, "l=\"Englisch\"", "l=\"Britisch\"");
        QTest::newRow("sep= file's language row")
            << "liste.csv" << kSepLine << Replaced(kSepLine, ";Englisch", ";Britisch");
        QTest::newRow("KVocTrain's language code") << "Tiere.kvtml" << kKVocTrain << QByteArray();
        QTest::newRow("Quizlet without a language row")
            << "quizlet.txt" << kQuizlet << QByteArray();
    }
    void languageRenamed() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        EditorFixture f(name, bytes);
        QVERIFY(f.editor);
        f.editor->RenameLanguage(1, "Britisch");
        const QStringList told = f.dialogs.Texts(Kind::Message);
        if (expected.isEmpty()) {
            QCOMPARE(told, QStringList{f.path +
                                       " hat keinen Platz für den Namen dieser Sprache. Der neue "
                                       "Name „Britisch“ gilt hier und im Gesamtwortschatz; die "
                                       "Datei behält beim Speichern, was sie hatte."});
        } else {
            QVERIFY(told.isEmpty());
        }
        QVERIFY(f.editor->Save());
        QCOMPARE(ReadBytes(f.path), expected.isEmpty() ? bytes : expected);
    }

  private:
    void SavedBack(bool saveAs) {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, word);
        QFETCH(QByteArray, expected);
        QVERIFY(!expected.isEmpty());
        EditorFixture f(name, bytes);
        QVERIFY(f.editor);
        QVERIFY(KeepsWholeFile(f.editor->File()));
        QAction* save = ActionOf(*f.editor, QKeySequence(Qt::CTRL | Qt::Key_S));
        QAction* saveAsAction = ActionOf(*f.editor, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        QVERIFY(save && saveAsAction);
        // Unchanged, the same file.
        save->trigger();
        QCOMPARE(ReadBytes(f.path), bytes);
        QVERIFY(f.SetCell(row, column, word));
        if (saveAs) {
            f.dialogs.AnswerSave(f.path, 0);
            saveAsAction->trigger();
        } else {
            save->trigger();
        }
        QCOMPARE(ReadBytes(f.path), expected);
        QVERIFY(!f.editor->isWindowModified());
        QVERIFY(f.dialogs.Texts(Kind::ConfirmLoss).isEmpty());
        QVERIFY(f.dialogs.Texts(Kind::ConfirmReplace).isEmpty());
        QVERIFY(f.dialogs.Texts(Kind::ErrorReport).isEmpty());
        QVERIFY(f.dialogs.AllAnswersUsed());
        QCOMPARE(f.editor->File().path, f.path);
    }
};

PAUKOMAT_TEST_MAIN(ListEditorFormatsTest)
#include "list_editor_formats_test.moc"
