// The words of an edited list in one buffer: every change of the rows, the
// words taken from a file's bytes where they stand, every byte a word may
// hold, and a long session of edits that packs the buffer.

#include <QTest>
#include <numeric>

#include "edit/word_store.h"
#include "platform/text.h"
#include "test_main.h"

namespace {

// "a|b,c|d": the pairs of the store.
QString PairsOf(const WordStore& store) {
    QStringList pairs;
    for (std::size_t row = 0; row < store.size(); ++row) {
        pairs << ToQString(Text(store.First(row))) + '|' + ToQString(Text(store.Second(row)));
    }
    return pairs.join(',');
}

std::vector<std::size_t> Places(const QString& text) {
    std::vector<std::size_t> rows;
    for (const QString& row : text.split(',', Qt::SkipEmptyParts)) {
        rows.push_back(row.toULongLong());
    }
    return rows;
}

// One change: "set ROW SIDE TEXT", "insert ROWS a|b;c|d", "remove ROWS",
// "rotate FIRST LAST DELTA", "permute ORDER".
void Change(WordStore& store, const QString& step) {
    const QStringList words = step.split(' ');
    if (words[0] == "set") {
        store.Set(words[1].toULongLong(), words[2].toInt(), FromQString(words.mid(3).join(' ')));
    } else if (words[0] == "insert") {
        const QStringList pairs = words.mid(2).join(' ').split(';');
        store.Insert(Places(words[1]), [&pairs, held = Text()](std::size_t k, int side) mutable {
            held = FromQString(pairs[static_cast<int>(k)].section('|', side, side));
            return std::string_view(held);
        });
    } else if (words[0] == "remove") {
        store.Remove(Places(words[1]));
    } else if (words[0] == "rotate") {
        store.Rotate(words[1].toULongLong(), words[2].toULongLong(), words[3].toInt());
    } else if (words[0] == "permute") {
        std::vector<std::uint32_t> order;
        for (const std::size_t row : Places(words[1])) {
            order.push_back(static_cast<std::uint32_t>(row));
        }
        store.Permute(order);
    }
}

// A file's bytes as the store takes them over: the words of the first
// side, then of the second, each line ended by CR LF, "3" counts after.
WordStore FromFileBytes(const TextList& first, const TextList& second) {
    std::string bytes = "12:00:00\r\nDeutsch\r\nEnglisch\r\n";
    std::vector<WordPlace> places[2];
    for (int side = 0; side < 2; ++side) {
        for (const Text& word : side == 0 ? first : second) {
            places[side].push_back({static_cast<std::uint32_t>(bytes.size()),
                                    static_cast<std::uint32_t>(word.size())});
            bytes += word + "\r\n";
        }
    }
    for (std::size_t i = 0; i < first.size(); ++i) {
        bytes += "3\r\n";
    }
    return WordStore(std::move(bytes), std::move(places[0]), std::move(places[1]));
}

}  // namespace

class WordStoreTest : public QObject {
    Q_OBJECT
  private slots:
    // Each change on a store read from a file and on one made from lists.
    void changes_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("pairs");
        QTest::newRow("nothing") << QStringList() << "Haus|house,Maus|mouse,Baum|tree";
        QTest::newRow("edit a word")
            << QStringList{"set 1 0 Laus"} << "Haus|house,Laus|mouse,Baum|tree";
        QTest::newRow("edit twice, then empty")
            << QStringList{"set 0 1 home", "set 0 1 hut", "set 2 0 "}
            << "Haus|hut,Maus|mouse,|tree";
        QTest::newRow("insert at the front and the end")
            << QStringList{"insert 0,4 Öl|oil;Tür|door"}
            << "Öl|oil,Haus|house,Maus|mouse,Baum|tree,Tür|door";
        QTest::newRow("insert scattered")
            << QStringList{"insert 1,3 a|b;c|"} << "Haus|house,a|b,Maus|mouse,c|,Baum|tree";
        QTest::newRow("remove scattered") << QStringList{"remove 0,2"} << "Maus|mouse";
        QTest::newRow("remove all, then insert")
            << QStringList{"remove 0,1,2", "insert 0 x|y"} << "x|y";
        QTest::newRow("rotate up")
            << QStringList{"rotate 1 2 -1"} << "Maus|mouse,Baum|tree,Haus|house";
        QTest::newRow("rotate down")
            << QStringList{"rotate 0 0 1"} << "Maus|mouse,Haus|house,Baum|tree";
        QTest::newRow("permute") << QStringList{"permute 2,0,1"}
                                 << "Baum|tree,Haus|house,Maus|mouse";
        QTest::newRow("edited word moves with its row")
            << QStringList{"set 0 0 Hütte", "permute 1,2,0", "remove 0"} << "Baum|tree,Hütte|house";
    }
    void changes() {
        QFETCH(QStringList, steps);
        QFETCH(QString, pairs);
        const TextList first{"Haus", "Maus", "Baum"};
        const TextList second{"house", "mouse", "tree"};
        for (WordStore store : {FromFileBytes(first, second), WordStore(first, second)}) {
            for (const QString& step : steps) {
                Change(store, step);
            }
            QCOMPARE(PairsOf(store), pairs);
        }
    }

    // A missing second word is the empty word.
    void shortSecondSide() {
        const WordStore lists({"a", "b"}, {"x"});
        QCOMPARE(PairsOf(lists), QString("a|x,b|"));
        const WordStore file("a\r\nb\r\nx\r\n", {{0, 1}, {3, 1}}, {{6, 1}});
        QCOMPARE(PairsOf(file), QString("a|x,b|"));
        QCOMPARE(file.Texts(1), TextList({"x", ""}));
    }

    // A word is bytes: every byte value goes in and comes back, those
    // above 0x7F and the five Windows-1252 leaves undefined included.
    void keepsEveryByte() {
        Text all;
        for (int b = 1; b < 256; ++b) {
            if (b != '\r' && b != '\n') {
                all.push_back(static_cast<char>(b));
            }
        }
        WordStore store({"a", "b"}, {"c", "d"});
        store.Set(0, 0, all);
        store.Insert({1}, [&all](std::size_t, int side) {
            return side == 0 ? std::string_view(all).substr(100) : std::string_view("\x80\x81\xFF");
        });
        for (int round = 0; round < 3000; ++round) {
            store.Set(2, 1, Text(1000, static_cast<char>('a' + round % 26)));  // packs now and then
        }
        QCOMPARE(Text(store.First(0)), all);
        QCOMPARE(Text(store.First(1)), all.substr(100));
        QCOMPARE(Text(store.Second(1)), Text("\x80\x81\xFF"));
        QCOMPARE(Text(store.First(2)), Text("b"));
    }

    // A word set from a view of the store's own bytes stays right when the
    // buffer grows under it.
    void wordFromTheStoreItself() {
        WordStore store({FromQString("Straßenbahnhaltestelle")}, {"tram stop"});
        for (int round = 0; round < 20; ++round) {
            store.Set(0, 1, store.First(0));
            store.Set(0, 0, store.Second(0));
        }
        QCOMPARE(PairsOf(store), QString("Straßenbahnhaltestelle|Straßenbahnhaltestelle"));
    }

    // A long session of edits: the waste is packed away, so the buffer
    // stays within twice the words and a megabyte, and every word is the
    // last one set.
    void longSessionPacksTheBuffer() {
        constexpr std::size_t kRows = 2000;
        TextList first(kRows);
        TextList second(kRows);
        for (std::size_t i = 0; i < kRows; ++i) {
            first[i] = "Wort " + std::to_string(i);
            second[i] = "word " + std::to_string(i);
        }
        WordStore store = FromFileBytes(first, second);
        std::size_t largest = 0;
        bool packed = false;
        for (std::size_t round = 0; round < 20000; ++round) {
            const std::size_t row = (round * 7919) % kRows;
            const Text word = Text(200 + round % 50, 'x') + std::to_string(round);
            const std::size_t before = store.BufferBytes();
            store.Set(row, static_cast<int>(round % 2), word);
            (round % 2 == 0 ? first : second)[row] = word;
            packed = packed || store.BufferBytes() < before;
            largest = std::max(largest, store.BufferBytes());
            QVERIFY(store.BufferBytes() <= 2 * store.WordBytes() + (std::size_t{1} << 20) + 300);
        }
        QVERIFY(packed);
        QCOMPARE(store.Texts(0), first);
        QCOMPARE(store.Texts(1), second);
        std::size_t words = 0;
        for (const TextList* side : {&first, &second}) {
            words = std::accumulate(side->begin(), side->end(), words,
                                    [](std::size_t sum, const Text& w) { return sum + w.size(); });
        }
        QCOMPARE(store.WordBytes(), words);
        QVERIFY(largest > store.WordBytes());
    }

    // Removing rows makes waste too; it is packed away the same way.
    void removingPacks() {
        TextList words(5000, Text(500, 'w'));
        WordStore store(words, words);
        const std::size_t full = store.BufferBytes();
        std::vector<std::size_t> rows(4900);
        std::iota(rows.begin(), rows.end(), 0);
        store.Remove(rows);
        QCOMPARE(store.size(), std::size_t{100});
        QCOMPARE(store.WordBytes(), std::size_t{100 * 2 * 500});
        QVERIFY(store.BufferBytes() < full / 10);
        QCOMPARE(store.Texts(0), TextList(100, Text(500, 'w')));
    }
};

PAUKOMAT_TEST_MAIN(WordStoreTest)
#include "word_store_test.moc"
