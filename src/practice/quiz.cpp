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
    const int sum = SumRepeatCounts(state_.RepeatCounts, state_.FirstWords.size());
    const int index = PickRandomWord(state_.RepeatCounts, state_.FirstWords.size());
    if (sum <= 0 || index < 0) {
        return;
    }
    const Question question =
        ChooseDirection(state_.FirstWords, state_.SecondWords, index, SelectedDirection(*ui_),
                        state_.FirstLanguage, state_.SecondLanguage);
    state_.QuestionWord = question.questionWord;
    state_.ExpectedAnswer = question.expectedAnswer;
    Text answer;
    bool sameNumber = false;
    // The same question comes again while the answer holds a different
    // number of alternatives; an empty answer ends the press.
    do {
        answer = AskWord(state_.QuestionWord, question.questionLanguage, question.answerLanguage);
        CheckAnswer(answer, state_.ExpectedAnswer, ui_->CheckBox1->isChecked(),
                    state_.WrongLetterCount, sameNumber);
    } while (!sameNumber && !answer.empty());
    if (answer.empty()) {
        return;
    }
    dialogs_.Message(ToQString(ResultMessage(question, sum, state_.WrongLetterCount)));
}

Text TForm1::AskWord(const Text& word, const Text& questionLanguage, const Text& answerLanguage) {
    const Question asked{word, Text(), questionLanguage, answerLanguage};
    return dialogs_.Input(ToQString(AskCaption(asked)), ToQString(AskPrompt(asked)));
}
