/*
 * Checks the vocabulary store kept for each language pair: how store paths are named, the check
 * that refuses language names unfit for file names, and MergeListIntoStore with its failure cases.
 * Each slot gets a temporary data folder wrapped by Store and seeds store files in it. After the
 * merge runs, the folder's files are read back as lines and compared with an expected map, and
 * refused or failed merges are compared byte for byte with a snapshot taken beforehand. The
 * expected store layout is a time line, the two language names, the first-language words, the
 * second-language words, and then one "3" line per pair, with the newest pairs first. merge() runs
 * every case twice: once from word lists and once from list-file blocks.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTest>

#include "error_of.h"
#include "lists/total_store.h"
#include "platform/errors.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "temp_data_folder.h"
#include "test_main.h"
#include "text_fixtures.h"

// The files of the store folder by name, each as its lines.
using StoreFiles = QMap<QString, TextList>;
Q_DECLARE_METATYPE(StoreFiles)

namespace QTest {
// Prints each file name with its lines on its own indented line, so a failed QCOMPARE shows which
// file differs. An empty map prints a fixed marker.
template <>
inline char* toString(const StoreFiles& files) {
    std::string out;
    for (auto it = files.begin(); it != files.end(); ++it) {
        out += "\n    " + it.key().toStdString() + ": " + test_text::Listed(it.value());
    }
    return qstrdup(out.empty() ? "(keine Dateien)" : out.c_str());
}
}  // namespace QTest

namespace {

// Every merge gets this fixed time, so the expected first line is known. Seeded stores use "t"
// there, which shows that the merge replaces the line.
const Text kTime = "12:00:00";

// A data folder as the program has it at start: created, store folder not yet.
struct Store {
    TempDataFolder folder;
    // Initialised from folder, so folder must stay declared first, because members are initialised
    // in declaration order.
    QString data = folder.dataFolder();

    // Creates only the data folder. The store folder is left for Put or for the merge itself to
    // create.
    Store() { QDir().mkpath(data); }
    // The concatenation adds no separator, so data is expected to end with one.
    QString Path(const QString& name) const { return data + "Gesamtwortschatz/" + name; }
    // Creates the store folder even for an empty map, so an empty "before" still has the folder.
    void Put(const StoreFiles& files) const {
        QDir().mkpath(data + "Gesamtwortschatz");
        for (auto it = files.begin(); it != files.end(); ++it) {
            WriteTextFile(Path(it.key()), it.value());
        }
    }
    StoreFiles Files() const {
        StoreFiles files;
        const QDir dir(data + "Gesamtwortschatz");
        // Hidden and system entries are listed too, so a leftover file from a merge shows up in
        // the comparison. Subfolders are not listed.
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            files.insert(name, ReadTextFile(dir.filePath(name)));
        }
        return files;
    }
    // Everything below the profile, with the bytes of every file: what a
    // refused or failed merge must leave alone.
    QMap<QString, QByteArray> Snapshot() const {
        QMap<QString, QByteArray> all;
        // Walks everything under the temporary root, not just the data folder, so files written
        // outside the data folder are also caught.
        QDirIterator it(folder.root(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Folders get a marker instead of content, so a folder that was added or removed still
            // changes the map.
            all.insert(path, QFileInfo(path).isDir() ? QByteArray("<Ordner>") : ReadBytes(path));
        }
        return all;
    }
};

// Runs a merge that should fail, with the fixed time, and returns the message that ErrorOf yields
// for it.
QString MergeError(const QString& data, const Text& first, const Text& second,
                   const TextList& newFirst, const TextList& newSecond) {
    return ErrorOf([&] { MergeListIntoStore(data, kTime, first, second, newFirst, newSecond); });
}

}  // namespace

class TotalStoreTest : public QObject {
    Q_OBJECT
  private slots:
    void names() {
        // Both functions append to the data folder exactly as it is passed in.
        QCOMPARE(StoreFolder("/p/Paukomat/"), QString("/p/Paukomat/Gesamtwortschatz/"));
        QCOMPARE(StorePath("/p/Paukomat/", "Deutsch", "Englisch"),
                 QString("/p/Paukomat/Gesamtwortschatz/Deutsch.Englisch"));
        // The single non-ASCII bytes in these names must come out as the umlauts of the expected
        // QString path.
        QCOMPARE(StorePath("/p/", "Franz\xF6sisch", "T\xFCrkisch"),
                 QString::fromUtf8("/p/Gesamtwortschatz/Französisch.Türkisch"));
    }

    // A name either stands in a store file name as it is on every file
    // system, or it is refused: Windows, FAT and exFAT drop a trailing full
    // stop or blank, open a device for a reserved name and refuse some
    // characters, so the store would land in another pair's file or nowhere.
    void storeNameProblem_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("problem");
        // An empty problem means the name is accepted.
        const QString ok;
        const QString chars =
            "Ein Sprachname darf keines der Zeichen < > : \" / \\ | ? * enthalten.";
        const QString control = "Ein Sprachname darf kein Steuerzeichen enthalten.";
        const QString ending =
            "Ein Sprachname darf nicht auf einen Punkt oder ein Leerzeichen enden.";
        const QString device = QString::fromUtf8(
            "Ein Sprachname darf kein Gerätename wie CON, PRN, AUX, NUL, COM1 oder LPT1 sein, auch "
            "nicht mit einer Endung.");
        QTest::newRow("plain") << QByteArray("Deutsch") << ok;
        QTest::newRow("umlaut") << QByteArray("Franz\xF6sisch") << ok;
        QTest::newRow("blanks and brackets") << QByteArray("Latein (klassisch)") << ok;
        QTest::newRow("empty") << QByteArray("") << ok;
        QTest::newRow("dot inside") << QByteArray("Alt.Griechisch") << ok;
        // Dots and blanks are only checked at the end of a name, so leading and inner ones pass.
        QTest::newRow("leading dot") << QByteArray(".Deutsch") << ok;
        QTest::newRow("leading blank") << QByteArray(" Deutsch") << ok;
        // A device name is refused only when it is the whole name or the part before an extension.
        // Console, CONX, COM10 and Alt.NUL pass, while Nul.txt and "aux .a" (blank before the dot)
        // are refused.
        QTest::newRow("device name inside a word") << QByteArray("Console") << ok;
        QTest::newRow("device name with a letter") << QByteArray("CONX") << ok;
        QTest::newRow("port beyond nine") << QByteArray("COM10") << ok;
        QTest::newRow("device name after a dot") << QByteArray("Alt.NUL") << ok;
        // Names made only of dots fall under the same trailing-dot rule.
        QTest::newRow("trailing dot") << QByteArray("Englisch.") << ending;
        QTest::newRow("trailing blank") << QByteArray("Englisch ") << ending;
        QTest::newRow("three dots") << QByteArray("...") << ending;
        QTest::newRow("dot") << QByteArray(".") << ending;
        QTest::newRow("dot dot") << QByteArray("..") << ending;
        QTest::newRow("con") << QByteArray("con") << device;
        QTest::newRow("CON") << QByteArray("CON") << device;
        QTest::newRow("Nul.txt") << QByteArray("Nul.txt") << device;
        QTest::newRow("aux with a blank before the ending") << QByteArray("aux .a") << device;
        QTest::newRow("PRN") << QByteArray("PRN") << device;
        QTest::newRow("COM1") << QByteArray("COM1") << device;
        // Port names are refused for the digits shown here, com9 included, but not for COM10.
        QTest::newRow("com9") << QByteArray("com9") << device;
        QTest::newRow("LPT1") << QByteArray("LPT1") << device;
        QTest::newRow("lpt superscript three") << QByteArray("lpt\xB3") << device;
        QTest::newRow("conin$") << QByteArray("conin$") << device;
        // Both path separators count as refused characters, so a relative name such as ../konfig
        // is refused by the character rule.
        QTest::newRow("a|b") << QByteArray("a|b") << chars;
        QTest::newRow("less than") << QByteArray("a<b") << chars;
        QTest::newRow("greater than") << QByteArray("a>b") << chars;
        QTest::newRow("colon") << QByteArray("Deutsch:alt") << chars;
        QTest::newRow("quote") << QByteArray("\"Deutsch\"") << chars;
        QTest::newRow("question mark") << QByteArray("Deutsch?") << chars;
        QTest::newRow("asterisk") << QByteArray("*") << chars;
        QTest::newRow("slash") << QByteArray("Deutsch/Englisch") << chars;
        QTest::newRow("parent") << QByteArray("../konfig") << chars;
        QTest::newRow("backslash") << QByteArray("..\\konfig") << chars;
        // The length argument keeps the NUL byte and the byte after it in the array; a plain
        // literal would stop at the NUL.
        QTest::newRow("nul") << QByteArray("Deutsch\0x", 9) << control;
        QTest::newRow("tab") << QByteArray("Deutsch\tEnglisch") << control;
        QTest::newRow("delete") << QByteArray("Deutsch\x7F") << control;
    }
    void storeNameProblem() {
        QFETCH(QByteArray, name);
        QFETCH(QString, problem);
        // toStdString copies every byte, including the embedded NUL, into Text.
        const Text language = name.toStdString();
        QCOMPARE(StoreNameProblem(language), problem);
        QCOMPARE(IsSafeStoreName(language), problem.isEmpty());
        // The first language is a valid name, so any refusal text comes from the tested name. That
        // text ends with the same problem message and is empty exactly when the name is accepted.
        const QString told = RefusedLanguagesText("Deutsch", language);
        QCOMPARE(told.isEmpty(), problem.isEmpty());
        QVERIFY(told.endsWith(problem));
    }

    // Store folder before and after one merge of a list at 12:00:00.
    void merge_data() {
        QTest::addColumn<StoreFiles>("before");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<TextList>("newFirst");
        QTest::addColumn<TextList>("newSecond");
        QTest::addColumn<StoreFiles>("after");
        // A one-pair store in the requested orientation, with "t" as its old time line.
        const TextList haus{"t", "Deutsch", "Englisch", "Haus", "house", "3"};

        // A missing store file is created. Two pairs give two "3" lines after the word blocks.
        QTest::newRow("first save")
            << StoreFiles{} << QByteArray("Deutsch") << QByteArray("Englisch")
            << TextList{"Haus", "Maus"} << TextList{"house", "mouse"}
            << StoreFiles{
                   {"Deutsch.Englisch",
                    {kTime, "Deutsch", "Englisch", "Haus", "Maus", "house", "mouse", "3", "3"}}};
        // Within each block the new pairs come before the stored ones.
        QTest::newRow("second save: new list first")
            << StoreFiles{{"Deutsch.Englisch", haus}} << QByteArray("Deutsch")
            << QByteArray("Englisch") << TextList{"Katze"} << TextList{"cat"}
            << StoreFiles{
                   {"Deutsch.Englisch",
                    {kTime, "Deutsch", "Englisch", "Katze", "Haus", "cat", "house", "3", "3"}}};
        // A store saved the other way round is read with its blocks swapped and written under the
        // new name, and the old file is removed.
        QTest::newRow("other orientation: blocks swapped, old name gone")
            << StoreFiles{{"Deutsch.Englisch", haus}} << QByteArray("Englisch")
            << QByteArray("Deutsch") << TextList{"cat"} << TextList{"Katze"}
            << StoreFiles{
                   {"Englisch.Deutsch",
                    {kTime, "Englisch", "Deutsch", "cat", "house", "Katze", "Haus", "3", "3"}}};
        // An identical pair is not merged away; it is kept twice.
        QTest::newRow("a pair saved twice stands twice")
            << StoreFiles{{"Deutsch.Englisch", haus}} << QByteArray("Deutsch")
            << QByteArray("Englisch") << TextList{"Haus"} << TextList{"house"}
            << StoreFiles{
                   {"Deutsch.Englisch",
                    {kTime, "Deutsch", "Englisch", "Haus", "Haus", "house", "house", "3", "3"}}};
        // The stored pair count is (lines − 3) / 3 rounded down. For 8 lines that is (8 − 3) / 3 =
        // 1 pair, so the trailing x and y are dropped.
        QTest::newRow("store of 3n+5 lines")
            << StoreFiles{{"Deutsch.Englisch",
                           {"t", "Deutsch", "Englisch", "Haus", "house", "3", "x", "y"}}}
            << QByteArray("Deutsch") << QByteArray("Englisch") << TextList{"Katze"}
            << TextList{"cat"}
            << StoreFiles{
                   {"Deutsch.Englisch",
                    {kTime, "Deutsch", "Englisch", "Katze", "Haus", "cat", "house", "3", "3"}}};
        // For 10 lines, (10 − 3) / 3 = 2 pairs: cat/dog and Katze/Hund, read swapped. The last
        // line, x, is dropped.
        QTest::newRow("other orientation, 3n+4 lines")
            << StoreFiles{{"Englisch.Deutsch",
                           {"t", "Englisch", "Deutsch", "cat", "dog", "Katze", "Hund", "3", "3",
                            "x"}}}
            << QByteArray("Deutsch") << QByteArray("Englisch") << TextList{"Haus"}
            << TextList{"house"}
            << StoreFiles{{"Deutsch.Englisch",
                           {kTime, "Deutsch", "Englisch", "Haus", "Katze", "Hund", "house", "cat",
                            "dog", "3", "3", "3"}}};
        // For 5 lines, (5 − 3) / 3 = 0 pairs, so only the new pair remains.
        QTest::newRow("store of five lines gives no pairs")
            << StoreFiles{{"Deutsch.Englisch", {"t", "Deutsch", "Englisch", "Haus", "house"}}}
            << QByteArray("Deutsch") << QByteArray("Englisch") << TextList{"Katze"}
            << TextList{"cat"}
            << StoreFiles{
                   {"Deutsch.Englisch", {kTime, "Deutsch", "Englisch", "Katze", "cat", "3"}}};
        // A file too short for a header still counts as the pair's store and is overwritten.
        QTest::newRow("store of one line")
            << StoreFiles{{"Deutsch.Englisch", {"t"}}} << QByteArray("Deutsch")
            << QByteArray("Englisch") << TextList{"Katze"} << TextList{"cat"}
            << StoreFiles{
                   {"Deutsch.Englisch", {kTime, "Deutsch", "Englisch", "Katze", "cat", "3"}}};
        // The short file under the other name is still removed after the write.
        QTest::newRow("store of two lines, other orientation")
            << StoreFiles{{"Englisch.Deutsch", {"t", "Englisch"}}} << QByteArray("Deutsch")
            << QByteArray("Englisch") << TextList{"Katze"} << TextList{"cat"}
            << StoreFiles{
                   {"Deutsch.Englisch", {kTime, "Deutsch", "Englisch", "Katze", "cat", "3"}}};
        QTest::newRow("empty store file")
            << StoreFiles{{"Deutsch.Englisch", {}}} << QByteArray("Deutsch")
            << QByteArray("Englisch") << TextList{"Katze"} << TextList{"cat"}
            << StoreFiles{
                   {"Deutsch.Englisch", {kTime, "Deutsch", "Englisch", "Katze", "cat", "3"}}};
        // Both names are left by a merge stopped between its write and its
        // removal; the pairs under B may be the only copy, so both are kept.
        QTest::newRow("under both names: A's pairs, then B's swapped, B removed")
            << StoreFiles{{"Deutsch.Englisch", haus},
                          {"Englisch.Deutsch", {"t", "Englisch", "Deutsch", "dog", "Hund", "3"}}}
            << QByteArray("Deutsch") << QByteArray("Englisch") << TextList{"Katze"}
            << TextList{"cat"}
            << StoreFiles{{"Deutsch.Englisch",
                           {kTime, "Deutsch", "Englisch", "Katze", "Haus", "Hund", "cat", "house",
                            "dog", "3", "3", "3"}}};
        // Here Englisch.Deutsch is the exact name, so its pairs come first. Deutsch.Englisch is
        // read swapped and then removed.
        QTest::newRow("under both names, saved the other way round")
            << StoreFiles{{"Deutsch.Englisch", haus},
                          {"Englisch.Deutsch", {"t", "Englisch", "Deutsch", "dog", "Hund", "3"}}}
            << QByteArray("Englisch") << QByteArray("Deutsch") << TextList{"cat"}
            << TextList{"Katze"}
            << StoreFiles{{"Englisch.Deutsch",
                           {kTime, "Englisch", "Deutsch", "cat", "dog", "house", "Katze", "Hund",
                            "Haus", "3", "3", "3"}}};
        // A's single line yields no pairs, but B's pair is still merged.
        QTest::newRow("under both names, A too short for a pair")
            << StoreFiles{{"Deutsch.Englisch", {"t"}},
                          {"Englisch.Deutsch", {"t", "Englisch", "Deutsch", "dog", "Hund", "3"}}}
            << QByteArray("Deutsch") << QByteArray("Englisch") << TextList{"Katze"}
            << TextList{"cat"}
            << StoreFiles{
                   {"Deutsch.Englisch",
                    {kTime, "Deutsch", "Englisch", "Katze", "Hund", "cat", "dog", "3", "3"}}};
        // With the same language on both sides there is only one name, so no file is removed.
        QTest::newRow("one language on both sides: the one file stays")
            << StoreFiles{{"Deutsch.Deutsch", {"t", "Deutsch", "Deutsch", "Haus", "Heim", "3"}}}
            << QByteArray("Deutsch") << QByteArray("Deutsch") << TextList{"Auto"}
            << TextList{"Wagen"}
            << StoreFiles{
                   {"Deutsch.Deutsch",
                    {kTime, "Deutsch", "Deutsch", "Auto", "Haus", "Wagen", "Heim", "3", "3"}}};
        // The store of another pair is neither read nor changed.
        QTest::newRow("other pairs are left alone")
            << StoreFiles{{"Deutsch.Spanisch", {"t", "Deutsch", "Spanisch", "Haus", "casa", "3"}}}
            << QByteArray("Deutsch") << QByteArray("Englisch") << TextList{"Haus"}
            << TextList{"house"}
            << StoreFiles{
                   {"Deutsch.Englisch", {kTime, "Deutsch", "Englisch", "Haus", "house", "3"}},
                   {"Deutsch.Spanisch", {"t", "Deutsch", "Spanisch", "Haus", "casa", "3"}}};
        // A language name with a dot still finds its store: the file under the swapped name is
        // read and replaced.
        QTest::newRow("names with a full stop")
            << StoreFiles{{"Alt.Griechisch.Deutsch",
                           {"t", "Alt.Griechisch", "Deutsch", "oikos", "Haus", "3"}}}
            << QByteArray("Deutsch") << QByteArray("Alt.Griechisch") << TextList{"Wort"}
            << TextList{"logos"}
            << StoreFiles{{"Deutsch.Alt.Griechisch",
                           {kTime, "Deutsch", "Alt.Griechisch", "Wort", "Haus", "logos", "oikos",
                            "3", "3"}}};
        // Letter case only: one store on every system, as a file system that
        // ignores case has it; the store ends under the name saved last.
        QTest::newRow("letter case only: one store")
            << StoreFiles{{"Deutsch.Englisch", haus}} << QByteArray("deutsch")
            << QByteArray("englisch") << TextList{"Katze"} << TextList{"cat"}
            << StoreFiles{
                   {"deutsch.englisch",
                    {kTime, "deutsch", "englisch", "Katze", "Haus", "cat", "house", "3", "3"}}};
        // An upper-case file in the other orientation is read swapped and replaced by a file named
        // as the languages are now given.
        QTest::newRow("letter case only, the other way round")
            << StoreFiles{{"ENGLISCH.DEUTSCH", {"t", "ENGLISCH", "DEUTSCH", "dog", "Hund", "3"}}}
            << QByteArray("Deutsch") << QByteArray("Englisch") << TextList{"Katze"}
            << TextList{"cat"}
            << StoreFiles{
                   {"Deutsch.Englisch",
                    {kTime, "Deutsch", "Englisch", "Katze", "Hund", "cat", "dog", "3", "3"}}};
        // Ignoring case also covers the non-ASCII first letter, so the file with the upper-case
        // umlaut is found for the lower-case one.
        QTest::newRow("letter case of an umlaut")
            << StoreFiles{{QString::fromUtf8("Übersetzt.Deutsch"),
                           {"t",
                            "\xDC"
                            "bersetzt",
                            "Deutsch", "a", "b", "3"}}}
            << QByteArray(
                   "\xFC"
                   "bersetzt")
            << QByteArray("deutsch") << TextList{"c"} << TextList{"d"}
            << StoreFiles{{QString::fromUtf8("übersetzt.deutsch"),
                           {kTime,
                            "\xFC"
                            "bersetzt",
                            "deutsch", "c", "a", "d", "b", "3", "3"}}};
        // The exact name is read first, followed by the two case variants in the order their pairs
        // appear in the result. All three files end up in the one under the exact name.
        QTest::newRow("several case variants: the exact name first, all kept")
            << StoreFiles{{"DEUTSCH.ENGLISCH", {"t", "DEUTSCH", "ENGLISCH", "Hund", "dog", "3"}},
                          {"Deutsch.Englisch", haus},
                          {"englisch.deutsch", {"t", "englisch", "deutsch", "cat", "Katze", "3"}}}
            << QByteArray("Deutsch") << QByteArray("Englisch") << TextList{"Maus"}
            << TextList{"mouse"}
            << StoreFiles{{"Deutsch.Englisch",
                           {kTime, "Deutsch", "Englisch", "Maus", "Haus", "Hund", "Katze", "mouse",
                            "house", "dog", "cat", "3", "3", "3", "3"}}};
        // The two names differ only in case, so the existing file is taken as the store and read
        // in its own order (Heim, then Haus), not swapped.
        QTest::newRow("two languages differing in case: one file, read as it stands")
            << StoreFiles{{"deutsch.Deutsch", {"t", "deutsch", "Deutsch", "Heim", "Haus", "3"}}}
            << QByteArray("Deutsch") << QByteArray("deutsch") << TextList{"Auto"}
            << TextList{"Wagen"}
            << StoreFiles{
                   {"Deutsch.deutsch",
                    {kTime, "Deutsch", "deutsch", "Auto", "Heim", "Wagen", "Haus", "3", "3"}}};
        // Leading and trailing blanks and empty words survive the round trip as lines of their
        // own.
        QTest::newRow("umlauts, blanks and empty words")
            << StoreFiles{{"Deutsch.Englisch",
                           {"t", "Deutsch", "Englisch",
                            "Stra\xDF"
                            "e ",
                            "", "3"}}}
            << QByteArray("Deutsch") << QByteArray("Englisch") << TextList{"", " \xC4pfel"}
            << TextList{"nothing", ""}
            << StoreFiles{{"Deutsch.Englisch",
                           {kTime, "Deutsch", "Englisch", "", " \xC4pfel",
                            "Stra\xDF"
                            "e ",
                            "nothing", "", "", "3", "3", "3"}}};
    }
    void merge() {
        QFETCH(StoreFiles, before);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(TextList, newFirst);
        QFETCH(TextList, newSecond);
        QFETCH(StoreFiles, after);
        Store store;
        store.Put(before);
        // Copies taken before the call, so the check after it can compare the lists that were
        // passed in.
        const TextList givenFirst = newFirst;
        const TextList givenSecond = newSecond;

        MergeListIntoStore(store.data, kTime, first.toStdString(), second.toStdString(), newFirst,
                           newSecond);
        // The expected store must result from the word lists.
        QCOMPARE(store.Files(), after);
        // The list being built keeps exactly its own pairs.
        QCOMPARE(newFirst, givenFirst);
        QCOMPARE(newSecond, givenSecond);

        // The list given as the blocks of a list file merges the same way.
        if (newFirst.size() == newSecond.size()) {
            // WordBlockBytes has one pair count for both blocks, so only lists of equal length can
            // be expressed this way.
            Store blockStore;
            blockStore.Put(before);
            WordBlockBytes blocks;
            blocks.pairs = newFirst.size();
            // Each word ends in CRLF, so {"Haus", "Maus"} becomes "Haus\r\nMaus\r\n" and the first
            // block ends at offset 12.
            for (const Text& word : newFirst) {
                blocks.bytes += word + "\r\n";
            }
            // The blocks adjoin, so the second block starts where the first one ends.
            blocks.firstEnd = blocks.secondBegin = blocks.bytes.size();
            for (const Text& word : newSecond) {
                blocks.bytes += word + "\r\n";
            }
            blocks.secondEnd = blocks.bytes.size();
            MergeListIntoStore(blockStore.data, kTime, first.toStdString(), second.toStdString(),
                               std::move(blocks));
            // The block form must give the same store as the list form.
            QCOMPARE(blockStore.Files(), after);
        }
    }

    // Saving the same list twice: the store holds the list's pairs twice and
    // the earlier store once, newest first.
    void twoMergesInARow() {
        Store store;
        store.Put({{"Englisch.Deutsch", {"t", "Englisch", "Deutsch", "cat", "Katze", "3"}}});
        // The first merge turns Englisch.Deutsch into Deutsch.Englisch. The second merge reads
        // that file and puts Haus/house in front again.
        MergeListIntoStore(store.data, "10:00:00", "Deutsch", "Englisch", {"Haus"}, {"house"});
        MergeListIntoStore(store.data, "10:00:05", "Deutsch", "Englisch", {"Haus"}, {"house"});
        QCOMPARE(store.Files(), (StoreFiles{{"Deutsch.Englisch",
                                             {"10:00:05", "Deutsch", "Englisch", "Haus", "Haus",
                                              "Katze", "house", "house", "cat", "3", "3", "3"}}}));
        // The raw bytes show that every line, including the last, ends with CRLF.
        QCOMPARE(ReadBytes(store.Path("Deutsch.Englisch")),
                 QByteArray("10:00:05\r\nDeutsch\r\nEnglisch\r\nHaus\r\nHaus\r\nKatze\r\nhouse\r\n"
                            "house\r\ncat\r\n3\r\n3\r\n3\r\n"));
    }

    // When the two names reach one file (as on a file system that ignores
    // letter case), that file is read as it stands, gets the new content and
    // stays: removing "the other" name would delete the new store. A link
    // from name A to the file under name B plays the case-blind file system.
    void bothNamesOneFile() {
        Store store;
        store.Put({{"Deutsch.Englisch", {"t", "Deutsch", "Englisch", "Haus", "house", "3"}}});
        QVERIFY(QFile::link(store.Path("Deutsch.Englisch"), store.Path("Englisch.Deutsch")));
        // Englisch.Deutsch is the exact name here. Its file still has a Deutsch-first header but
        // is read as it stands, so Haus follows the new cat in the first block.
        MergeListIntoStore(store.data, kTime, "Englisch", "Deutsch", {"cat"}, {"Katze"});
        const TextList merged{kTime,   "Englisch", "Deutsch", "cat", "Haus",
                              "Katze", "house",    "3",       "3"};
        QCOMPARE(ReadTextFile(store.Path("Deutsch.Englisch")), merged);
        // Both names still read the merged lines, so the shared file was not removed as the other
        // name.
        QCOMPARE(ReadTextFile(store.Path("Englisch.Deutsch")), merged);
    }

    void refusedNames_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QString>("shownPath");
        QTest::addColumn<QString>("reason");
        const QString chars =
            "Ein Sprachname darf keines der Zeichen < > : \" / \\ | ? * enthalten.";
        const QString ending =
            "Ein Sprachname darf nicht auf einen Punkt oder ein Leerzeichen enden.";
        // shownPath is the refused path relative to the data folder: the first name, a dot and the
        // second name under the store folder. Nothing is normalised, so "../konfig" plus ".ini"
        // would reach the settings file.
        QTest::newRow("first leads to the settings file")
            << QByteArray("../konfig") << QByteArray("ini") << "Gesamtwortschatz/../konfig.ini"
            << chars;
        // "ini" + "." + "../konfig" gives "ini.../konfig", which leads out of the store folder.
        QTest::newRow("second would remove the settings file")
            << QByteArray("ini") << QByteArray("../konfig") << "Gesamtwortschatz/ini.../konfig"
            << chars;
        QTest::newRow("backslash") << QByteArray("..\\konfig") << QByteArray("ini")
                                   << "Gesamtwortschatz/..\\konfig.ini" << chars;
        QTest::newRow("dot") << QByteArray(".") << QByteArray("Englisch")
                             << "Gesamtwortschatz/..Englisch" << ending;
        QTest::newRow("dot dot") << QByteArray("Deutsch") << QByteArray("..")
                                 << "Gesamtwortschatz/Deutsch..." << ending;
        // The message keeps the NUL as QChar(0). The reason is the character rule (for the slash),
        // not the control-character rule that "Deutsch\0x" gets in storeNameProblem.
        QTest::newRow("nul") << QByteArray("Deutsch\0/x", 10) << QByteArray("Englisch")
                             << QString("Gesamtwortschatz/Deutsch") + QChar(0) + "/x.Englisch"
                             << chars;
        // On Windows "Englisch " is "Englisch": the other pair's store.
        QTest::newRow("trailing blank") << QByteArray("Deutsch") << QByteArray("Englisch ")
                                        << "Gesamtwortschatz/Deutsch.Englisch " << ending;
        QTest::newRow("device") << QByteArray("nul") << QByteArray("Englisch")
                                << "Gesamtwortschatz/nul.Englisch"
                                << QString::fromUtf8(
                                       "Ein Sprachname darf kein Gerätename wie CON, "
                                       "PRN, AUX, NUL, COM1 oder LPT1 sein, auch "
                                       "nicht mit einer Endung.");
        QTest::newRow("a|b") << QByteArray("a|b") << QByteArray("Englisch")
                             << "Gesamtwortschatz/a|b.Englisch" << chars;
    }
    void refusedNames() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QString, shownPath);
        QFETCH(QString, reason);
        Store store;
        // The settings file and stores that a harmless name would reach.
        WriteBytes(store.data + "konfig.ini", "Paukomat\r\n");
        // "ini." is the file that the name "ini" with an empty second language would reach. It and
        // the two real stores must all stay untouched.
        store.Put({{"ini.", {"t", "ini", "", "a", "b", "3"}},
                   {"Deutsch.Englisch", {"t", "Deutsch", "Englisch", "Haus", "house", "3"}},
                   {"Englisch.Deutsch", {"t", "Englisch", "Deutsch", "cat", "Katze", "3"}}});
        const auto before = store.Snapshot();

        const QString error =
            MergeError(store.data, first.toStdString(), second.toStdString(), {"Katze"}, {"cat"});
        // The message names the built path and ends with the problem of the refused name.
        QCOMPARE(error,
                 "Datei \"" + store.data + shownPath + "\" kann nicht erstellt werden. " + reason);
        // Byte-for-byte equality shows that nothing was created, written or removed, the settings
        // file included.
        QCOMPARE(store.Snapshot(), before);
    }

    // A store that cannot be written: the error names the store file, and the
    // previous store, here under the other name, stays as it was.
    void unwritableStore_data() {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<bool>("blockerIsFolder");
        QTest::addColumn<QString>("reason");
        // A folder at the store file's path makes the write fail.
        QTest::newRow("store file name is a folder")
            << "Gesamtwortschatz/Deutsch.Englisch" << true << "Der angegebene Pfad ist ein Ordner.";
        QTest::newRow("store folder is a file")
            << "Gesamtwortschatz" << false
            << "Das System kann die angegebene Datei oder den Pfad nicht finden.";
    }
    void unwritableStore() {
        QFETCH(QString, blocker);
        QFETCH(bool, blockerIsFolder);
        QFETCH(QString, reason);
        Store store;
        // A plain file where the store folder should be means that folder cannot be created.
        if (!blockerIsFolder) {
            WriteBytes(store.data + blocker, "kein Ordner");
        } else {
            // The old store under the other name must survive, because the write fails before
            // anything is removed.
            store.Put({{"Englisch.Deutsch", {"t", "Englisch", "Deutsch", "cat", "Katze", "3"}}});
            QVERIFY(QDir().mkpath(store.data + blocker));
        }
        const auto before = store.Snapshot();

        const QString error = MergeError(store.data, "Deutsch", "Englisch", {"Haus"}, {"house"});
        QCOMPARE(error, "Datei \"" + store.Path("Deutsch.Englisch") +
                            "\" kann nicht erstellt werden. " + reason);
        // Neither the old store nor the blocking file or folder changes.
        QCOMPARE(store.Snapshot(), before);
    }

    // Only the store folder itself is created, not a missing data folder.
    void missingDataFolder() {
        TempDataFolder folder;
        // Store is not used here, so the data folder has not been created.
        const QString data = folder.dataFolder();
        const QString error = MergeError(data, "Deutsch", "Englisch", {"Haus"}, {"house"});
        QCOMPARE(error, "Datei \"" + data +
                            "Gesamtwortschatz/Deutsch.Englisch\" kann nicht erstellt werden. "
                            "Das System kann die angegebene Datei oder den Pfad nicht finden.");
        // The merge creates only the store folder, so with the data folder missing nothing is
        // created.
        QVERIFY(!QFileInfo::exists(data));
    }
};

// The test class is declared in this .cpp, so its moc output is included at the end of the file.
PAUKOMAT_TEST_MAIN(TotalStoreTest)
#include "total_store_test.moc"
