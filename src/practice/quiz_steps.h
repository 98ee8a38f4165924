#pragma once
// The steps of one quiz question that need no window: the total of the repeat
// counts, drawing a word, choosing the direction and composing the texts of
// the input box and the result message.

#include <cstddef>

#include "lists/count_list.h"
#include "platform/text_type.h"

// Each of the first `wordCount` words is asked as often as its count says;
// a word without a count (the search appends store words without counts, a
// cancelled load empties the counts) is asked like a new word, as if its
// count were "3". Count lines beyond the last word belong to no word.

// The total of the effective counts of the words. Throws the integer error
// for a count that is no whole number. The total is exact and then held to
// the 32-bit range, so its sign is always the true one.
int SumRepeatCounts(const CountList& repeatCounts, std::size_t wordCount);

// Re-seeds the random generator from the clock, then draws an index from
// 0 to wordCount - 1, drawing again while the total is positive and the
// effective count at the index is 0 or less. Returns -1 when wordCount is 0.
// Throws like SumRepeatCounts.
int PickRandomWord(const CountList& repeatCounts, std::size_t wordCount);

struct Question {
    Text questionWord;
    Text expectedAnswer;
    Text questionLanguage;
    Text answerLanguage;
};

// mode 0 asks the first word for the second, 1 the second for the first,
// 2 draws one of the two (any other mode counts as 0). A missing partner word
// is the empty text. Throws the list-index error when `index` is no entry of
// `firstWords`.
Question ChooseDirection(const TextList& firstWords, const TextList& secondWords, int index,
                         int mode, const Text& firstLanguage, const Text& secondLanguage);

// "Abfrage... Deutsch - Englisch"
Text AskCaption(const Question& q);
// "Bitte übersetze folgende Vokabel aus dem Deutschen ins Englische: Haus"
Text AskPrompt(const Question& q);
// The pair, the total of the counts and the wrong letters, lines joined with
// line feed + carriage return (in that order).
Text ResultMessage(const Question& q, int sum, int wrongLetters);
