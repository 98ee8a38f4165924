#pragma once
// Tolerant checking of a typed quiz answer against the expected one. An
// answer may hold several alternatives separated by ',' or ';', typed in any
// order. Plain logic: reads and writes nothing but its arguments.

#include "platform/text_type.h"

// Appends the alternatives of `text` to `alternatives`: always at least one,
// never trimmed, empty ones kept. With `ignoreSpaces` every space (code 32) is
// removed first; tabs and all other characters stay.
void SplitAlternatives(Text text, bool ignoreSpaces, TextList& alternatives);

// Sets `count` to the number of wrong letters of `typed` measured against
// `expected`: the edit distance (one per wrong, missing or surplus letter)
// with only A to Z compared regardless of case. Equal alternatives give 0.
void CountLetterErrors(const Text& expected, const Text& typed, int& count);

// Splits both answers alike. `sameNumber` tells whether they hold the same
// number of alternatives; if not, `count` is 0. Otherwise `count` is the sum,
// over the expected alternatives, of each one's smallest letter count against
// any typed alternative.
void CheckAnswer(const Text& typed, const Text& expected, bool ignoreSpaces, int& count,
                 bool& sameNumber);
