#pragma once
// The search over all pairs, split into runs searched side by side on threads
// of their own when the lists are large.

#include <cstddef>
#include <vector>

#include "platform/text_type.h"
#include "search/word_match.h"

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
// The same over a list kept otherwise (word_match.h).
std::vector<std::size_t> MatchingPairs(const PairWords& words, const Text& needle, MatchCase mode,
                                       unsigned parts = 0);
