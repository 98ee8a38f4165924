/*
 * Checks the sheet's own line splitter and list reader against the program's general text and list
 * file readers. LineViews and LineCount must split any bytes as SplitLines does, and a limited
 * LineViews must return exactly the leading lines. For reading, ReadListFile and a SheetList each
 * fill a Read from the same file, and the two are compared field by field, error texts included.
 * The splitter cases are fixed byte strings plus 300 random ones.
 */
#include <QTest>
#include <algorithm>
#include <random>

#include "error_of.h"
#include "lists/list_file.h"
#include "platform/errors.h"
#include "platform/file_read.h"
#include "temp_data_folder.h"
#include "test_main.h"
#include "testsheet/sheet_list.h"
#include "text_fixtures.h"

namespace {

// Builds a TextList from string views so the sheet's views compare directly with the readers'
// TextLists.
TextList Texts(const std::vector<std::string_view>& views) {
    return TextList(views.begin(), views.end());
}

// What ReadListFile makes of the file, or its error text.
struct Read {
    Text firstLanguage;
    Text secondLanguage;
    TextList firstWords;
    TextList answers;  // of each different first word, in order of first turning up
    // Empty when the read raised no error.
    QString error;
};

// Keeps each word at its first place and drops later repeats: {cat, dog, cat} gives {cat, dog}.
TextList Different(const TextList& words) {
    TextList different;
    for (const Text& word : words) {
        if (std::find(different.begin(), different.end(), word) == different.end()) {
            different.push_back(word);
        }
    }
    return different;
}

Read ByListFile(const QString& path) {
    Read read;
    TextList second;
    CountList counts;
    // ErrorOf runs the read and gives its error text, which is empty when nothing was raised, as
    // the check below relies on.
    const QString error = ErrorOf([&] {
        ReadListFile(path, read.firstLanguage, read.secondLanguage, read.firstWords, second,
                     counts);
    });
    // A word's answer is the second word of its first pair.
    for (const Text& word : Different(read.firstWords)) {
        // Index of the word's first pair: with firstWords {cat, dog, cat} and second {Katze, Hund,
        // Mieze}, cat is at 0 and its answer is Katze, not Mieze.
        const auto at =
            std::size_t(std::find(read.firstWords.begin(), read.firstWords.end(), word) -
                        read.firstWords.begin());
        // When the second words are fewer than the first, a word past their end gets an empty
        // answer.
        read.answers.push_back(at < second.size() ? second[at] : Text());
    }
    if (!error.isEmpty()) {
        // On an error everything read so far is dropped, so only the error text is compared with
        // the sheet's.
        read = Read{};
        read.error = error;
    }
    return read;
}

Read BySheetList(const QString& path) {
    Read read;
    read.error = ErrorOf([&] {
        // The list is built inside ErrorOf, so a constructor that throws leaves its error text in
        // read.error.
        const SheetList list(path);
        read.firstLanguage = list.firstLanguage;
        read.secondLanguage = list.secondLanguage;
        read.firstWords = Texts(list.firstWords);
        // Asked in another order than the list's, as a draw asks.
        TextList asked = Different(read.firstWords);
        std::reverse(asked.begin(), asked.end());
        read.answers = list.AnswersOf(asked);
        std::reverse(read.answers.begin(), read.answers.end());
    });
    return read;
}

}  // namespace

class SheetListTest : public QObject {
    Q_OBJECT
  private slots:
    // The sheet splits lines exactly as the text files of the program are
    // split, also where a line end falls inside or across eight bytes.
    void linesAsTextFilesSplitThem_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one line") << QByteArray("Haus");
        QTest::newRow("CR LF") << QByteArray("Haus\r\nBaum\r\n");
        QTest::newRow("mixed") << QByteArray("a\rb\nc\r\nd");
        QTest::newRow("empty lines") << QByteArray("\r\n\r\n\n\r");
        QTest::newRow("CR then LF apart") << QByteArray("a\r\r\nb\n\r");
        // The explicit size of 16 keeps the bytes after the NUL; the constructor from a plain char
        // pointer would stop at it.
        QTest::newRow("NUL ends the text") << QByteArray("abc\ndef\0ghi\njkl", 16);
        QTest::newRow("long lines")
            << QByteArray("abcdefghijklmnop\r\nqrstuvwxyz0123456789\rABCDEFGH\nIJKLMNOPQ");
        QTest::newRow("high bytes")
            << QByteArray("\xFC\x8D\x8A\x0B\x0C\x0E\r\n\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\n");
        // Every placement of line ends in short texts of four kinds of byte.
        std::mt19937 random(7);
        const char kinds[] = {'a', '\r', '\n', '\xFF'};
        for (int i = 0; i < 300; ++i) {
            QByteArray bytes;
            // Lengths run from 0 to 39, so empty texts are among the rows.
            const int size = int(random() % 40);
            for (int j = 0; j < size; ++j) {
                bytes += kinds[random() % 4];
            }
            QTest::addRow("random %d", i) << bytes;
        }
    }
    void linesAsTextFilesSplitThem() {
        QFETCH(QByteArray, bytes);
        const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
        const TextList expected = SplitLines(bytes.constData(), std::size_t(bytes.size()));
        QCOMPARE(Texts(LineViews(view)), expected);
        QCOMPARE(LineCount(view), expected.size());
        // Every limit from zero to the full count is tried; for three lines, limits 0 to 3 must
        // give the first 0, 1, 2 and 3 lines.
        for (std::size_t limit = 0; limit <= expected.size(); ++limit) {
            QCOMPARE(Texts(LineViews(view, limit)),
                     TextList(expected.begin(), expected.begin() + std::ptrdiff_t(limit)));
        }
    }

    // The same names, first-language words, answers and errors as ReadListFile.
    void readsAsListFilesAreRead_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("current") << "a.pauko1"
                                 << QByteArray(
                                        "12:00\r\nEnglisch\r\nDeutsch\r\ncat\r\ndog\r\n"
                                        "Katze\r\nHund\r\n3\r\n3\r\n");
        QTest::newRow("current, surplus lines")
            << "a.pauko1" << QByteArray("t\r\nE\r\nD\r\na\r\nb\r\nA\r\nB\r\n3\r\n3\r\nx\r\ny\r\n");
        QTest::newRow("current, a repeated word")
            << "a.pauko1" << QByteArray("t\nE\nD\ncat\ncat\nKatze\nKatze\n3\n3\n");
        QTest::newRow("current, a repeated word with two answers")
            << "a.pauko1" << QByteArray("t\nE\nD\ncat\ndog\ncat\nKatze\nHund\nMieze\n3\n3\n3\n");
        QTest::newRow("current, CR only")
            << "a.pauko1" << QByteArray("t\rE\rD\rcat\rdog\rKatze\rHund\r3\r3\r");
        QTest::newRow("current, LF then CR")
            << "a.pauko1" << QByteArray("t\nE\nD\ncat\ndog\n\rHund\n3\n3");
        QTest::newRow("current, CR LF, a last word of CR")
            << "a.pauko1" << QByteArray("t\r\nE\r\nD\r\ncat\r\ndog\r\r\nHund\r\n3\r\n3\r\n");
        QTest::newRow("current, header only") << "a.pauko1" << QByteArray("t\r\nE\r\nD\r\n");
        QTest::newRow("current, five lines") << "a.pauko1" << QByteArray("t\nE\nD\nx\ny\n");
        QTest::newRow("current, two lines") << "a.pauko1" << QByteArray("t\r\nE\r\n");
        QTest::newRow("current, empty") << "a.pauko1" << QByteArray();
        QTest::newRow("no extension")
            << "Deutsch.Englisch" << QByteArray("t\nD\nE\nHaus\nhouse\n3\n");
        QTest::newRow("old") << "b.pauko"
                             << QByteArray(
                                    "Englisch\r\nDeutsch\r\ncat\r\nKatze\r\n"
                                    "dog\r\nHund\r\nbird\r\n");
        QTest::newRow("old, names only") << "b.pauko" << QByteArray("Englisch\r\nDeutsch\r\n");
        QTest::newRow("old, one line") << "b.pauko" << QByteArray("Englisch\r\n");
        QTest::newRow("missing") << "fehlt.pauko1" << QByteArray();
        // Lists of other programs, turned into the sheet's words.
        QTest::newRow("CSV") << "t.csv"
                             << QByteArray(
                                    "\xEF\xBB\xBF"
                                    "Deutsch;Englisch\r\nB\xC3\xA4r;bear\r\n"
                                    "\"a;b\";c\r\n;\r\nHund;dog\r\n");
        QTest::newRow("TSV named .txt") << "t.txt" << QByteArray("E\tD\ncat\tKatze\n");
        QTest::newRow("KVTML")
            << "t.kvtml"
            << QByteArray(
                   "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"><name>E</name>"
                   "</identifier><identifier id=\"1\"><locale>de</locale></identifier>"
                   "</identifiers><entries><entry><translation id=\"0\"><text>cat</text>"
                   "</translation><translation id=\"1\"><text>Katze</text></translation>"
                   "</entry></entries></kvtml>");
        QTest::newRow("Cyrillic CSV") << "t.csv" << QByteArray("A;B\nдом;Haus\n");
    }
    void readsAsListFilesAreRead() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        TempDataFolder folder;
        const QString path = folder.path(name);
        // No file is written for the missing row, so both readers must report the same error for a
        // path that does not exist.
        if (name != "fehlt.pauko1") {
            WriteBytes(path, bytes);
        }
        // Both readers read the same file, and every field, the error included, must agree.
        const Read expected = ByListFile(path);
        const Read got = BySheetList(path);
        QCOMPARE(got.error, expected.error);
        QCOMPARE(got.firstLanguage, expected.firstLanguage);
        QCOMPARE(got.secondLanguage, expected.secondLanguage);
        QCOMPARE(got.firstWords, expected.firstWords);
        QCOMPARE(got.answers, expected.answers);
    }
};

PAUKOMAT_TEST_MAIN(SheetListTest)
#include "sheet_list_test.moc"
