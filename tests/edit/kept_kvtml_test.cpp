// A KVTML document of the KDE trainers edited and saved back: changed in
// place, everything the list does not show (a third language, lessons,
// grades, comments, word types, title and author) as it was.

#include <QStringEncoder>
#include <QTest>

#include "edit/edited_file.h"
#include "parley_sample.h"
#include "platform/text.h"
#include "temp_data_folder.h"
#include "test_main.h"

namespace {

QByteArray Replaced(QByteArray bytes, const QByteArray& from, const QByteArray& to) {
    const qsizetype at = bytes.indexOf(from);
    return at < 0 ? QByteArray() : bytes.replace(at, from.size(), to);
}

QByteArray Removed(const QByteArray& bytes, const QByteArray& part) {
    return Replaced(bytes, part, QByteArray());
}

struct Opened {
    TempDataFolder folder;
    QString path = folder.path("Tiere.kvtml");
    OpenedList opened;
    Opened() {
        WriteBytes(path, kParley);
        opened = OpenListForEditing(path);
    }
    QByteArray Saved() {
        SaveEditedList(opened.file, opened.list, "09:00:00");
        return ReadBytes(path);
    }
};

}  // namespace

class KeptKvtmlTest : public QObject {
    Q_OBJECT
  private slots:
    void unchangedIsTheSameFile() {
        Opened f;
        QVERIFY(f.opened.file.kvtml);
        QVERIFY(KeepsWholeFile(f.opened.file));
        QCOMPARE(f.opened.list.size(), std::size_t{3});
        QCOMPARE(f.Saved(), kParley);
    }

    // A changed word changes its <text>, with & and < written as XML has
    // them; a language renamed changes its name.
    void changedInPlace_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("German word")
            << 0 << 0 << "Hündchen" << Replaced(kParley, "<text>Hund<", "<text>H\xC3\xBCndchen<");
        QTest::newRow("English word of a graded translation")
            << 0 << 1 << "hound" << Replaced(kParley, "<text>dog<", "<text>hound<");
        QTest::newRow("a word with & and <")
            << 1 << 1 << "cat & <kitten>"
            << Replaced(kParley, "<text>cat<", "<text>cat &amp; &lt;kitten&gt;<");
    }
    void changedInPlace() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, word);
        QFETCH(QByteArray, expected);
        QVERIFY(!expected.isEmpty());
        Opened f;
        QVERIFY(f.opened.list.SetCell(static_cast<std::size_t>(row),
                                      static_cast<EditColumn>(column), FromQString(word)));
        QCOMPARE(f.Saved(), expected);
    }

    void languageRenamed() {
        Opened f;
        QVERIFY(f.opened.list.SetLanguage(1, "Englisch (GB)"));
        QCOMPARE(f.Saved(), Replaced(kParley, "<name>Englisch<", "<name>Englisch (GB)<"));
    }

    // A removed pair takes its entry and its places in the lessons and word
    // types; an added pair is a new entry in the first lesson; undone, the
    // file is as it was.
    void removedAndAdded() {
        Opened f;
        EditedList& list = f.opened.list;
        QVERIFY(list.RemoveRows({1}));  // Katze
        QVERIFY(list.InsertRows(2, {{"Maus", "mouse"}}));
        QByteArray expected = Removed(kParley,
                                      "\n  <entry id=\"2\">\n"
                                      "   <translation id=\"0\">\n"
                                      "    <text>Katze</text>\n"
                                      "   </translation>\n"
                                      "   <translation id=\"1\">\n"
                                      "    <text>cat</text>\n"
                                      "   </translation>\n"
                                      "  </entry>");
        expected = Removed(expected, "\n   <entry id=\"2\"/>");
        expected = Removed(expected, "\n   <entry id=\"2\"/>");
        expected = Replaced(expected, "  </entry>\n </entries>",
                            "  </entry>\n"
                            "  <entry id=\"4\">\n"
                            "   <translation id=\"0\">\n"
                            "    <text>Maus</text>\n"
                            "   </translation>\n"
                            "   <translation id=\"1\">\n"
                            "    <text>mouse</text>\n"
                            "   </translation>\n"
                            "  </entry>\n </entries>");
        expected =
            Replaced(expected, "<entry id=\"1\"/>", "<entry id=\"1\"/>\n   <entry id=\"4\"/>");
        QVERIFY(!expected.isEmpty());
        QCOMPARE(f.Saved(), expected);

        // Read again: the list as edited.
        const OpenedList again = OpenListForEditing(f.path);
        QCOMPARE(again.list.size(), std::size_t{3});
        QCOMPARE(again.list.First(2), Text("Maus"));

        while (list.CanUndo()) {
            list.Undo();
        }
        QCOMPARE(f.Saved(), kParley);
    }
    // Written in UTF-16 (either way round, with its byte-order mark), the
    // file stays so.
    void utf16_data() {
        QTest::addColumn<int>("order");
        QTest::newRow("little-endian") << int(QStringConverter::Utf16LE);
        QTest::newRow("big-endian") << int(QStringConverter::Utf16BE);
    }
    void utf16() {
        QFETCH(int, order);
        const auto encoded = [order](const QByteArray& utf8) {
            QStringEncoder encoder(static_cast<QStringConverter::Encoding>(order),
                                   QStringConverter::Flag::WriteBom);
            return QByteArray(encoder(QString::fromUtf8(utf8).replace("\"UTF-8\"", "\"UTF-16\"")));
        };
        TempDataFolder folder;
        const QString path = folder.path("Tiere.kvtml");
        WriteBytes(path, encoded(kParley));
        OpenedList opened = OpenListForEditing(path);
        QVERIFY(opened.file.kvtml);
        QCOMPARE(opened.list.Second(0), Text("dog"));
        QVERIFY(opened.list.SetCell(0, EditColumn::Second, "hound"));
        SaveEditedList(opened.file, opened.list, "09:00:00");
        QCOMPARE(ReadBytes(path), encoded(Replaced(kParley, "<text>dog<", "<text>hound<")));
    }

    // Sorted or moved, the pairs' entries stand in the list's order, and so
    // do their places in each lesson and word type; the entry without
    // German stays where it is.
    void sortedInTheListsOrder() {
        Opened f;
        EditedList& list = f.opened.list;
        QVERIFY(list.Reorder({1, 0, 2}));  // Katze, Hund, Rose
        const QByteArray hund =
            "\n  <entry id=\"0\">\n"
            "   <translation id=\"0\">\n"
            "    <text>Hund</text>\n"
            "    <comment>bellt</comment>\n"
            "   </translation>\n"
            "   <translation id=\"1\">\n"
            "    <text>dog</text>\n"
            "    <grade>\n"
            "     <currentgrade>3</currentgrade>\n"
            "     <count>4</count>\n"
            "    </grade>\n"
            "   </translation>\n"
            "   <translation id=\"2\">\n"
            "    <text>chien</text>\n"
            "   </translation>\n"
            "  </entry>";
        const QByteArray katze =
            "\n  <entry id=\"2\">\n"
            "   <translation id=\"0\">\n"
            "    <text>Katze</text>\n"
            "   </translation>\n"
            "   <translation id=\"1\">\n"
            "    <text>cat</text>\n"
            "   </translation>\n"
            "  </entry>";
        QByteArray expected = Replaced(kParley, hund, "@HUND@");
        expected = Replaced(expected, katze, hund);
        expected = Replaced(expected, "@HUND@", katze);
        expected =
            Replaced(expected, "   <entry id=\"0\"/>\n   <entry id=\"1\"/>\n   <entry id=\"2\"/>",
                     "   <entry id=\"2\"/>\n   <entry id=\"1\"/>\n   <entry id=\"0\"/>");
        expected = Replaced(expected, "   <entry id=\"0\"/>\n   <entry id=\"2\"/>",
                            "   <entry id=\"2\"/>\n   <entry id=\"0\"/>");
        QVERIFY(!expected.isEmpty());
        QCOMPARE(f.Saved(), expected);
        const OpenedList again = OpenListForEditing(f.path);
        QCOMPARE(again.list.First(0), Text("Katze"));
        QCOMPARE(again.list.First(1), Text("Hund"));
        // Moved back, the file as it was.
        QVERIFY(list.MoveRows(0, 0, 1));
        QCOMPARE(f.Saved(), kParley);
    }
};

PAUKOMAT_TEST_MAIN(KeptKvtmlTest)
#include "kept_kvtml_test.moc"
