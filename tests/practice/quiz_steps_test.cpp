/*
 * Tests the single steps of one quiz question. CountsOf builds a list of repeat counts from text
 * lines, each parsed with StrToInt; SumRepeatCounts totals them for the given number of words, and
 * PickRandomWord draws a word index from them. ChooseDirection turns an index and a mode into the
 * question word, the expected answer and both languages. AskCaption, AskPrompt and ResultMessage
 * build the texts shown to the user. The texts slot runs these steps in the order one press of the
 * quiz button uses them.
 */
#include <QSet>
#include <QTest>
#include <climits>

#include "count_fixtures.h"
#include "error_of.h"
#include "platform/random.h"
#include "platform/text.h"
#include "practice/answer_check.h"
#include "practice/quiz_steps.h"
#include "test_main.h"
#include "text_fixtures.h"

namespace {

// The Deutsch/Englisch list the examples use.
struct HouseList {
    // The lists run in parallel: first[i] and second[i] are the two sides of one word.
    TextList first{"Haus", "Maus", "Hausaufgabe"};
    TextList second{"house", "mouse", "homework"};
    Text firstLanguage = "Deutsch";
    Text secondLanguage = "Englisch";
};

}  // namespace

class QuizStepsTest : public QObject {
    Q_OBJECT
  private slots:
    // The total of the words' effective counts: each word's own count, or 3
    // where it has none; count lines beyond the last word belong to no word.
    void sum_data() {
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("sum");
        QTest::newRow("three new words") << QStringList{"3", "3", "3"} << 3 << 9;
        QTest::newRow("one to ask") << QStringList{"0", "3", "0"} << 3 << 3;
        QTest::newRow("empty") << QStringList{} << 0 << 0;
        QTest::newRow("cancelling out") << QStringList{"5", "-5"} << 2 << 0;
        QTest::newRow("all negative") << QStringList{"-1", "-1"} << 2 << -2;
        QTest::newRow("signs and zeros") << QStringList{"+4", "0", "007"} << 3 << 11;
        // The total is held at INT_MAX instead of wrapping around to a negative number.
        QTest::newRow("held at the top") << QStringList{"2147483647", "1"} << 2 << INT_MAX;
        QTest::newRow("held at the bottom") << QStringList{"-2147483648", "-1"} << 2 << INT_MIN;
        // Wrapping around would turn these into 1: a positive total with no
        // word to ask.
        QTest::newRow("negatives never turn positive")
            << QStringList{"-2147483648", "-2147483648", "1"} << 3 << INT_MIN;
        // The total is exact, 2147483647 + 2147483647 - 2147483647 - 2147483646 = 1. Clamping
        // after every step would give INT_MAX, INT_MAX, 0 and finally -2147483646 instead.
        QTest::newRow("exact despite a large middle")
            << QStringList{"2147483647", "2147483647", "-2147483647", "-2147483646"} << 4 << 1;
        // A cancelled load empties the counts; the words stay.
        QTest::newRow("no counts at all") << QStringList{} << 3 << 9;
        // Words 0 and 1 have counts 2 and 0; words 2 and 3 have none and count 3 each, so 2 + 0 +
        // 3 + 3 = 8.
        QTest::newRow("store words after the list") << QStringList{"2", "0"} << 4 << 8;
        QTest::newRow("no words, counts left over") << QStringList{"3", "3"} << 0 << 0;
        // Only the first line belongs to the single word, so the 7 and the -9 are ignored and the
        // total is 0.
        QTest::newRow("count lines beyond the words") << QStringList{"0", "7", "-9"} << 1 << 0;
        // Counts not written as IntToStr writes them are read all the same.
        QTest::newRow("signs and leading zeros")
            << QStringList{"03", "+3", "-0", "+0", "-002", "0000000000007"} << 6 << 11;
    }
    void sum() {
        QFETCH(QStringList, counts);
        QFETCH(int, words);
        QFETCH(int, sum);
        QCOMPARE(SumRepeatCounts(CountsOf(Texts(counts)), static_cast<std::size_t>(words)), sum);
    }

    void sumRejectsNonNumbers() {
        // The count that is not a number is the middle line, at index 1.
        const CountList counts = CountsOf({"3", "x", "3"});
        QCOMPARE(ErrorOf([&] { SumRepeatCounts(counts, counts.size()); }),
                 QStringLiteral("'x' ist kein gültiger Integerwert"));
        QCOMPARE(ErrorOf([&] { PickRandomWord(counts, counts.size()); }),
                 QStringLiteral("'x' ist kein gültiger Integerwert"));
        // A line that belongs to no word is not read.
        QCOMPARE(ErrorOf([&] { SumRepeatCounts(counts, 1); }), QString());
        QCOMPARE(ErrorOf([&] { PickRandomWord(counts, 1); }), QString());
    }

    // Every count a word is drawn with goes through StrToInt, so each text
    // it refuses stops the quiz with its error.
    void sumRejects_data() {
        QTest::addColumn<QByteArray>("count");
        QTest::newRow("blank before") << QByteArray(" 3");
        QTest::newRow("blank after") << QByteArray("3 ");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("sign alone") << QByteArray("-");
        QTest::newRow("beyond 32 bits") << QByteArray("2147483648");
        // 4294967299 is 2^32 + 3, so a parser that reduced modulo 2^32 would wrongly accept it as
        // 3.
        QTest::newRow("wraps to 3 in 32 bits") << QByteArray("4294967299");
        QTest::newRow("superscript three") << QByteArray("\xB3");
    }
    void sumRejects() {
        QFETCH(QByteArray, count);
        const CountList counts = CountsOf({"3", count.toStdString(), "3"});
        const QString error = QStringLiteral("'%1' ist kein gültiger Integerwert")
                                  .arg(ToQString(count.toStdString()));
        QCOMPARE(ErrorOf([&] { SumRepeatCounts(counts, counts.size()); }), error);
        QCOMPARE(ErrorOf([&] { PickRandomWord(counts, counts.size()); }), error);
    }

    void pick_data() {
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<int>("wordCount");
        // Every index that may come, and all of them must come over many picks.
        QTest::addColumn<QList<int>>("indices");
        QTest::newRow("only the last positive")
            << QStringList{"0", "0", "-2", "0", "3"} << 5 << QList<int>{4};
        QTest::newRow("only the first positive")
            << QStringList{"1", "0", "0"} << 3 << QList<int>{0};
        QTest::newRow("one word") << QStringList{"3"} << 1 << QList<int>{0};
        QTest::newRow("any positive size alike")
            << QStringList{"1", "0", "50"} << 3 << QList<int>{0, 2};
        QTest::newRow("words without counts are new")
            << QStringList{"1", "0"} << 4 << QList<int>{0, 2, 3};
        // No positive total: any word is drawn, the quiz asks none of them.
        QTest::newRow("cancelling out") << QStringList{"5", "-5"} << 2 << QList<int>{0, 1};
        QTest::newRow("all -1") << QStringList{"-1", "-1", "-1"} << 3 << QList<int>{0, 1, 2};
        QTest::newRow("no counts at all") << QStringList{} << 2 << QList<int>{0, 1};
        // With no words, the draw gives -1 instead of an index.
        QTest::newRow("no words") << QStringList{"3"} << 0 << QList<int>{-1};
        QTest::newRow("nothing at all") << QStringList{} << 0 << QList<int>{-1};
        QTest::newRow("only store words") << QStringList{} << 3 << QList<int>{0, 1, 2};
        // Words 0 and 1 are spent, and word 2 has no count line, so it counts 3 and is the only
        // one drawn.
        QTest::newRow("store words beside spent ones")
            << QStringList{"0", "0"} << 3 << QList<int>{2};
        // A positive count beyond the words belongs to no word: the total is
        // 0, any word is drawn and none is asked; the draw never loops.
        QTest::newRow("positive count beyond the words")
            << QStringList{"0", "7"} << 1 << QList<int>{0};
    }
    void pick() {
        QFETCH(QStringList, counts);
        QFETCH(int, wordCount);
        QFETCH(QList<int>, indices);
        const CountList repeatCounts = CountsOf(Texts(counts));
        QSet<int> seen;
        // Every draw must be an allowed index, and the final set comparison relies on 300 draws
        // being enough for each allowed index to turn up at least once.
        for (int n = 0; n < 300; ++n) {
            const int index = PickRandomWord(repeatCounts, static_cast<std::size_t>(wordCount));
            QVERIFY2(indices.contains(index), qPrintable(QString::number(index)));
            seen.insert(index);
        }
        QCOMPARE(seen, QSet<int>(indices.begin(), indices.end()));
    }

    void pickReseedsFromTheClock() {
        // Without re-seeding, every start of the program (fixed seed) would ask
        // the same words in the same order.
        const CountList counts = CountsOf(TextList(1000, "3"));
        auto draws = [&] {
            // Seeding with the same value before each series makes the series differ only if
            // PickRandomWord reseeds on its own. With 1000 equal words and 20 draws, two identical
            // series by chance are unlikely.
            SeedRandom(7);
            QList<int> picked;
            for (int n = 0; n < 20; ++n) {
                picked << PickRandomWord(counts, counts.size());
            }
            return picked;
        };
        QVERIFY(draws() != draws());
    }

    // Mode 0 asks from the first list to the second, mode 1 the other way round. Index 3 is "Bär",
    // which is added to the first list only, so its partner is missing and comes out empty on that
    // side.
    void direction_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("questionWord");
        QTest::addColumn<QString>("expectedAnswer");
        QTest::addColumn<QString>("questionLanguage");
        QTest::addColumn<QString>("answerLanguage");
        QTest::newRow("first to second") << 0 << 0 << "Haus"
                                         << "house"
                                         << "Deutsch"
                                         << "Englisch";
        QTest::newRow("second to first") << 2 << 1 << "homework"
                                         << "Hausaufgabe"
                                         << "Englisch"
                                         << "Deutsch";
        QTest::newRow("partner missing, first to second") << 3 << 0 << QStringLiteral("Bär") << ""
                                                          << "Deutsch"
                                                          << "Englisch";
        QTest::newRow("partner missing, second to first")
            << 3 << 1 << "" << QStringLiteral("Bär") << "Englisch"
            << "Deutsch";
    }
    void direction() {
        QFETCH(int, index);
        QFETCH(int, mode);
        QFETCH(QString, questionWord);
        QFETCH(QString, expectedAnswer);
        QFETCH(QString, questionLanguage);
        QFETCH(QString, answerLanguage);
        HouseList list;
        list.first.push_back(FromQString(QStringLiteral("Bär")));
        const Question q = ChooseDirection(list.first, list.second, index, mode, list.firstLanguage,
                                           list.secondLanguage);
        QCOMPARE(ToQString(q.questionWord), questionWord);
        QCOMPARE(ToQString(q.expectedAnswer), expectedAnswer);
        QCOMPARE(ToQString(q.questionLanguage), questionLanguage);
        QCOMPARE(ToQString(q.answerLanguage), answerLanguage);
    }

    // Mode 2 picks the direction anew on each call; 200 calls must produce each direction at least
    // once.
    void randomDirectionGivesBothWholeDirections() {
        const HouseList list;
        int forward = 0;
        int backward = 0;
        for (int n = 0; n < 200; ++n) {
            const Question q = ChooseDirection(list.first, list.second, 1, 2, list.firstLanguage,
                                               list.secondLanguage);
            // Word and languages always turn together.
            if (q.questionWord == "Maus") {
                QCOMPARE(q.expectedAnswer, Text("mouse"));
                QCOMPARE(q.questionLanguage, Text("Deutsch"));
                QCOMPARE(q.answerLanguage, Text("Englisch"));
                ++forward;
            } else {
                QCOMPARE(q.questionWord, Text("mouse"));
                QCOMPARE(q.expectedAnswer, Text("Maus"));
                QCOMPARE(q.questionLanguage, Text("Englisch"));
                QCOMPARE(q.answerLanguage, Text("Deutsch"));
                ++backward;
            }
        }
        QVERIFY(forward > 0);
        QVERIFY(backward > 0);
    }

    // Index 3 is one past the end of the three words, and -1 is before the start; the message
    // shows the index that was asked for.
    void directionRejectsIndexOutsideTheList() {
        const HouseList list;
        QCOMPARE(ErrorOf([&] {
                     ChooseDirection(list.first, list.second, 3, 0, list.firstLanguage,
                                     list.secondLanguage);
                 }),
                 QStringLiteral("Listenindex überschreitet das Maximum (3)"));
        QCOMPARE(ErrorOf([&] {
                     ChooseDirection(list.first, list.second, -1, 0, list.firstLanguage,
                                     list.secondLanguage);
                 }),
                 QStringLiteral("Listenindex überschreitet das Maximum (-1)"));
    }

    void texts_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<QByteArray>("prompt");
        QTest::addColumn<QByteArray>("message");
        // Bytes as the program keeps them: \xFC is the u umlaut, and the lines of
        // the message are joined with LF CR, in that order.
        QTest::newRow("Deutsch - Englisch")
            << 0 << QByteArray("Abfrage... Deutsch - Englisch")
            << QByteArray(
                   "Bitte \xFC"
                   "bersetze folgende Vokabel aus dem Deutschen ins Englische: Haus")
            << QByteArray(
                   "Deutsch - Englisch\n\rHaus - house\n\rEs werden noch 9 Vokabeln "
                   "abgefragt.\n\rDu hast 0 falsche Buchstaben eingegeben.");
        QTest::newRow("Englisch - Deutsch")
            << 1 << QByteArray("Abfrage... Englisch - Deutsch")
            << QByteArray(
                   "Bitte \xFC"
                   "bersetze folgende Vokabel aus dem Englischen ins Deutsche: house")
            << QByteArray(
                   "Englisch - Deutsch\n\rhouse - Haus\n\rEs werden noch 9 Vokabeln "
                   "abgefragt.\n\rDu hast 1 falsche Buchstaben eingegeben.");
    }
    void texts() {
        QFETCH(int, mode);
        QFETCH(QByteArray, caption);
        QFETCH(QByteArray, prompt);
        QFETCH(QByteArray, message);
        // One question of the quiz, step by step, as a press of the button runs it.
        const HouseList list;
        const CountList counts = CountsOf({"3", "3", "3"});
        // Three counts of 3 give a total of 9, which the message reports as remaining.
        const int sum = SumRepeatCounts(counts, list.first.size());
        const Question q = ChooseDirection(list.first, list.second, 0, mode, list.firstLanguage,
                                           list.secondLanguage);
        int wrong = -1;
        bool sameNumber = false;
        // In mode 0, "house" matches exactly and costs 0; in mode 1, "Hause" against "Haus" has
        // one surplus letter and costs 1.
        CheckAnswer(mode == 0 ? "house" : "Hause", q.expectedAnswer, true, wrong, sameNumber);
        QVERIFY(sameNumber);
        QCOMPARE(QByteArray::fromStdString(AskCaption(q)), caption);
        QCOMPARE(QByteArray::fromStdString(AskPrompt(q)), prompt);
        QCOMPARE(QByteArray::fromStdString(ResultMessage(q, sum, wrong)), message);
    }

    void messageKeepsSeparatorsAroundEmptyAnswer() {
        // ResultMessage prints the values as given: the negative total -3 appears unchanged, and
        // the empty answer leaves "Haus - " before the separator.
        const Question q{"Haus", "", "Deutsch", "Englisch"};
        QCOMPARE(QByteArray::fromStdString(ResultMessage(q, -3, 4)),
                 QByteArray("Deutsch - Englisch\n\rHaus - \n\rEs werden noch -3 Vokabeln "
                            "abgefragt.\n\rDu hast 4 falsche Buchstaben eingegeben."));
    }
};

PAUKOMAT_TEST_MAIN(QuizStepsTest)
#include "quiz_steps_test.moc"
