// Tables of other programs edited and saved back: shaped as those programs
// write them, one word changed, the file compared with the original, which
// differs in that word alone; rows removed, added and moved keep their other
// columns with them.

#include <QTest>

#include "edit/edited_file.h"
#include "platform/text.h"
#include "table_samples.h"
#include "temp_data_folder.h"
#include "test_main.h"

namespace {

QByteArray Replaced(QByteArray bytes, const QByteArray& from, const QByteArray& to) {
    const qsizetype at = bytes.indexOf(from);
    return at < 0 ? QByteArray() : bytes.replace(at, from.size(), to);
}

}  // namespace

class KeptTableTest : public QObject {
    Q_OBJECT
  private slots:
    // Saved unchanged, the same file; one word changed, the file with that
    // word changed and nothing else.
    void oneWordChanged_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("Anki export") << "Notizen.txt" << kAnki << 0 << 1 << "die Hauskatze"
                                     << Replaced(kAnki, "die Katze", "die Hauskatze");
        QTest::newRow("Anki export, an HTML field")
            << "Notizen.txt" << kAnki << 1 << 1 << "der Hund & Co"
            << Replaced(kAnki, "der <b>Hund</b>", "der Hund &amp; Co");
        QTest::newRow("comma CSV without BOM") << "words.csv" << kCommaCsv << 1 << 1 << "Bäume"
                                               << Replaced(kCommaCsv, ",Baum,", ",B\xC3\xA4ume,");
        QTest::newRow("comma CSV, a quoted cell")
            << "words.csv" << kCommaCsv << 1 << 0 << "tree, young"
            << Replaced(kCommaCsv, "tree, old", "tree, young");
        QTest::newRow("comma CSV, a comma into a word")
            << "words.csv" << kCommaCsv << 2 << 1 << "Hund, Rüde"
            << Replaced(kCommaCsv, ",Hund,",
                        ",\"Hund, R\xC3\xBC"
                        "de\",");
        QTest::newRow("sep= line") << "liste.csv" << kSepLine << 0 << 1 << "Teddy"
                                   << Replaced(kSepLine, ";bear", ";Teddy");
        QTest::newRow("sep= line, Windows-1252") << "liste.csv" << kSepLine << 1 << 0 << "Häuschen"
                                                 << Replaced(kSepLine, "Haus;", "H\xE4uschen;");
        QTest::newRow("Quizlet without a language row")
            << "quizlet.txt" << kQuizlet << 2 << 1 << "hound"
            << Replaced(kQuizlet, "\tdog", "\thound");
    }
    void oneWordChanged() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, word);
        QFETCH(QByteArray, expected);
        QVERIFY(!expected.isEmpty());
        TempDataFolder folder;
        const QString path = folder.path(name);
        WriteBytes(path, bytes);
        OpenedList opened = OpenListForEditing(path);
        QVERIFY(opened.file.table);
        QVERIFY(KeepsWholeFile(opened.file));
        SaveEditedList(opened.file, opened.list, "09:00:00");
        QCOMPARE(ReadBytes(path), bytes);
        QVERIFY(opened.list.SetCell(static_cast<std::size_t>(row), static_cast<EditColumn>(column),
                                    FromQString(word)));
        SaveEditedList(opened.file, opened.list, "09:00:00");
        QCOMPARE(ReadBytes(path), expected);
        // Read again, the file gives the list as edited.
        const OpenedList again = OpenListForEditing(path);
        QCOMPARE(again.list.Cell(static_cast<std::size_t>(row), static_cast<EditColumn>(column)),
                 FromQString(word));
        QCOMPARE(again.list.size(), opened.list.size());
    }

    // Rows go with their pairs: a pair removed takes its row, a pair added
    // is a row of its own with empty other columns, moved and sorted pairs
    // take their columns along, and undoing brings the file back.
    void rowsGoWithTheirPairs() {
        TempDataFolder folder;
        const QString path = folder.path("Notizen.txt");
        WriteBytes(path, kAnki);
        OpenedList opened = OpenListForEditing(path);
        EditedList& list = opened.list;
        QVERIFY(list.RemoveRows({0}));
        QVERIFY(list.InsertRows(2, {{"le loup", "der Wolf"}}));
        QVERIFY(list.MoveRows(1, 1, -1));
        SaveEditedList(opened.file, list, "09:00:00");
        QCOMPARE(ReadBytes(path),
                 QByteArray("#separator:tab\n"
                            "#html:true\n"
                            "#guid column:1\n"
                            "#notetype column:2\n"
                            "#deck column:3\n"
                            "#tags column:6\n"
                            "c;Xj/8]sF1\tBasic (und umgekehrt)\tFranz\xC3\xB6sisch\tla "
                            "maison\tdas Haus\t\n"
                            "Bq3%[lKt2u\tBasic\tFranz\xC3\xB6sisch\tle chien\tder "
                            "<b>Hund</b>\tTiere\n"
                            "\t\t\tle loup\tder Wolf\t\n"));
        while (list.CanUndo()) {
            list.Undo();
        }
        SaveEditedList(opened.file, list, "09:00:00");
        QCOMPARE(ReadBytes(path), kAnki);
    }

    // A language renamed changes the row of names; a file without one
    // stays without.
    void languageRow() {
        TempDataFolder folder;
        const QString path = folder.path("liste.csv");
        WriteBytes(path, kSepLine);
        OpenedList opened = OpenListForEditing(path);
        QVERIFY(opened.list.SetLanguage(1, "Englisch (US)"));
        SaveEditedList(opened.file, opened.list, "09:00:00");
        QCOMPARE(ReadBytes(path), Replaced(kSepLine, ";Englisch", ";Englisch (US)"));

        const QString quizlet = folder.path("quizlet.txt");
        WriteBytes(quizlet, kQuizlet);
        OpenedList other = OpenListForEditing(quizlet);
        QVERIFY(other.list.Language(0).empty());
        SaveEditedList(other.file, other.list, "09:00:00");
        QCOMPARE(ReadBytes(quizlet), kQuizlet);
    }
};

PAUKOMAT_TEST_MAIN(KeptTableTest)
#include "kept_table_test.moc"
