// The quiz: each press of "Abfrage Starten" asks one word and shows the
// number of wrong letters.

#include <QRadioButton>

#include "app/main_window.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "practice/answer_check.h"
#include "practice/quiz_steps.h"
#include "ui_main_window.h"

namespace {

int SelectedDirection(const Ui::TForm1& ui) {
    if (ui.RadioGroup1Item0->isChecked()) {
        return 0;
    }
    if (ui.RadioGroup1Item1->isChecked()) {
        return 1;
    }
    return 2;
}

}  // namespace

void TForm1::Button6Click() {
    const int sum = SumRepeatCounts(state.RepeatCounts, state.FirstWords.size());
    const int index = PickRandomWord(state.RepeatCounts, state.FirstWords.size());
    if (sum <= 0 || index < 0) {
        return;
    }
    const Question question =
        ChooseDirection(state.FirstWords, state.SecondWords, index, SelectedDirection(*ui),
                        state.FirstLanguage, state.SecondLanguage);
    state.QuestionWord = question.questionWord;
    state.ExpectedAnswer = question.expectedAnswer;
    Text answer;
    bool sameNumber = false;
    // The same question comes again while the answer holds a different
    // number of alternatives; an empty answer ends the press.
    do {
        answer = AskWord(state.QuestionWord, question.questionLanguage, question.answerLanguage);
        CheckAnswer(answer, state.ExpectedAnswer, ui->CheckBox1->isChecked(),
                    state.WrongLetterCount, sameNumber);
    } while (!sameNumber && !answer.empty());
    if (answer.empty()) {
        return;
    }
    dialogs.Message(ToQString(ResultMessage(question, sum, state.WrongLetterCount)));
}

Text TForm1::AskWord(const Text& word, const Text& questionLanguage, const Text& answerLanguage) {
    const Question asked{word, Text(), questionLanguage, answerLanguage};
    return dialogs.Input(ToQString(AskCaption(asked)), ToQString(AskPrompt(asked)));
}
