#include <QTest>
#include <random>
#include <string>
#include <vector>

#include "platform/line_scan.h"
#include "test_main.h"

namespace {

// Where each line starts, and the text's end, by the rules read plainly: a
// line ends at CR LF, CR or LF; an end after the last line adds no line.
std::vector<std::size_t> LineStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            starts.push_back(start);
            i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) {
        starts.push_back(start);
    }
    return starts;
}

// Lines of random length ended at random by CR LF, CR or LF, long enough to
// cross several of the steps in which line ends are counted.
std::string RandomText(unsigned seed, int maxLength, bool endsWithLineEnd) {
    std::mt19937 random(seed);
    std::string text;
    const char* const ends[] = {"\r\n", "\r", "\n", "\r\n", "\r\n"};
    while (text.size() < 20000) {
        text.append(random() % static_cast<unsigned>(maxLength + 1), 'x');
        text.append(ends[random() % 5]);
    }
    if (!endsWithLineEnd) {
        text.append("letzte");
    }
    return text;
}

}  // namespace

class LineScanTest : public QObject {
    Q_OBJECT
  private slots:
    void countAndSkip_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one line, no end") << QByteArray("Haus");
        QTest::newRow("only ends") << QByteArray("\r\n\r\r\n\n\n\r");
        QTest::newRow("CR at the very end") << QByteArray("a\r\nb\r");
        QTest::newRow("LF first") << QByteArray("\nHaus\r\n");
        QTest::newRow("all CR LF, last line open") << QByteArray("a\r\n\r\nb\r\nc");
        QTest::newRow("all CR LF") << QByteArray::fromStdString(
            std::string(5000, 'x') + "\r\n" + std::string(4094, 'y') + "\r\n\r\nz\r\n");
        // A CR LF split by the step after 4096 bytes.
        QTest::newRow("CR LF across a step") << QByteArray::fromStdString(
            std::string(4095, 'x') + "\r\n" + "y\r\n" + std::string(4096, 'z') + "\r\nw");
        QTest::newRow("CR alone at a step") << QByteArray::fromStdString(
            std::string(4095, 'x') + "\r" + "\n\n" + std::string(8191, 'z') + "\n\rw");
        for (unsigned seed : {1U, 2U, 3U}) {
            for (int length : {0, 3, 40}) {
                for (bool ended : {true, false}) {
                    const QByteArray name = "random " + QByteArray::number(seed) + ", up to " +
                                            QByteArray::number(length) +
                                            (ended ? ", ended" : ", open");
                    QTest::newRow(name.constData())
                        << QByteArray::fromStdString(RandomText(seed, length, ended));
                }
            }
        }
    }
    void countAndSkip() {
        QFETCH(QByteArray, text);
        const std::string bytes = text.toStdString();
        const std::vector<std::size_t> starts = LineStarts(bytes);
        const char* data = bytes.data();
        const std::size_t size = bytes.size();
        QCOMPARE(CountLines(data, size), starts.size());

        std::vector<std::size_t> walked;
        ForEachLine(data, size, [&](const char* line, std::size_t) {
            walked.push_back(static_cast<std::size_t>(line - data));
        });
        QCOMPARE(walked, starts);

        // The map of the line ends finds every line's start, and the end of
        // the text for a line beyond the last.
        const LineMap map(data, size);
        QCOMPARE(map.Lines(), starts.size());
        for (std::size_t line = 0; line < starts.size(); line += 1 + starts.size() / 300) {
            QCOMPARE(map.LineStart(line), starts[line]);
        }
        if (!starts.empty()) {
            QCOMPARE(map.LineStart(starts.size() - 1), starts.back());
        }
        QCOMPARE(map.LineStart(starts.size()), size);
        QCOMPARE(map.LineStart(starts.size() + 7), size);
        bool allCrLf = true;
        for (std::size_t i = 0; i < size; ++i) {
            const bool loneCr = bytes[i] == '\r' && (i + 1 == size || bytes[i + 1] != '\n');
            const bool loneLf = bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
            if (loneCr || loneLf) {
                allCrLf = false;
            }
        }
        QCOMPARE(map.AllCrLf(), allCrLf);
    }
};

PAUKOMAT_TEST_MAIN(LineScanTest)
#include "line_scan_test.moc"
