#pragma once
// The random choice of words for a test sheet: each different text at most
// once, each picked with the weight of its entries in the list.

#include <string_view>
#include <vector>

#include "platform/text_type.h"

struct WordDraw {
    TextList words;        // in the order drawn
    bool tooMany = false;  // more words asked than the list has different texts
};

// Random picks tried for each word before the rest is drawn by weight from
// the texts left; keeps the draw short when few new texts hide among many
// entries.
inline constexpr int kPicksBeforeWeightedDraw = 64;

// Draws `count` different texts from `entries` with the program's generator.
// Nothing for a count of 0 or less; `tooMany` and nothing when the list has
// fewer different texts than asked.
WordDraw DrawWords(const std::vector<std::string_view>& entries, int count,
                   int picksPerWord = kPicksBeforeWeightedDraw);
