#pragma once
// When "Vokabel hinzufügen" may be pressed, and when a pair is already in the
// list being built.

#include "platform/text_type.h"

struct AddButtonInputs {
    Text firstLanguage;   // text of the first language box
    Text secondLanguage;  // text of the second language box
    int firstItem;        // selected item of the first box, -1 for a typed name
    int secondItem;
    Text firstWord;
    Text secondWord;
};

// The change form checks the language boxes and that both words are given;
// the full form also wants the two words to differ.
bool AddButtonAllowed(const AddButtonInputs& in, bool fullForm);

// A pair is a duplicate when some entry has both words equal, letters A to Z
// compared without regard to case and everything else exactly.
bool IsDuplicatePair(const TextList& firstWords, const TextList& secondWords, const Text& firstWord,
                     const Text& secondWord);
