/*
 * Drives the whole quiz through the main window by way of WindowFixture. Each test loads word
 * lists and counts into the window state, sets the direction radio buttons and the space check
 * box, and scripts input-box answers in ScriptedDialogs. It then presses Button6, either by click
 * or through MainWindowSeams::Run with "Button6Click", and inspects the dialogs shown and the
 * state left behind. Answers must be scripted before the press, because the press takes them in
 * the order they were queued.
 */
#include <QRadioButton>
#include <QTest>

#include "count_fixtures.h"
#include "platform/text.h"
#include "test_main.h"
#include "text_fixtures.h"
#include "window_fixture.h"

using Kind = ScriptedDialogs::Kind;

namespace {

// Writes the languages, words and counts straight into the window state without loading a file;
// the counts go through CountsOf.
void Load(WindowFixture& f, const TextList& first, const TextList& second, const TextList& counts) {
    f.Arrange().FirstLanguage = "Deutsch";
    f.Arrange().SecondLanguage = "Englisch";
    f.Arrange().FirstWords = first;
    f.Arrange().SecondWords = second;
    f.Arrange().RepeatCounts = CountsOf(counts);
}

// The input boxes shown so far, as "caption|prompt".
QStringList Asked(const ScriptedDialogs& dialogs) {
    QStringList asked;
    for (const ScriptedDialogs::Shown& s : dialogs.shown()) {
        if (s.kind == Kind::Input) {
            asked << s.caption + "|" + s.text;
        }
    }
    return asked;
}

// The caption and prompt for "Haus" asked from Deutsch to Englisch, joined the way Asked joins
// them.
const QString kHausPrompt = QStringLiteral(
    "Abfrage... Deutsch - Englisch|Bitte übersetze folgende Vokabel aus dem Deutschen ins "
    "Englische: Haus");

}  // namespace

class QuizTest : public QObject {
    Q_OBJECT
  private slots:
    void oneQuestion() {
        WindowFixture f;
        f.Start();
        // Counts 3, 0, 0 leave Haus as the only word that can be asked, with a total of 3; "hous"
        // against "house" misses one letter, so the count is 1.
        Load(f, {"Haus", "Maus", "Baum"}, {"house", "mouse", "tree"}, {"3", "0", "0"});
        f.Control<QRadioButton>("RadioGroup1Item0")->setChecked(true);
        f.dialogs.AnswerInput("hous");
        f.Control<QPushButton>("Button6")->click();
        QCOMPARE(Asked(f.dialogs), QStringList{kHausPrompt});
        const QStringList messages = f.dialogs.Texts(Kind::Message);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].toLatin1(),
                 QByteArray("Deutsch - Englisch\n\rHaus - house\n\rEs werden noch 3 Vokabeln "
                            "abgefragt.\n\rDu hast 1 falsche Buchstaben eingegeben."));
        QCOMPARE(f.State().QuestionWord, Text("Haus"));
        QCOMPARE(f.State().ExpectedAnswer, Text("house"));
        QCOMPARE(f.State().WrongLetterCount, 1);
        // The quiz changes no count.
        QCOMPARE(f.State().RepeatCounts.Texts(), (TextList{"3", "0", "0"}));
    }

    // The same question comes again while the number of alternatives
    // differs; an empty answer ends the press without a message.
    void askingAgain_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("message");
        QTest::newRow("fits at once") << QStringList{"laufen, gehen"} << true;
        QTest::newRow("too few, then fits") << QStringList{"gehen", "laufen;gehen"} << true;
        // Three alternatives do not fit the two expected ones, so the same question comes again,
        // and the empty answer then ends the press.
        QTest::newRow("too many, then cancel") << QStringList{"a,b,c", ""} << false;
        QTest::newRow("cancel") << QStringList{""} << false;
        // A blank answer is one alternative, not a cancel, so the question comes again, and "a ,
        // b" then fits the two expected alternatives.
        QTest::newRow("spaces only is an answer") << QStringList{"   ", "a , b"} << true;
    }
    void askingAgain() {
        QFETCH(QStringList, answers);
        QFETCH(bool, message);
        WindowFixture f;
        f.Start();
        // One word whose first side holds two alternatives; Item1 asks from Englisch to Deutsch,
        // so "gehen, laufen" is the expected answer.
        Load(f, {"gehen, laufen"}, {"to go"}, {"1"});
        f.Control<QRadioButton>("RadioGroup1Item1")->setChecked(true);
        for (const QString& a : answers) {
            f.dialogs.AnswerInput(FromQString(a));
        }
        MainWindowSeams::Run(*f.form, "Button6Click");
        const QString prompt = QStringLiteral(
            "Abfrage... Englisch - Deutsch|Bitte übersetze folgende Vokabel aus dem Englischen ins "
            "Deutsche: to go");
        // The prompt appears once for each scripted answer, showing that no new word is drawn
        // between attempts.
        QCOMPARE(Asked(f.dialogs), QStringList(answers.size(), prompt));
        QCOMPARE(f.dialogs.Texts(Kind::Message).size(), message ? 1 : 0);
    }

    void nothingToAsk_data() {
        QTest::addColumn<QStringList>("counts");
        QTest::newRow("all zero") << QStringList{"0", "0"};
        QTest::newRow("all negative") << QStringList{"-1", "-1"};
        QTest::newRow("sum zero") << QStringList{"5", "-5"};
        // The 4 is on a line beyond the two words, so it belongs to no word and the total stays 0.
        QTest::newRow("positive line beyond the words") << QStringList{"0", "0", "4"};
    }
    void nothingToAsk() {
        QFETCH(QStringList, counts);
        WindowFixture f;
        f.Start();
        const TextList c = Texts(counts);
        Load(f, {"Haus", "Maus"}, {"house", "mouse"}, c);
        MainWindowSeams::Run(*f.form, "Button6Click");
        QVERIFY(f.dialogs.shown().empty());
    }

    void nothingLoaded() {
        WindowFixture f;
        f.Start();
        MainWindowSeams::Run(*f.form, "Button6Click");
        // With nothing loaded, the press shows no dialog at all.
        QVERIFY(f.dialogs.shown().empty());
    }

    void onlyPositiveCountIsAlwaysAsked() {
        WindowFixture f;
        f.Start();
        // "-0" reads as 0, so Haus is the only word with a positive count; each empty answer ends
        // its press after one input box.
        Load(f, {"a", "b", "c", "Haus"}, {"x", "y", "z", "house"}, {"0", "0", "-0", "1"});
        f.Control<QRadioButton>("RadioGroup1Item0")->setChecked(true);
        for (int i = 0; i < 30; ++i) {
            f.dialogs.AnswerInput("");
            MainWindowSeams::Run(*f.form, "Button6Click");
        }
        QCOMPARE(Asked(f.dialogs), QStringList(30, kHausPrompt));
    }

    void randomDirectionChangesBetweenPressesOnly() {
        WindowFixture f;
        f.Start();
        Load(f, {"Haus"}, {"house"}, {"3"});
        // Item2 is checked from the start, so the direction is random.
        QVERIFY(f.Control<QRadioButton>("RadioGroup1Item2")->isChecked());
        int german = 0;
        int english = 0;
        for (int i = 0; i < 40; ++i) {
            f.dialogs.Clear();
            // Two alternatives never fit one, so the press asks twice.
            f.dialogs.AnswerInput("a,b");
            f.dialogs.AnswerInput("");
            MainWindowSeams::Run(*f.form, "Button6Click");
            const QStringList asked = Asked(f.dialogs);
            QCOMPARE(asked.size(), 2);
            QCOMPARE(asked[0], asked[1]);
            (asked[0].endsWith(": Haus") ? german : english)++;
        }
        QVERIFY(german > 0);
        QVERIFY(english > 0);
    }

    // Every word counts with its own count, or 3 where it has none (the
    // search appends store words without counts, a cancelled load empties
    // the counts): in the draw and in the total shown.
    void effectiveCounts_data() {
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("sum");
        // Haus counts 2, while Maus and Baum have no count line and count 3 each, so the total is
        // 2 + 3 + 3 = 8.
        QTest::newRow("store words after the list")
            << QStringList{"2"} << QStringList{"Haus", "Maus", "Baum"} << 8;
        QTest::newRow("no counts") << QStringList{} << QStringList{"Haus", "Maus", "Baum"} << 9;
        // Haus and Maus are spent, and Baum counts 3, so it alone is asked and the total is 3.
        QTest::newRow("list spent, store word left")
            << QStringList{"0", "0"} << QStringList{"Baum"} << 3;
        // Only the first three lines belong to words, so the total is 0 + 3 + 0 = 3; the 5 is
        // ignored.
        QTest::newRow("count lines beyond the words")
            << QStringList{"0", "3", "0", "5"} << QStringList{"Maus"} << 3;
    }
    void effectiveCounts() {
        QFETCH(QStringList, counts);
        QFETCH(QStringList, asked);
        QFETCH(int, sum);
        WindowFixture f;
        f.Start();
        const TextList c = Texts(counts);
        Load(f, {"Haus", "Maus", "Baum"}, {"house", "mouse", "tree"}, c);
        f.Control<QRadioButton>("RadioGroup1Item0")->setChecked(true);
        const QString remaining = QStringLiteral("Es werden noch %1 Vokabeln abgefragt.").arg(sum);
        QSet<QString> words;
        for (int i = 0; i < 60; ++i) {
            f.dialogs.Clear();
            f.dialogs.AnswerInput("x");
            MainWindowSeams::Run(*f.form, "Button6Click");
            // The text after the last ": " in the prompt is the question word.
            words << Asked(f.dialogs).constFirst().section(": ", -1);
            QVERIFY(f.dialogs.Texts(Kind::Message).constFirst().contains(remaining));
        }
        QCOMPARE(words, QSet<QString>(asked.begin(), asked.end()));
    }

    // A cancelled second load empties the counts but keeps the words; the
    // quiz goes on asking them as new words.
    void afterCancelledLoad() {
        WindowFixture f;
        f.Start();
        WriteBytes(f.folder.path("a.pauko1"),
                   "14:05:33\r\nDeutsch\r\nEnglisch\r\nHaus\r\nMaus\r\nBaum\r\nhouse\r\n"
                   "mouse\r\ntree\r\n0\r\n3\r\n0\r\n");
        f.dialogs.AnswerOpen(f.folder.path("a.pauko1"));
        f.Control<QPushButton>("Button1")->click();
        f.Control<QRadioButton>("RadioGroup1Item0")->setChecked(true);
        f.dialogs.AnswerInput("mouse");
        f.Control<QPushButton>("Button6")->click();
        QVERIFY(f.dialogs.Texts(Kind::Message)
                    .constFirst()
                    .contains("Maus - mouse\n\rEs werden noch 3 Vokabeln abgefragt."));

        f.dialogs.Clear();
        // Cancelling the open dialog empties the counts but keeps the words and the quiz button,
        // so the next press counts every word as 3, a total of 9.
        f.dialogs.AnswerOpen(std::nullopt);
        f.Control<QPushButton>("Button1")->click();
        QVERIFY(f.State().RepeatCounts.empty());
        QVERIFY(f.Control<QPushButton>("Button6")->isVisibleTo(f.form.get()));
        f.dialogs.Clear();
        f.dialogs.AnswerInput("x");
        f.Control<QPushButton>("Button6")->click();
        QCOMPARE(Asked(f.dialogs).size(), 1);
        QVERIFY(f.dialogs.Texts(Kind::Message)
                    .constFirst()
                    .contains("Es werden noch 9 Vokabeln abgefragt."));
    }

    void countThatIsNoNumber() {
        WindowFixture f;
        f.Start();
        // "drei" is no number, so the press ends with an error report, with a full stop added,
        // before any input box appears.
        Load(f, {"Haus", "Maus"}, {"house", "mouse"}, {"3", "drei"});
        f.Control<QPushButton>("Button6")->click();
        QCOMPARE(f.dialogs.Texts(Kind::ErrorReport),
                 QStringList{"'drei' ist kein gültiger Integerwert."});
        QVERIFY(f.dialogs.Texts(Kind::Input).isEmpty());
    }

    void ignoringSpacesFollowsTheCheckBox_data() {
        QTest::addColumn<bool>("ignore");
        QTest::addColumn<QString>("wrong");
        QTest::newRow("ignored") << true << "Du hast 0 falsche";
        QTest::newRow("kept") << false << "Du hast 1 falsche";
    }
    void ignoringSpacesFollowsTheCheckBox() {
        QFETCH(bool, ignore);
        QFETCH(QString, wrong);
        WindowFixture f;
        f.Start();
        // The expected answer is "togo"; "to go" costs 0 with spaces ignored and 1 with spaces
        // kept, for the surplus space.
        Load(f, {"gehen"}, {"togo"}, {"3"});
        f.Control<QRadioButton>("RadioGroup1Item0")->setChecked(true);
        f.Control<QCheckBox>("CheckBox1")->setChecked(ignore);
        f.dialogs.AnswerInput("to go");
        MainWindowSeams::Run(*f.form, "Button6Click");
        QVERIFY(f.dialogs.Texts(Kind::Message).constFirst().contains(wrong));
    }
};

PAUKOMAT_TEST_MAIN(QuizTest)
#include "quiz_test.moc"
