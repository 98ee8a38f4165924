#pragma once
// Matching of the search text against the loaded word pairs, and the result
// lines built from the matches. Plain logic, fast enough to run at every
// keystroke over a million pairs.

#include <QString>
#include <cstddef>
#include <vector>

#include "platform/text.h"

enum class MatchCase {
    FoldAtoZ,  // A-Z compared regardless of case; umlauts and the rest exactly
    Exact,
};

// Indices, in list order, of the pairs i (0 <= i < firstWords.size()) whose
// first or second word contains `needle` as one contiguous piece; a pair that
// matches on both sides appears once. A pair without partner (secondWords is
// shorter) has the empty text as its second word. The needle is used as it
// is, spaces included; the empty needle is contained in every pair.
// `parts` splits the lists into that many runs of pairs searched side by
// side on threads of their own; 0 chooses by the size of the search and the
// machine (one part for small lists).
std::vector<std::size_t> MatchingPairs(const TextList& firstWords, const TextList& secondWords,
                                       const Text& needle, MatchCase mode, unsigned parts = 0);

// The result line of one pair: firstWords[pair] + " - " + secondWords[pair],
// a missing word being empty.
Text ResultLine(const TextList& firstWords, const TextList& secondWords, std::size_t pair);

// Line 0: firstLanguage + " - " + secondLanguage; then firstWords[i] + " - " +
// secondWords[i] for each index of `pairs`, a missing partner being empty.
// Throws the list-index error for an index beyond firstWords.
TextList ResultLines(const Text& firstLanguage, const Text& secondLanguage,
                     const TextList& firstWords, const TextList& secondWords,
                     const std::vector<std::size_t>& pairs);

// The lines joined with '\n' into one text for the results box, each byte
// converted as ToQString does.
QString ResultsText(const TextList& lines);
