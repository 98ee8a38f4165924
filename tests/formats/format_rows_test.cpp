// Every row of the table of formats with its behaviour at work. A list
// written through a row is told as that row and reads back through it to the
// same names and pairs; a file of each format (written by the program, or
// a fixture as the other program writes it) is told as its row, opened in
// the editor as the row says, saved back unchanged to the same bytes and
// with one word changed to that change alone. A row added to the table
// without a writer needs a fixture here, or this test fails.

#include <QDir>
#include <QFile>
#include <QTest>
#include <type_traits>
#include <variant>

#include "edit/edited_file.h"
#include "formats/import_reading.h"
#include "formats/list_formats.h"
#include "lists/list_file.h"
#include "platform/errors.h"
#include "platform/file_read.h"
#include "temp_data_folder.h"
#include "test_main.h"
#include "text_fixtures.h"

// A row is made with every behaviour or not at all: one left out stops the
// build (one left empty as `{}` does too: list_format_row.h).
static_assert(!std::is_constructible_v<ListFormatRow, FormatNames, Recognition, Reading, Writing>);
static_assert(
    std::is_constructible_v<ListFormatRow, FormatNames, Recognition, Reading, Writing, SaveBack>);

namespace {

const TextList kFirst = Texts({"Bär", "ja; nein", "\"Zitat\"", "Tür, Tor", "<&>"});
const TextList kSecond = Texts({"bear", "yes, no", "quote", "door \"x\"", "lt amp gt"});

// A file of another program's format the program never writes: the first
// fixture whose name ends as the format's.
QString FixtureOf(const ListFormatRow& row) {
    const QDir fixtures(QStringLiteral(PAUKOMAT_FIXTURES));
    const QStringList found =
        fixtures.entryList({QLatin1Char('*') + row.endings.first()}, QDir::Files, QDir::Name);
    return found.isEmpty() ? QString() : fixtures.filePath(found.first());
}

// A file of `row` in `folder`: the list above written through the row, or
// a copy of its fixture. Empty when there is neither.
QString FileOf(const ListFormatRow& row, TempDataFolder& folder) {
    const QString path = folder.path(QStringLiteral("liste") + row.endings.first());
    if (row.Writable()) {
        WriteListAs(path, row, "12:00:00", "Deutsch", "Englisch", kFirst, kSecond);
        return path;
    }
    const QString fixture = FixtureOf(row);
    return !fixture.isEmpty() && QFile::copy(fixture, path) ? path : QString();
}

// The list in the file at `path` of `row`, read as the main window reads it.
ListFileContents ReadThrough(const ListFormatRow& row, const QString& path) {
    if (row.Own()) {
        return ReadListContents(path);
    }
    std::string bytes = ReadFileBytes(path);
    ImportedList read = ReadImportedList(path, bytes, row, QString(), QString()).list;
    ListFileContents list;
    list.firstLanguage = std::move(read.firstLanguage);
    list.secondLanguage = std::move(read.secondLanguage);
    list.firstWords = std::move(read.firstWords);
    list.secondWords = std::move(read.secondWords);
    return list;
}

enum class Rows { All, Written, NeverWritten };

void EachRow(Rows rows) {
    QTest::addColumn<QString>("ending");
    for (const ListFormatRow& row : ListFormats()) {
        if (rows == Rows::All || (rows == Rows::Written) == row.Writable()) {
            QTest::newRow(qPrintable(row.name)) << row.endings.first();
        }
    }
}

}  // namespace

class FormatRowsTest : public QObject {
    Q_OBJECT
  private slots:
    void writtenReadsBackThroughItsRow_data() { EachRow(Rows::Written); }
    void writtenReadsBackThroughItsRow() {
        QFETCH(QString, ending);
        const ListFormatRow& row = *ListFormatOfName(ending);
        TempDataFolder folder;
        const QString path = FileOf(row, folder);
        // Told as the row by the content and the name it was written under.
        QCOMPARE(&RecogniseListFormat(path, ReadFileBytes(path)), &row);
        const ListFileContents back = ReadThrough(row, path);
        QCOMPARE(back.firstLanguage, Text("Deutsch"));
        QCOMPARE(back.secondLanguage, Text("Englisch"));
        QCOMPARE(back.firstWords, kFirst);
        QCOMPARE(back.secondWords, kSecond);
    }

    // A format never written is refused as such: no file, and no success.
    void neverWrittenIsRefused_data() { EachRow(Rows::NeverWritten); }
    void neverWrittenIsRefused() {
        QFETCH(QString, ending);
        TempDataFolder folder;
        const QString path = folder.path(QStringLiteral("liste") + ending);
        QCOMPARE(FormatOfTargetName(path), nullptr);
        QVERIFY_THROWS_EXCEPTION(AppError, WriteListAs(path, *ListFormatOfName(ending), "12:00:00",
                                                       "Deutsch", "Englisch", kFirst, kSecond));
        QVERIFY(!QFile::exists(path));
    }

    void fileOfEachFormatOpensAsItsRowSays_data() { EachRow(Rows::All); }
    void fileOfEachFormatOpensAsItsRowSays() {
        QFETCH(QString, ending);
        const ListFormatRow& row = *ListFormatOfName(ending);
        // A format the save dialog offers is one the program writes.
        QVERIFY(!row.saveEntry || row.Writable());
        TempDataFolder folder;
        const QString path = FileOf(row, folder);
        QVERIFY2(!path.isEmpty(), "a format the program reads needs a file of it here");
        const QByteArray before = ReadBytes(path);
        QCOMPARE(&RecogniseListFormat(path, before.toStdString()), &row);
        QVERIFY(ReadThrough(row, path).firstWords.size() > 0);

        OpenedList opened = OpenListForEditing(path);
        QVERIFY(opened.list.size() > 0);
        std::visit(EachOf{[&](const saved::Whole&) { QCOMPARE(opened.file.format, &row); },
                          [&](const saved::InPlace&) {
                              QCOMPARE(opened.file.format, &row);
                              QVERIFY(opened.file.kvtml);
                          },
                          [&](const saved::AsTable&) {
                              QVERIFY(opened.file.table);
                              QVERIFY(opened.file.format->Writable());
                          },
                          [&](const saved::CopyBeside&) {
                              QVERIFY(opened.file.copyOnly);
                              QVERIFY(KeepsCounts(opened.file.format));
                          }},
                   row.savedBack);
        if (opened.file.copyOnly) {
            return;  // never written
        }
        SaveEditedList(opened.file, opened.list, opened.file.timeStamp);
        QCOMPARE(ReadBytes(path), before);

        // One word changed: read back through the row, that word alone.
        const ListFileContents unchanged = ReadThrough(row, path);
        const Text word = FromQString(QStringLiteral("geändert"));
        QVERIFY(opened.list.SetCell(0, EditColumn::Second, word));
        SaveEditedList(opened.file, opened.list, opened.file.timeStamp);
        const ListFileContents changed = ReadThrough(row, path);
        QCOMPARE(changed.firstLanguage, unchanged.firstLanguage);
        QCOMPARE(changed.secondLanguage, unchanged.secondLanguage);
        QCOMPARE(changed.firstWords, unchanged.firstWords);
        TextList expected = unchanged.secondWords;
        expected[0] = word;
        QCOMPARE(changed.secondWords, expected);
    }
};

PAUKOMAT_TEST_MAIN(FormatRowsTest)
#include "format_rows_test.moc"
#include "platform/text.h"
