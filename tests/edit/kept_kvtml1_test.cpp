// KVTML 1.0 files of KWordQuiz and KVocTrain edited and saved back, also
// in UTF-16 and in the encoding their declaration names: changed in place,
// everything the list does not show (a third language, lessons, grades,
// title and author, the column widths) as it was.

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include "edit/edited_file.h"
#include "kvtml1_samples.h"
#include "temp_data_folder.h"
#include "test_main.h"

namespace {

// The sample `name` as a file in `encoding`, its declaration saying so.
QByteArray Encoded(const QByteArray& utf8, const QString& encoding) {
    // The samples are UTF-8 text, so they are returned as given.
    if (encoding == "UTF-8") {
        return utf8;
    }
    QString text = QString::fromUtf8(utf8);
    // The declaration is rewritten to name the target encoding; a sample whose declaration names
    // none keeps it unchanged.
    text.replace("encoding=\"UTF-8\"", "encoding=\"" + encoding + "\"");
    if (encoding == "UTF-16") {
        // UTF-16 is written little-endian, with the FF FE byte order mark added by hand before the
        // encoded text.
        QStringEncoder encoder(QStringConverter::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(encoder(text));
    }
    // Other encodings are looked up by name, such as "ISO-8859-1"; in the euro row the expected
    // text already holds "&#8364;" before it is encoded.
    QStringEncoder encoder(encoding.toLatin1().constData());
    return encoder(text);
}

// `text` with each of `changes` (what, then by what) made once; empty when
// one is not there.
QByteArray Changed(QByteArray text, const QStringList& changes) {
    // Changes come in pairs of what and by what; each pair replaces only the first match, and an
    // odd last entry is skipped.
    for (qsizetype i = 0; i + 1 < changes.size(); i += 2) {
        const QByteArray from = changes[i].toUtf8();
        const qsizetype at = text.indexOf(from);
        if (at < 0) {
            // Returning a marker text instead of the file makes the later QCOMPARE fail and show
            // which piece was not found.
            return "missing: " + from;
        }
        text.replace(at, from.size(), changes[i + 1].toUtf8());
    }
    return text;
}

// One step of the learner's: "set ROW COLUMN WORD", "del ROW",
// "add ROW FIRST SECOND", "down ROW", "sort COLUMN", "rename SIDE NAME".
void Do(EditedList& list, const QString& step) {
    const QStringList parts = step.split(' ');
    // The text after the side, used as the new name by "rename".
    const QString rest = parts.mid(2).join(' ');
    if (parts[0] == "set") {
        QVERIFY(list.SetCell(parts[1].toULong(), static_cast<EditColumn>(parts[2].toInt()),
                             FromQString(parts.mid(3).join(' '))));
    } else if (parts[0] == "del") {
        QVERIFY(list.RemoveRows({parts[1].toULong()}));
    } else if (parts[0] == "add") {
        // The first word is one token and the second takes the rest, so "add 3 Maus mouse" inserts
        // Maus|mouse at row 3.
        QVERIFY(list.InsertRows(parts[1].toULong(),
                                {{FromQString(parts[2]), FromQString(parts.mid(3).join(' '))}}));
    } else if (parts[0] == "down") {
        // A block of one row, moved down by one place.
        QVERIFY(list.MoveRows(parts[1].toULong(), parts[1].toULong(), 1));
    } else if (parts[0] == "sort") {
        // The order is built here from the cells' plain < comparison, stable so that equal cells
        // keep their rows, and is passed to Reorder as indices of the old rows.
        std::vector<std::uint32_t> order(list.size());
        for (std::uint32_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        const auto column = static_cast<EditColumn>(parts[1].toInt());
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return list.Cell(a, column) < list.Cell(b, column);
        });
        QVERIFY(list.Reorder(order));
    } else if (parts[0] == "rename") {
        QVERIFY(list.SetLanguage(parts[1].toInt(), FromQString(rest)));
    }
}

// The Baum entry as it reads once it holds the first place, carrying the column widths and
// language titles.
const QString kBaumFirst =
    "  <e>\n    <o width=\"250\" l=\"Deutsch\">Baum</o>\n"
    "    <t width=\"250\" l=\"Englisch\">tree</t>\n  </e>";

}  // namespace

class KeptKvtml1Test : public QObject {
    Q_OBJECT
  private slots:
    void editedInPlace_data() {
        QTest::addColumn<QByteArray>("sample");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("changes");
        // Each base row runs in all three encodings; the rows after the loop are checked in one
        // encoding only.
        for (const QString encoding : {"UTF-8", "UTF-16", "ISO-8859-1"}) {
            const QByteArray e = encoding.toUtf8() + ": ";
            QTest::newRow(e + "KWordQuiz unchanged")
                << kKWordQuiz << encoding << "" << QStringList();
            QTest::newRow(e + "KVocTrain unchanged")
                << kKVocTrain << encoding << "" << QStringList();
            // & has to be written escaped, as &amp;.
            QTest::newRow(e + "KWordQuiz, a word with & changed")
                << kKWordQuiz << encoding << "set 1 1 wood & trees"
                << QStringList{"<t>tree<", "<t>wood &amp; trees<"};
            QTest::newRow(e + "KVocTrain, a graded word changed")
                << kKVocTrain << encoding << "set 0 1 hound" << QStringList{">dog<", ">hound<"};
            QTest::newRow(e + "KVocTrain, an umlaut typed")
                << kKVocTrain << encoding << "set 2 0 Kätzchen"
                << QStringList{"<o>Katze<", "<o>Kätzchen<"};
        }
        // € has no Latin-1 byte, so the saved file carries it as the character reference &#8364;.
        QTest::newRow("a character Latin-1 cannot carry, as its number")
            << kKVocTrain << "ISO-8859-1"
            << "set 1 1 tree €" << QStringList{"<t>tree<", "<t>tree &#8364;<"};
        // Deleting cuts the entry together with the newline before it, leaving the neighbours'
        // text untouched.
        QTest::newRow("KWordQuiz, a pair deleted")
            << kKWordQuiz << "UTF-8"
            << "del 1" << QStringList{"\n  <e>\n    <o>Baum</o>\n    <t>tree</t>\n  </e>", ""};
        QTest::newRow("KWordQuiz, a pair added: a new entry at the end")
            << kKWordQuiz << "UTF-8"
            << "add 3 Maus mouse"
            << QStringList{"  </e>\n</kvtml>",
                           "  </e>\n  <e>\n    <o>Maus</o>\n    <t>mouse</t>\n  </e>\n</kvtml>"};
        // The new KVocTrain entry gets m="1", the first lesson.
        QTest::newRow("KVocTrain, a pair added: a new entry in the first lesson")
            << kKVocTrain << "UTF-8"
            << "add 3 Pferd horse"
            << QStringList{" </e>\n</kvtml>",
                           " </e>\n <e m=\"1\">\n  <o>Pferd</o>\n  <t>horse</t>\n </e>\n</kvtml>"};
        // Inserted at the top, the entry follows the lesson block and comes before the first
        // entry.
        QTest::newRow("KVocTrain, a pair added at the top")
            << kKVocTrain << "UTF-8"
            << "add 0 Pferd horse"
            << QStringList{"</lesson>\n",
                           "</lesson>\n <e m=\"1\">\n  <o>Pferd</o>\n  <t>horse</t>\n </e>\n"};
        // Here the languages are attributes of the root, and renaming side 1 changes only
        // translation.
        QTest::newRow("languages named on the root, one renamed")
            << QByteArray(
                   "<?xml version=\"1.0\"?>\n"
                   "<kvtml original=\"Deutsch\" translation=\"Englisch\">\n"
                   " <e>\n  <o>Haus</o>\n  <t>house</t>\n </e>\n</kvtml>\n")
            << "UTF-8"
            << "rename 1 Britisch"
            << QStringList{"translation=\"Englisch\"", "translation=\"Britisch\""};
        QTest::newRow("KWordQuiz, a column renamed")
            << kKWordQuiz << "UTF-8"
            << "rename 1 Englisch (GB)" << QStringList{"l=\"Englisch\"", "l=\"Englisch (GB)\""};
        // The column titles and widths stay with the first place.
        QTest::newRow("KWordQuiz, the first pair moved down")
            << kKWordQuiz << "UTF-8"
            << "down 0"
            << QStringList{
                   "  <e>\n    <o width=\"250\" l=\"Deutsch\">Haus</o>\n"
                   "    <t width=\"250\" l=\"Englisch\">house</t>\n  </e>\n"
                   "  <e>\n    <o>Baum</o>\n    <t>tree</t>\n  </e>",
                   kBaumFirst + "\n  <e>\n    <o>Haus</o>\n    <t>house</t>\n  </e>"};
        // With the first entry deleted, Baum takes over the widths and titles of the first place.
        QTest::newRow("KWordQuiz, the first pair deleted")
            << kKWordQuiz << "UTF-8"
            << "del 0"
            << QStringList{
                   "  <e>\n    <o width=\"250\" l=\"Deutsch\">Haus</o>\n"
                   "    <t width=\"250\" l=\"Englisch\">house</t>\n  </e>\n"
                   "  <e>\n    <o>Baum</o>\n    <t>tree</t>\n  </e>",
                   kBaumFirst};
        // Each entry keeps its lesson, grades and French, the columns' codes
        // and widths stay with the first place; the entry without English
        // stays where it is.
        QTest::newRow("KVocTrain, sorted")
            << kKVocTrain << "UTF-8"
            << "sort 0"
            << QStringList{
                   " <e m=\"1\">\n  <o width=\"194\" l=\"de\" q=\"o\">Hund</o>\n"
                   "  <t width=\"189\" l=\"en\" g=\"3;2\" c=\"4;1\" d=\"1136070000;1135983600\">"
                   "dog</t>\n  <t width=\"150\" l=\"fr\">chien</t>\n </e>\n"
                   " <e m=\"2\" s=\"1\">\n  <o>Baum</o>\n  <t>tree</t>\n  <t>arbre</t>\n </e>",
                   " <e m=\"2\" s=\"1\">\n  <o width=\"194\" l=\"de\">Baum</o>\n"
                   "  <t width=\"189\" l=\"en\">tree</t>\n  <t width=\"150\" l=\"fr\">arbre</t>\n "
                   "</e>\n"
                   " <e m=\"1\">\n  <o q=\"o\">Hund</o>\n"
                   "  <t g=\"3;2\" c=\"4;1\" d=\"1136070000;1135983600\">dog</t>\n"
                   "  <t>chien</t>\n </e>"};
        QTest::newRow("KVocTrain, the first pair deleted: its columns' codes go to the next")
            << kKVocTrain << "UTF-8"
            << "del 0"
            << QStringList{
                   " <e m=\"1\">\n  <o width=\"194\" l=\"de\" q=\"o\">Hund</o>\n"
                   "  <t width=\"189\" l=\"en\" g=\"3;2\" c=\"4;1\" d=\"1136070000;1135983600\">"
                   "dog</t>\n  <t width=\"150\" l=\"fr\">chien</t>\n </e>\n"
                   " <e m=\"2\" s=\"1\">\n  <o>Baum</o>\n  <t>tree</t>\n  <t>arbre</t>\n </e>",
                   " <e m=\"2\" s=\"1\">\n  <o width=\"194\" l=\"de\">Baum</o>\n"
                   "  <t width=\"189\" l=\"en\">tree</t>\n"
                   "  <t width=\"150\" l=\"fr\">arbre</t>\n </e>"};
    }
    void editedInPlace() {
        QFETCH(QByteArray, sample);
        QFETCH(QString, encoding);
        QFETCH(QString, step);
        QFETCH(QStringList, changes);
        TempDataFolder folder;
        const QString path = folder.path("Vokabeln.kvtml");
        // The sample is written in the row's encoding, with its declaration naming that encoding.
        WriteBytes(path, Encoded(sample, encoding));
        OpenedList opened = OpenListForEditing(path);
        QVERIFY(opened.file.kvtml);
        // Each sample here must be one that saving keeps whole, so the check is of changes made in
        // place.
        QVERIFY(KeepsWholeFile(opened.file));
        // Without a step, saving must give the file back byte for byte, since Changed with no
        // pairs returns the sample.
        if (!step.isEmpty()) {
            Do(opened.list, step);
        }
        SaveEditedList(opened.file, opened.list, "09:00:00");
        // The expected file is the sample with its textual changes, encoded the same way, so
        // saving must also keep the encoding and the declaration.
        QCOMPARE(ReadBytes(path), Encoded(Changed(sample, changes), encoding));

        // Read again: the list as edited, the file still kept.
        const OpenedList again = OpenListForEditing(path);
        // Reopening must show the same words and the same second language as the list that was
        // saved.
        QVERIFY(again.file.kvtml);
        QCOMPARE(again.list.size(), opened.list.size());
        for (std::size_t row = 0; row < again.list.size(); ++row) {
            QCOMPARE(again.list.First(row), opened.list.First(row));
            QCOMPARE(again.list.Second(row), opened.list.Second(row));
        }
        QCOMPARE(again.list.Language(1), opened.list.Language(1));
    }

    // Languages written as codes are not names the file holds: a new name
    // leaves them as they are, and the editor can say so.
    void namesHeld_data() {
        QTest::addColumn<QByteArray>("sample");
        QTest::addColumn<bool>("held");
        QTest::newRow("KWordQuiz's column titles") << kKWordQuiz << true;
        QTest::newRow("KVocTrain's language codes") << kKVocTrain << false;
    }
    void namesHeld() {
        QFETCH(QByteArray, sample);
        QFETCH(bool, held);
        TempDataFolder folder;
        const QString path = folder.path("Vokabeln.kvtml");
        WriteBytes(path, sample);
        const OpenedList opened = OpenListForEditing(path);
        QVERIFY(opened.file.kvtml);
        // Both sides answer alike: column titles are names the file holds, language codes are not.
        QCOMPARE(opened.file.kvtml->HoldsName(0), held);
        QCOMPARE(opened.file.kvtml->HoldsName(1), held);
    }
};

PAUKOMAT_TEST_MAIN(KeptKvtml1Test)
#include "kept_kvtml1_test.moc"
#include "platform/text.h"
