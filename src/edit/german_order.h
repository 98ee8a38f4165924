#pragma once
// The order of a German dictionary for the words of a list: letter case
// aside, umlauts beside their base letter ("Äpfel" by "Apfel", "ß" as
// "ss"), accented letters by their base letter, digits before letters and
// other signs before digits. Where two words differ only there, the one
// without accent comes first, then the one in small letters.
//
// A million words are sorted on keys made once per word, as bytes compared
// plainly, not by asking a collator at every comparison.

#include <string>
#include <string_view>

#include "platform/text_type.h"

// Appends the key of `word` to `key`: bytes that compare as the words do,
// letter case and accents aside.
void AppendGermanKey(std::string_view word, std::string& key);

// Less than 0, 0 or more than 0 as `a` comes before, with or after `b`;
// 0 only for the same bytes.
int CompareGerman(std::string_view a, std::string_view b);

// For words whose keys are equal: accents, then letter case, then bytes.
int CompareGermanTies(std::string_view a, std::string_view b);
