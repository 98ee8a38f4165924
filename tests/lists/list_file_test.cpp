/*
 * Checks reading and writing of word-list files in two formats, told apart by IsOldFormatPath. The
 * current format holds a time stamp, the two language names, the block of first words, the block
 * of second words and then repeat counts, the block sizes following from the line count through
 * ListLayout. The old format holds the two names and then first and second words in turn, and
 * reading it adds a "3" per first-word entry. ReadListFile appends to the lists it is given; a
 * file that cannot be opened leaves them as they were, while a file too short fails after taking
 * the lines it found. AppendWordBlocks repeats the block arithmetic so ReadWordBlocks and
 * ReadWordBlockBytes can be checked against it.
 */
#include <QDir>
#include <QTest>
#include <algorithm>
#include <cstring>

#include "count_fixtures.h"
#include "error_of.h"
#include "lists/list_file.h"
#include "lists/list_layout.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "temp_data_folder.h"
#include "test_main.h"
#include "text_fixtures.h"

namespace {

// Lines as a Windows program writes them: CR LF after every line.
QByteArray CrLfLines(const TextList& lines) {
    QByteArray bytes;
    for (const Text& line : lines) {
        bytes.append(line.data(), static_cast<qsizetype>(line.size()));
        // Even the last line gets CR LF, as in the files the tests compare with byte for byte.
        bytes.append("\r\n");
    }
    return bytes;
}

// The two word blocks of a current-format list held as lines, appended to
// `firstBlock` and `secondBlock`: what ReadWordBlocks reads from a file.
void AppendWordBlocks(const TextList& lines, TextList& firstBlock, TextList& secondBlock) {
    const ListLayout layout(lines.size());
    if (layout.pairs == 0) {
        // begin + 3 would lie past the end of a list of fewer than 3 lines.
        return;
    }
    // Iterator offsets are signed, so each index is converted before it is added to begin.
    const auto at = [&lines](std::size_t index) {
        return lines.begin() + static_cast<std::ptrdiff_t>(index);
    };
    firstBlock.insert(firstBlock.end(), at(layout.FirstWords()), at(layout.SecondWords()));
    // The counts after the second block are not copied, since only the word blocks are wanted.
    secondBlock.insert(secondBlock.end(), at(layout.SecondWords()), at(layout.Counts()));
}

// What one reading leaves behind, starting from lists that already hold a
// word pair and a count, so appending and the old format's counts show.
struct Loaded {
    // Values no file holds, so each test can tell what a reading replaced, appended to or left
    // alone.
    Text firstLanguage = "alt1";
    Text secondLanguage = "alt2";
    TextList firstWords{"vorher"};
    TextList secondWords{"before"};
    CountList repeatCounts = CountsOf({"7"});
    QString error;

    void Read(const QString& path) {
        // An empty error text means the reading went through; the lists stay readable after a
        // failure.
        error = ErrorOf([&] {
            ReadListFile(path, firstLanguage, secondLanguage, firstWords, secondWords,
                         repeatCounts);
        });
    }
};

}  // namespace

class ListFileTest : public QObject {
    Q_OBJECT
  private slots:
    void isOldFormatPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("old");
        // The rows fit one rule: a path is old format when its sixth character from the end is a
        // dot, so ".pauko1" is not, a dot in a folder name can make a path old, and the shorter
        // paths here are not.
        QTest::newRow("old extension") << "/home/a/Liste.pauko" << true;
        QTest::newRow("current extension") << "/home/a/Liste.pauko1" << false;
        QTest::newRow("current typed twice") << "/home/a/Liste.pauko1.pauko1" << false;
        QTest::newRow("any five letters") << "Liste.abcde" << true;
        QTest::newRow("three letters") << "Liste.txt" << false;
        QTest::newRow("no extension") << "Liste" << false;
        QTest::newRow("exactly six, dot first") << ".pauko" << true;
        QTest::newRow("exactly six, no dot") << "abcdef" << false;
        QTest::newRow("five characters") << "pauko" << false;
        QTest::newRow("dot at the very start, short") << ".pau" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot in a folder name") << "a/x.y/abc" << true;
        // The umlaut is one QString character, so the sixth from the end is still the dot.
        QTest::newRow("umlaut name") << QString::fromUtf8("Wörter.pauko") << true;
        QTest::newRow("store name, five-letter language") << "Franz.Dutch" << true;
    }
    void isOldFormatPath() {
        QFETCH(QString, path);
        QFETCH(bool, old);
        QCOMPARE(IsOldFormatPath(path), old);
    }

    // Files of 0 to 7 lines "z0" ... in both formats, read into lists that
    // already hold one pair and one count.
    void readByLineCount_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("firstLanguage");
        QTest::addColumn<QString>("secondLanguage");
        QTest::addColumn<TextList>("firstWords");
        QTest::addColumn<TextList>("secondWords");
        QTest::addColumn<TextList>("repeatCounts");
        // The error names the line index that was asked for and missing, which here always equals
        // the line count.
        const QString index = QStringLiteral("Listenindex überschreitet das Maximum (%1)");
        const TextList f{"vorher"};
        const TextList s{"before"};
        const TextList c{"7"};

        // Current format: the time stamp is fetched too, so an empty file fails
        // at line 0; line 1 is taken before line 2 is found missing.
        QTest::newRow("current 0") << ".pauko1" << 0 << index.arg(0) << "alt1"
                                   << "alt2" << f << s << c;
        QTest::newRow("current 1") << ".pauko1" << 1 << index.arg(1) << "alt1"
                                   << "alt2" << f << s << c;
        QTest::newRow("current 2") << ".pauko1" << 2 << index.arg(2) << "z1"
                                   << "alt2" << f << s << c;
        // Three lines are just time stamp and names, so no pairs; with 4 or 5 lines there is still
        // no pair and the extra lines become counts after the "7".
        QTest::newRow("current 3") << ".pauko1" << 3 << ""
                                   << "z1"
                                   << "z2" << f << s << c;
        QTest::newRow("current 4") << ".pauko1" << 4 << ""
                                   << "z1"
                                   << "z2" << f << s << TextList{"7", "z3"};
        QTest::newRow("current 5") << ".pauko1" << 5 << ""
                                   << "z1"
                                   << "z2" << f << s << TextList{"7", "z3", "z4"};
        // Six lines give (6 - 3) div 3 = 1 pair, z3 and z4, with z5 the only new count; a seventh
        // line adds a count, not a word.
        QTest::newRow("current 6")
            << ".pauko1" << 6 << ""
            << "z1"
            << "z2" << TextList{"vorher", "z3"} << TextList{"before", "z4"} << TextList{"7", "z5"};
        QTest::newRow("current 7") << ".pauko1" << 7 << ""
                                   << "z1"
                                   << "z2" << TextList{"vorher", "z3"} << TextList{"before", "z4"}
                                   << TextList{"7", "z5", "z6"};

        // Old format: one "3" per entry of the first-word list as it then
        // stands, the word that was there before included.
        QTest::newRow("old 0") << ".pauko" << 0 << index.arg(0) << "alt1"
                               << "alt2" << f << s << c;
        // In the old format z0 and z1 are the names, so one line sets the first name before the
        // second is found missing.
        QTest::newRow("old 1") << ".pauko" << 1 << index.arg(1) << "z0"
                               << "alt2" << f << s << c;
        QTest::newRow("old 2") << ".pauko" << 2 << ""
                               << "z0"
                               << "z1" << f << s << TextList{"7", "3"};
        // An odd line left over goes to the first words without a partner; the first list then has
        // two entries, so two "3"s are added.
        QTest::newRow("old 3") << ".pauko" << 3 << ""
                               << "z0"
                               << "z1" << TextList{"vorher", "z2"} << s << TextList{"7", "3", "3"};
        QTest::newRow("old 4") << ".pauko" << 4 << ""
                               << "z0"
                               << "z1" << TextList{"vorher", "z2"} << TextList{"before", "z3"}
                               << TextList{"7", "3", "3"};
        QTest::newRow("old 5") << ".pauko" << 5 << ""
                               << "z0"
                               << "z1" << TextList{"vorher", "z2", "z4"} << TextList{"before", "z3"}
                               << TextList{"7", "3", "3", "3"};
        QTest::newRow("old 6") << ".pauko" << 6 << ""
                               << "z0"
                               << "z1" << TextList{"vorher", "z2", "z4"}
                               << TextList{"before", "z3", "z5"} << TextList{"7", "3", "3", "3"};
        // Seven lines: first words z2 z4 z6, second z3 z5, and four "3"s after the "7", one per
        // first-word entry with "vorher" included.
        QTest::newRow("old 7") << ".pauko" << 7 << ""
                               << "z0"
                               << "z1" << TextList{"vorher", "z2", "z4", "z6"}
                               << TextList{"before", "z3", "z5"}
                               << TextList{"7", "3", "3", "3", "3"};
    }
    void readByLineCount() {
        QFETCH(QString, extension);
        QFETCH(int, lineCount);
        QFETCH(QString, error);
        QFETCH(QString, firstLanguage);
        QFETCH(QString, secondLanguage);
        QFETCH(TextList, firstWords);
        QFETCH(TextList, secondWords);
        QFETCH(TextList, repeatCounts);
        TempDataFolder folder;
        const QString path = folder.path("Liste" + extension);
        // Each expected value names the line it came from, so a shifted block shows at once.
        WriteBytes(path, CrLfLines(Numbered("z", lineCount)));

        Loaded loaded;
        loaded.Read(path);
        QCOMPARE(loaded.error, error);
        QCOMPARE(loaded.firstLanguage, FromQString(firstLanguage));
        QCOMPARE(loaded.secondLanguage, FromQString(secondLanguage));
        QCOMPARE(loaded.firstWords, firstWords);
        QCOMPARE(loaded.secondWords, secondWords);
        QCOMPARE(loaded.repeatCounts.Texts(), repeatCounts);
    }

    // The same two pairs however the lines end; a NUL ends the text.
    void lineEnds_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextList>("firstWords");
        QTest::addColumn<TextList>("secondWords");
        QTest::addColumn<TextList>("repeatCounts");
        const TextList first{"Haus", "Maus"};
        const TextList second{"house", "mouse"};
        const TextList threes{"3", "3"};
        // CR LF, lone CR, lone LF and a missing end on the last line must all give the same nine
        // lines: t, the names D and E, two pairs and two counts.
        QTest::newRow("cr lf") << QByteArray(
                                      "t\r\nD\r\nE\r\nHaus\r\nMaus\r\nhouse\r\nmouse\r\n3\r\n3\r\n")
                               << first << second << threes;
        QTest::newRow("cr only") << QByteArray("t\rD\rE\rHaus\rMaus\rhouse\rmouse\r3\r3\r") << first
                                 << second << threes;
        QTest::newRow("lf only") << QByteArray("t\nD\nE\nHaus\nMaus\nhouse\nmouse\n3\n3\n") << first
                                 << second << threes;
        QTest::newRow("no end after last line")
            << QByteArray("t\r\nD\r\nE\r\nHaus\r\nMaus\r\nhouse\r\nmouse\r\n3\r\n3") << first
            << second << threes;
        // The two lines after the NUL must be dropped before lines are counted, or the layout
        // would change.
        QTest::newRow("nul after the last line")
            << QByteArray("t\r\nD\r\nE\r\nHaus\r\nMaus\r\nhouse\r\nmouse\r\n3\r\n3\r\n") +
                   QByteArray(1, '\0') + "x\r\ny\r\n"
            << first << second << threes;
        // Cut inside "mouse": seven lines are left, so the blocks shrink to one
        // pair each and the rest falls to the counts.
        QTest::newRow("nul inside a word")
            << QByteArray("t\r\nD\r\nE\r\nHaus\r\nMaus\r\nhouse\r\nmou") + QByteArray(1, '\0') +
                   "se\r\n3\r\n3\r\n"
            << TextList{"Haus"} << TextList{"Maus"} << TextList{"house", "mou"};
    }
    void lineEnds() {
        QFETCH(QByteArray, bytes);
        QFETCH(TextList, firstWords);
        QFETCH(TextList, secondWords);
        QFETCH(TextList, repeatCounts);
        TempDataFolder folder;
        const QString path = folder.path("Liste.pauko1");
        WriteBytes(path, bytes);
        Text firstLanguage;
        Text secondLanguage;
        TextList first;
        TextList second;
        CountList counts;
        ReadListFile(path, firstLanguage, secondLanguage, first, second, counts);
        QCOMPARE(firstLanguage, Text("D"));
        QCOMPARE(secondLanguage, Text("E"));
        QCOMPARE(first, firstWords);
        QCOMPARE(second, secondWords);
        QCOMPARE(counts.Texts(), repeatCounts);
    }

    // Writing gives exactly the current layout with CR LF, and reading gives
    // back the same names and words, blanks and empty words in their places.
    void roundTrip_data() {
        QTest::addColumn<TextList>("firstWords");
        QTest::addColumn<TextList>("secondWords");
        QTest::newRow("no pairs") << TextList{} << TextList{};
        QTest::newRow("worked example") << TextList{"Haus", "Maus"} << TextList{"house", "mouse"};
        QTest::newRow("blanks") << TextList{" Haus", "Maus  ", " "}
                                << TextList{"a house", "\tmouse", "  "};
        QTest::newRow("empty words") << TextList{"", "Maus", ""} << TextList{"house", "", ""};
        QTest::newRow("umlauts") << TextList{"\xC4pfel",
                                             "Stra\xDF"
                                             "e",
                                             "\xFC"
                                             "ber"}
                                 << TextList{"apples", "street", "\xE0 propos \x80"};
        // Blocks are placed by the line count alone, so a word that reads as a number stays a
        // word.
        QTest::newRow("a word that looks like a count") << TextList{"3"} << TextList{"3"};
        // Megabytes of words: reading gives back the memory of the bytes
        // already taken while the rest is still to come.
        TextList manyFirst;
        TextList manySecond;
        // With line ends and its count each pair takes about 57 bytes, so 60000 pairs come to
        // about 3.4 million bytes.
        for (int i = 0; i < 60000; ++i) {
            manyFirst.push_back(
                "Stra\xDF"
                "enbahnhaltestelle " +
                std::to_string(i));
            manySecond.push_back("tram stop number " + std::to_string(i));
        }
        QTest::newRow("three megabytes") << manyFirst << manySecond;
    }

    // The old format read from megabytes of lines, pair by pair.
    void oldFormatMegabytes() {
        TempDataFolder folder;
        TextList lines{"Deutsch", "Englisch"};
        TextList first;
        TextList second;
        // 80000 pairs make 160002 lines with the two names.
        for (int i = 0; i < 80000; ++i) {
            first.push_back("Haltestelle Nummer " + std::to_string(i));
            second.push_back("stop number " + std::to_string(i));
            lines.push_back(first.back());
            lines.push_back(second.back());
        }
        WriteBytes(folder.path("alt.pauko"), CrLfLines(lines));
        Loaded loaded;
        loaded.Read(folder.path("alt.pauko"));
        QCOMPARE(loaded.error, QString());
        first.insert(first.begin(), "vorher");
        second.insert(second.begin(), "before");
        QCOMPARE(loaded.firstWords, first);
        QCOMPARE(loaded.secondWords, second);
        // One "3" per first-word entry after reading, 80001 with "vorher", plus the "7" already
        // there.
        QCOMPARE(loaded.repeatCounts.size(), first.size() + 1);
    }
    void roundTrip() {
        QFETCH(TextList, firstWords);
        QFETCH(TextList, secondWords);
        TempDataFolder folder;
        const QString path = folder.path("Liste.pauko1");
        // WriteListFile takes no counts; the expected bytes show it writes one "3" per pair after
        // the second block.
        WriteListFile(path, "14:05:33", "Deutsch", "Franz\xF6sisch", firstWords, secondWords);

        TextList expected{"14:05:33", "Deutsch", "Franz\xF6sisch"};
        expected.insert(expected.end(), firstWords.begin(), firstWords.end());
        expected.insert(expected.end(), secondWords.begin(), secondWords.end());
        expected.insert(expected.end(), firstWords.size(), "3");
        // The whole file is compared, so any change of order, line end or trailing bytes fails.
        QCOMPARE(ReadBytes(path), CrLfLines(expected));

        Text firstLanguage;
        Text secondLanguage;
        TextList first;
        TextList second;
        CountList counts;
        ReadListFile(path, firstLanguage, secondLanguage, first, second, counts);
        QCOMPARE(firstLanguage, Text("Deutsch"));
        QCOMPARE(secondLanguage, Text("Franz\xF6sisch"));
        QCOMPARE(first, firstWords);
        QCOMPARE(second, secondWords);
        QCOMPARE(counts.Texts(), TextList(firstWords.size(), "3"));
    }

    // A list saved by the Windows program: umlauts are single bytes, lines end
    // in CR LF, and saving it again gives the same file byte for byte.
    void fileFromWindowsProgram() {
        const QByteArray saved(
            "09:41:07\r\nDeutsch\r\nEnglisch\r\n\xC4pfel\r\nStra\xDF"
            "e\r\nM\xFC"
            "hle\r\napples\r\nstreet\r\nmill\r\n3\r\n3\r\n3\r\n");
        TempDataFolder folder;
        const QString path = folder.path("Obst.pauko1");
        WriteBytes(path, saved);
        Text firstLanguage;
        Text secondLanguage;
        TextList first;
        TextList second;
        CountList counts;
        ReadListFile(path, firstLanguage, secondLanguage, first, second, counts);
        QCOMPARE(first, (TextList{"\xC4pfel",
                                  "Stra\xDF"
                                  "e",
                                  "M\xFC"
                                  "hle"}));
        // Six bytes: the non-ASCII character stays the single byte that was saved, where a UTF-8
        // form would take two and give 7.
        QCOMPARE(first[1].size(), std::size_t(6));
        QCOMPARE(second, (TextList{"apples", "street", "mill"}));

        const QString again = folder.path("Obst2.pauko1");
        WriteListFile(again, "09:41:07", firstLanguage, secondLanguage, first, second);
        // Writing the values read, with the same time stamp, must give the saved bytes back
        // exactly.
        QCOMPARE(ReadBytes(again), saved);
    }

    void oldFormatWorkedExample() {
        TempDataFolder folder;
        const QString path = folder.path("Tiere.pauko");
        WriteBytes(path, "Deutsch\r\nEnglisch\r\nHaus\r\nhouse\r\nMaus\r\nmouse\r\n");
        Text firstLanguage;
        Text secondLanguage;
        TextList first;
        TextList second;
        CountList counts;
        ReadListFile(path, firstLanguage, secondLanguage, first, second, counts);
        QCOMPARE(firstLanguage, Text("Deutsch"));
        QCOMPARE(secondLanguage, Text("Englisch"));
        QCOMPARE(first, (TextList{"Haus", "Maus"}));
        QCOMPARE(second, (TextList{"house", "mouse"}));
        QCOMPARE(counts.Texts(), (TextList{"3", "3"}));

        // Read a second time: every word twice, and a count for each of them.
        ReadListFile(path, firstLanguage, secondLanguage, first, second, counts);
        QCOMPARE(first, (TextList{"Haus", "Maus", "Haus", "Maus"}));
        QCOMPARE(second, (TextList{"house", "mouse", "house", "mouse"}));
        // Two counts from the first reading, then one per entry of the now four-word first list: 2
        // + 4 = 6.
        QCOMPARE(counts.Texts(), TextList(6, "3"));
    }

    void readFailureChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing")
            << "fehlt.pauko1"
            << "Das System kann die angegebene Datei oder den Pfad nicht finden.";
        QTest::newRow("a folder") << "Ordner.pauko"
                                  << "Der angegebene Pfad ist ein Ordner.";
    }
    void readFailureChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        TempDataFolder folder;
        // Made for the folder row: opening a folder must fail as a missing file does, but with its
        // own reason.
        QDir(folder.root()).mkdir("Ordner.pauko");
        const QString path = folder.path(name);
        Loaded loaded;
        loaded.Read(path);
        // Read errors give the path bare, while the write errors below put it in quotes.
        QCOMPARE(loaded.error, "Datei " + path + " kann nicht geöffnet werden. " + reason);
        // Nothing changes when the file cannot be opened, unlike a file too short, which may
        // already have set a name.
        QCOMPARE(loaded.firstLanguage, Text("alt1"));
        QCOMPARE(loaded.secondLanguage, Text("alt2"));
        QCOMPARE(loaded.firstWords, TextList{"vorher"});
        QCOMPARE(loaded.secondWords, TextList{"before"});
        QCOMPARE(loaded.repeatCounts.Texts(), TextList{"7"});
    }

    void writeReplacesAndFails() {
        TempDataFolder folder;
        const QString path = folder.path("Liste.pauko1");
        // 500 bytes of x are longer than the new file, so the check shows the old file is
        // replaced, with no tail left over.
        WriteBytes(path, QByteArray(500, 'x'));
        WriteListFile(path, "t", "D", "E", {"a"}, {"b"});
        QCOMPARE(ReadBytes(path), QByteArray("t\r\nD\r\nE\r\na\r\nb\r\n3\r\n"));

        // The folder in this path does not exist, so creating the file fails and its own error is
        // given.
        const QString nowhere = folder.path("fehlt/Liste.pauko1");
        QCOMPARE(ErrorOf([&] { WriteListFile(nowhere, "t", "D", "E", {"a"}, {"b"}); }),
                 "Datei \"" + nowhere +
                     "\" kann nicht erstellt werden. Das System kann die "
                     "angegebene Datei oder den Pfad nicht finden.");
    }

    // A line break or NUL inside a word would shift or cut every later line
    // of the file; the writer refuses it and the old file stays.
    void writeRefusesLineBreaks_data() {
        QTest::addColumn<Text>("firstLanguage");
        QTest::addColumn<TextList>("firstWords");
        QTest::addColumn<TextList>("secondWords");
        QTest::newRow("LF in a second word")
            << Text("D") << TextList{"Hund", "Maus"} << TextList{"dog\n", "mouse"};
        QTest::newRow("CR in a first word") << Text("D") << TextList{"Ha\rus"} << TextList{"house"};
        // The length is given because a C string would end at the NUL and the word would hold no
        // NUL at all.
        QTest::newRow("NUL in a word")
            << Text("D") << TextList{"Baum"} << TextList{Text("tr\0ee", 5)};
        // The check covers the language names too, not only the words.
        QTest::newRow("LF in a language") << Text("Deutsch\n") << TextList{"a"} << TextList{"b"};
    }

    void writeRefusesLineBreaks() {
        QFETCH(Text, firstLanguage);
        QFETCH(TextList, firstWords);
        QFETCH(TextList, secondWords);
        TempDataFolder folder;
        const QString path = folder.path("Liste.pauko1");
        const QByteArray before("t\r\nD\r\nE\r\na\r\nb\r\n3\r\n");
        WriteBytes(path, before);
        QCOMPARE(
            ErrorOf([&] { WriteListFile(path, "t", firstLanguage, "E", firstWords, secondWords); }),
            "Datei \"" + path +
                "\" kann nicht erstellt werden. Eine Zeile enthält einen "
                "Zeilenumbruch oder ein Nullzeichen.");
        QCOMPARE(ReadBytes(path), before);
        // No second file is left, hidden ones included, so a refused write leaves no temporary
        // copy behind.
        QCOMPARE(QDir(folder.root()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // The block arithmetic for lists of N lines, also for N below three, where
    // n = (N - 3) div 3 must not turn into a huge unsigned number.
    void appendWordBlocks_data() {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<TextList>("firstBlock");
        QTest::addColumn<TextList>("secondBlock");
        const TextList none{"alt"};
        // Below 6 lines there is no whole pair, and below 3 not even the header, yet nothing is
        // added and nothing fails.
        QTest::newRow("0") << 0 << none << none;
        QTest::newRow("1") << 1 << none << none;
        QTest::newRow("2") << 2 << none << none;
        QTest::newRow("3") << 3 << none << none;
        QTest::newRow("5") << 5 << none << none;
        QTest::newRow("6") << 6 << TextList{"alt", "z3"} << TextList{"alt", "z4"};
        // Lines beyond whole pairs of word lines are counts, so 8 lines still give one pair and 11
        // give two.
        QTest::newRow("8") << 8 << TextList{"alt", "z3"} << TextList{"alt", "z4"};
        QTest::newRow("9") << 9 << TextList{"alt", "z3", "z4"} << TextList{"alt", "z5", "z6"};
        QTest::newRow("11") << 11 << TextList{"alt", "z3", "z4"} << TextList{"alt", "z5", "z6"};
        QTest::newRow("12") << 12 << TextList{"alt", "z3", "z4", "z5"}
                            << TextList{"alt", "z6", "z7", "z8"};
    }
    void appendWordBlocks() {
        QFETCH(int, lineCount);
        QFETCH(TextList, firstBlock);
        QFETCH(TextList, secondBlock);
        const TextList lines = Numbered("z", lineCount);
        TextList first{"alt"};
        TextList second{"alt"};
        AppendWordBlocks(lines, first, second);
        QCOMPARE(first, firstBlock);
        QCOMPARE(second, secondBlock);
        QCOMPARE(lines, Numbered("z", lineCount));

        // The same read straight from a file, its lines ended by LF alone
        // and something after a NUL, with the header lines it has.
        TempDataFolder folder;
        QByteArray bytes;
        for (const Text& line : lines) {
            bytes.append(line.data(), static_cast<qsizetype>(line.size())).append('\n');
        }
        // The length is given because the text holds NUL bytes; what follows the NUL must not
        // become a line.
        WriteBytes(folder.path("store"), bytes + QByteArray("\0z99\r\n", 7));
        TextList header;
        TextList fileFirst{"alt"};
        TextList fileSecond{"alt"};
        // ReadWordBlocks must append the same blocks and fill header with at most the first three
        // lines, without failing on short files.
        ReadWordBlocks(folder.path("store"), header, fileFirst, fileSecond);
        QCOMPARE(fileFirst, firstBlock);
        QCOMPARE(fileSecond, secondBlock);
        QCOMPARE(header, Numbered("z", std::min(lineCount, 3)));

        // And as the bytes they are written as, from lines ended by CR LF
        // (passed on whole), by LF or by CR alone, or a mixture.
        const auto written = [](TextList block) {
            block.erase(block.begin());  // "alt"
            return QByteArray(CrLfLines(block));
        };
        for (const char* const end : {"\r\n", "\n", "\r", "mixed"}) {
            QByteArray text;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // Mixed runs through CR, CR LF and LF by line index, so each kind of end sits next
                // to the others.
                const char* const lineEnd = std::strcmp(end, "mixed") != 0 ? end
                                            : i % 3 == 0                   ? "\r"
                                            : i % 3 == 1                   ? "\r\n"
                                                                           : "\n";
                text.append(lines[i].data(), static_cast<qsizetype>(lines[i].size()))
                    .append(lineEnd);
            }
            WriteBytes(folder.path("bytes"), text + QByteArray("\0z99\r\n", 7));
            const WordBlockBytes blocks = ReadWordBlockBytes(folder.path("bytes"));
            // pairs counts only the words read, so the "alt" seed is taken off.
            QCOMPARE(blocks.pairs, firstBlock.size() - 1);
            QCOMPARE(
                QByteArray(blocks.First().data(), static_cast<qsizetype>(blocks.First().size())),
                written(firstBlock));
            QCOMPARE(
                QByteArray(blocks.Second().data(), static_cast<qsizetype>(blocks.Second().size())),
                written(secondBlock));
        }
    }
};

PAUKOMAT_TEST_MAIN(ListFileTest)
#include "list_file_test.moc"
