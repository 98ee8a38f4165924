#pragma once
// The byte matcher of the search: which pairs of a run hold the search text.
// Plain logic, fast enough to run at every keystroke over a million pairs.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text_type.h"

enum class MatchCase {
    FoldAtoZ,  // A-Z compared regardless of case; umlauts and the rest exactly
    Exact,
};

// Marks the pairs among [begin, end) whose first or second word contains the
// non-empty `needle` in `hits`, one bit per pair (bit i % 64 of word i / 64),
// and returns how many there are. A pair without partner (secondWords is
// shorter) has the empty text as its second word. `begin` is a multiple of
// 64, so runs marked side by side never write the same word. A one-byte
// needle, the common first keystroke, takes both words of a pair without a
// branch between them.
std::size_t MarkMatchingPairs(const TextList& firstWords, const TextList& secondWords,
                              const Text& needle, MatchCase mode, std::size_t begin,
                              std::size_t end, std::vector<std::uint64_t>& hits);

// The words of a list kept otherwise than as two word lists (the list
// editor keeps them as bytes in one buffer): pair i's words as views, valid
// while the list stays as it is. Every pair has both words, maybe empty.
class PairWords {
  public:
    virtual ~PairWords() = default;
    virtual std::size_t Pairs() const = 0;
    virtual std::string_view First(std::size_t pair) const = 0;
    virtual std::string_view Second(std::size_t pair) const = 0;
};

// As above, over such a list.
std::size_t MarkMatchingPairs(const PairWords& words, const Text& needle, MatchCase mode,
                              std::size_t begin, std::size_t end, std::vector<std::uint64_t>& hits);

// The rows among `rows` (each < firstWords.size()) whose first or second
// word contains the non-empty `needle`, in the order of `rows`: a longer
// needle typed after a shorter one is looked for only in the pairs the
// shorter one found.
std::vector<std::size_t> MatchingAmong(const TextList& firstWords, const TextList& secondWords,
                                       const Text& needle, MatchCase mode,
                                       const std::vector<std::size_t>& rows);
// As above, over such a list (each row < words.Pairs()).
std::vector<std::size_t> MatchingAmong(const PairWords& words, const Text& needle, MatchCase mode,
                                       const std::vector<std::size_t>& rows);
