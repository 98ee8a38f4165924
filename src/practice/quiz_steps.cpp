#include "practice/quiz_steps.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include "platform/errors.h"
#include "platform/random.h"
#include "platform/text.h"

namespace {

const int kNewWordCount = 3;

int EffectiveCount(const CountList& repeatCounts, std::size_t index) {
    if (index >= repeatCounts.size()) {
        return kNewWordCount;
    }
    // A plain number is its own value; any other text goes through StrToInt,
    // which takes it or gives its error.
    if (const std::optional<int> number = repeatCounts.NumberAt(index)) {
        return *number;
    }
    return StrToInt(repeatCounts.TextAt(index));
}

// Line feed first, then carriage return, as the message has always had it.
const Text kLineBreak = "\n\r";

}  // namespace

int SumRepeatCounts(const CountList& repeatCounts, std::size_t wordCount) {
    // 64 bits cannot overflow here: it would take 2^32 counts of extreme size.
    std::int64_t total = 0;
    for (std::size_t i = 0; i < wordCount; ++i) {
        total += EffectiveCount(repeatCounts, i);
    }
    return static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX));
}

int PickRandomWord(const CountList& repeatCounts, std::size_t wordCount) {
    Randomize();
    // The total over exactly the words that can be drawn.
    const int bound = static_cast<int>(std::min<std::size_t>(wordCount, INT_MAX));
    const int sum = SumRepeatCounts(repeatCounts, static_cast<std::size_t>(bound));
    if (bound == 0) {
        return -1;
    }
    int index = RandomBelow(bound);
    // A positive total of the words' own counts means one of them is
    // positive, so the draw ends.
    while (sum > 0 && EffectiveCount(repeatCounts, static_cast<std::size_t>(index)) <= 0) {
        index = RandomBelow(bound);
    }
    return index;
}

Question ChooseDirection(const TextList& firstWords, const TextList& secondWords, int index,
                         int mode, const Text& firstLanguage, const Text& secondLanguage) {
    if (index < 0 || static_cast<std::size_t>(index) >= firstWords.size()) {
        throw ListIndexError(index);
    }
    const std::size_t i = static_cast<std::size_t>(index);
    const Text& first = firstWords[i];
    const Text second = i < secondWords.size() ? secondWords[i] : Text();
    if (mode == 2) {
        mode = RandomBelow(2);
    }
    if (mode == 1) {
        return Question{second, first, secondLanguage, firstLanguage};
    }
    return Question{first, second, firstLanguage, secondLanguage};
}

Text AskCaption(const Question& q) {
    return "Abfrage... " + q.questionLanguage + " - " + q.answerLanguage;
}

Text AskPrompt(const Question& q) {
    // \xFC is the Windows-1252 byte of the u umlaut.
    return "Bitte \xFC"
           "bersetze folgende Vokabel aus dem " +
           q.questionLanguage + "en ins " + q.answerLanguage + "e: " + q.questionWord;
}

Text ResultMessage(const Question& q, int sum, int wrongLetters) {
    return q.questionLanguage + " - " + q.answerLanguage + kLineBreak + q.questionWord + " - " +
           q.expectedAnswer + kLineBreak + "Es werden noch " + IntToStr(sum) +
           " Vokabeln abgefragt." + kLineBreak + "Du hast " + IntToStr(wrongLetters) +
           " falsche Buchstaben eingegeben.";
}
