#include "search/word_match.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/eight_bytes.h"
#include "platform/text.h"

namespace {

using namespace eight_bytes;

constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        table[static_cast<std::size_t>(b)] =
            static_cast<unsigned char>(FoldLetter(static_cast<char>(b)));
    }
    return table;
}

constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

// Finds the needle in one word, eight bytes at a time: a byte-parallel test
// picks the places where the needle's first byte could start, and only those
// are compared further. Every load is a whole eight bytes of the word (the
// last one overlapping the one before), so short words cost no byte loop.
// With A-Z folded, a lower-case letter of the needle stands for itself and
// its capital, and setting bit 0x20 of a byte turns exactly those two into
// the letter; every other byte must be equal.
class Matcher {
  public:
    Matcher(const Text& needle, MatchCase mode)
        : fold_(mode == MatchCase::FoldAtoZ), needle_(fold_ ? FoldAtoZ(needle) : needle) {
        const auto first = static_cast<unsigned char>(needle_[0]);
        firstBytes_ = Broadcast(first);
        letterBits_ = Broadcast(LetterBit(first));
        first_ = first;
        firstLetterBit_ = LetterBit(first);
        if (needle_.size() > 1) {
            const auto second = static_cast<unsigned char>(needle_[1]);
            secondBytes_ = Broadcast(second);
            secondLetterBits_ = Broadcast(LetterBit(second));
        }
    }

    bool OneByte() const { return needle_.size() == 1; }

    // Whether any byte of the word could start the needle; for a one-byte
    // needle, whether the word contains it. The word is covered by whole
    // loads, overlapping where its length asks for it, without a branch per
    // byte.
    bool AnyCandidate(std::string_view word) const {
        const std::size_t size = word.size();
        const auto* bytes = reinterpret_cast<const unsigned char*>(word.data());
        if (size >= 8) {
            std::uint64_t hits = Candidates(Load8(bytes + size - 8));
            for (std::size_t at = 0; at + 8 < size; at += 8) {
                hits |= Candidates(Load8(bytes + at));
            }
            return hits != 0;
        }
        if (size >= 4) {
            return Candidates(Load4(bytes) | Load4(bytes + size - 4) << 32) != 0;
        }
        if (size == 0) {
            return false;
        }
        // Positions 0, size / 2 and size - 1 cover words of one to three bytes.
        return Candidates((Broadcast(bytes[0]) & 0xFFFFULL) |
                          (Broadcast(bytes[size / 2]) & 0xFF0000ULL) |
                          (Broadcast(bytes[size - 1]) & ~0xFFFFFFULL)) != 0;
    }

    // The needle is never empty here.
    bool In(std::string_view word) const {
        if (needle_.size() == 1) {
            return AnyCandidate(word);
        }
        const std::size_t size = word.size();
        if (size < needle_.size()) {
            return false;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(word.data());
        const std::size_t starts = size - needle_.size() + 1;  // places the needle can begin
        if (size >= 4 && size < 8) {
            // Bytes 0-3 and the last four, each group testing its first
            // three places; together they cover every place of a word this
            // short.
            const std::uint64_t chunk = Load4(bytes) | Load4(bytes + size - 4) << 32;
            std::uint64_t hits =
                Candidates(chunk) & (SecondCandidates(chunk) >> 8) & 0x0080808000808080ULL;
            while (hits != 0) {
                const auto k = FirstMarked(hits);
                const std::size_t start = k < 4 ? k : size - 8 + k;
                if (start < starts && RestMatches(bytes + start)) {
                    return true;
                }
                hits &= hits - 1;
            }
            return false;
        }
        if (size < 8) {
            for (std::size_t at = 0; at < starts; ++at) {
                if ((bytes[at] | firstLetterBit_) == first_ && RestMatches(bytes + at)) {
                    return true;
                }
            }
            return false;
        }
        // Each load of eight bytes tests seven places, the eighth byte being
        // the second byte of the last of them. Near the end the last eight
        // bytes are loaded; places before `at` were tested already.
        for (std::size_t at = 0; at < starts; at += 7) {
            const std::size_t base = std::min(at, size - 8);
            const std::uint64_t chunk = Load8(bytes + base);
            std::uint64_t hits = Candidates(chunk) & (SecondCandidates(chunk) >> 8);
            hits &= ~std::uint64_t{0} << (8 * (at - base));
            if (starts - base < 8) {
                hits &= (std::uint64_t{1} << (8 * (starts - base))) - 1;
            }
            while (hits != 0) {
                const std::size_t start = base + FirstMarked(hits);
                if (RestMatches(bytes + start)) {
                    return true;
                }
                hits &= hits - 1;
            }
        }
        return false;
    }

  private:
    unsigned char LetterBit(unsigned char b) const {
        return fold_ && b >= 'a' && b <= 'z' ? 0x20 : 0;
    }

    // The bytes that could be the needle's first (second) byte.
    std::uint64_t Candidates(std::uint64_t chunk) const {
        return EqualBytes(chunk, firstBytes_, letterBits_);
    }
    std::uint64_t SecondCandidates(std::uint64_t chunk) const {
        return EqualBytes(chunk, secondBytes_, secondLetterBits_);
    }

    bool RestMatches(const unsigned char* at) const {
        const auto* want = reinterpret_cast<const unsigned char*>(needle_.data());
        const std::size_t length = needle_.size();
        if (!fold_) {
            return std::memcmp(at + 1, want + 1, length - 1) == 0;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (kFold[at[k]] != want[k]) {
                return false;
            }
        }
        return true;
    }

    bool fold_;
    Text needle_;
    std::uint64_t firstBytes_ = 0;
    std::uint64_t letterBits_ = 0;
    std::uint64_t secondBytes_ = 0;
    std::uint64_t secondLetterBits_ = 0;
    unsigned char first_ = 0;
    unsigned char firstLetterBit_ = 0;
};

// Marks the pairs among [begin, end) in `hits`; pairs from `withPartner`
// on have the empty text as their second word.
template <typename FirstAt, typename SecondAt>
std::size_t MarkRun(const Matcher& matcher, FirstAt first, SecondAt second, std::size_t begin,
                    std::size_t withPartner, std::size_t end, std::vector<std::uint64_t>& hits) {
    std::size_t count = 0;
    const auto mark = [&](std::size_t i, bool hit) {
        hits[i / 64] |= std::uint64_t{hit} << (i % 64);
        count += static_cast<std::size_t>(hit);
    };
    if (matcher.OneByte()) {
        for (std::size_t i = begin; i < withPartner; ++i) {
            mark(i, matcher.AnyCandidate(first(i)) | matcher.AnyCandidate(second(i)));
        }
    } else {
        for (std::size_t i = begin; i < withPartner; ++i) {
            mark(i, matcher.In(first(i)) || matcher.In(second(i)));
        }
    }
    // The empty partner never holds a non-empty needle.
    for (std::size_t i = withPartner; i < end; ++i) {
        mark(i, matcher.In(first(i)));
    }
    return count;
}

}  // namespace

std::size_t MarkMatchingPairs(const TextList& firstWords, const TextList& secondWords,
                              const Text& needle, MatchCase mode, std::size_t begin,
                              std::size_t end, std::vector<std::uint64_t>& hits) {
    const std::size_t withPartner = std::min(end, std::max(begin, secondWords.size()));
    return MarkRun(
        Matcher(needle, mode), [&](std::size_t i) -> const Text& { return firstWords[i]; },
        [&](std::size_t i) -> const Text& { return secondWords[i]; }, begin, withPartner, end,
        hits);
}

std::size_t MarkMatchingPairs(const PairWords& words, const Text& needle, MatchCase mode,
                              std::size_t begin, std::size_t end,
                              std::vector<std::uint64_t>& hits) {
    return MarkRun(
        Matcher(needle, mode), [&](std::size_t i) { return words.First(i); },
        [&](std::size_t i) { return words.Second(i); }, begin, end, end, hits);
}

std::vector<std::size_t> MatchingAmong(const TextList& firstWords, const TextList& secondWords,
                                       const Text& needle, MatchCase mode,
                                       const std::vector<std::size_t>& rows) {
    const Matcher matcher(needle, mode);
    std::vector<std::size_t> found;
    for (const std::size_t row : rows) {
        if (matcher.In(firstWords[row]) ||
            (row < secondWords.size() && matcher.In(secondWords[row]))) {
            found.push_back(row);
        }
    }
    return found;
}

std::vector<std::size_t> MatchingAmong(const PairWords& words, const Text& needle, MatchCase mode,
                                       const std::vector<std::size_t>& rows) {
    const Matcher matcher(needle, mode);
    std::vector<std::size_t> found;
    for (const std::size_t row : rows) {
        if (matcher.In(words.First(row)) || matcher.In(words.Second(row))) {
            found.push_back(row);
        }
    }
    return found;
}
