#pragma once
// When two cards are one: language names as the program knows them (German
// and English names and codes of a language are one language) and words as
// the answer check compares them (A to Z in any case, spaces left out,
// alternatives in any order). Plain logic.

#include <cstddef>

#include "platform/text_type.h"

// One key for every name of a language the program knows, in any case:
// "Englisch", "English" and "en" give "en". Any other name is its own key,
// as written.
Text CardLanguageKey(const Text& name);

// Whether the two texts are the same words for a card: the answer check
// finds no wrong letter either way (see CheckAnswer, spaces ignored).
bool SameCardWords(const Text& a, const Text& b);

// A hash that SameCardWords keeps: texts that are the same words have the
// same hash. Costs no allocation.
std::size_t CardWordsHash(const Text& words);
