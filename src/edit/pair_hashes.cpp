#include "edit/pair_hashes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

// Below this many rows a change updates the sorted hashes one by one;
// above, in one pass.
constexpr std::size_t kFewRows = 64;

constexpr std::uint64_t kBytes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The eight bytes of `word` with A to Z turned into a to z, all at once:
// a byte is a capital when its low seven bits reach 'A' but not past 'Z'
// and its high bit is clear; its 0x20 bit is then set.
std::uint64_t FoldWord(std::uint64_t word) {
    const std::uint64_t low = word & ~kHighBits;
    const std::uint64_t fromA = (low + (0x80 - 'A') * kBytes) & kHighBits;
    const std::uint64_t pastZ = (low + (0x80 - 'Z' - 1) * kBytes) & kHighBits;
    const std::uint64_t capitals = fromA & ~pastZ & ~word & kHighBits;
    return word | (capitals >> 2);
}

std::uint64_t MixWord(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
    return hash ^ (hash >> 29);
}

// A word's hash, A to Z regardless of case, eight bytes at a time.
std::uint64_t HashFolded(std::uint64_t hash, std::string_view text) {
    const char* at = text.data();
    std::size_t left = text.size();
    while (left >= sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        hash = MixWord(hash, FoldWord(word));
        at += sizeof word;
        left -= sizeof word;
    }
    std::uint64_t word = 0;
    if (left > 0) {
        std::memcpy(&word, at, left);
    }
    // The length tells "ab" from "ab" followed by NUL bytes.
    return MixWord(MixWord(hash, FoldWord(word)), text.size());
}

// Sorts by sixteen bits at a time, lowest first: a million hashes in four
// passes instead of twenty rounds of comparisons.
void SortHashes(std::vector<std::uint64_t>& hashes) {
    constexpr std::size_t kRadixFrom = 4096;
    if (hashes.size() < kRadixFrom) {
        std::sort(hashes.begin(), hashes.end());
        return;
    }
    constexpr int kDigitBits = 16;
    constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
    std::vector<std::uint64_t> other(hashes.size());
    std::vector<std::size_t> places(kDigits);
    for (int shift = 0; shift < 64; shift += kDigitBits) {
        std::fill(places.begin(), places.end(), 0);
        for (const std::uint64_t hash : hashes) {
            ++places[(hash >> shift) & (kDigits - 1)];
        }
        std::size_t place = 0;
        for (std::size_t& count : places) {
            const std::size_t next = place + count;
            count = place;
            place = next;
        }
        for (const std::uint64_t hash : hashes) {
            other[places[(hash >> shift) & (kDigits - 1)]++] = hash;
        }
        hashes.swap(other);
    }
}

}  // namespace

std::uint64_t PairHash(std::string_view first, std::string_view second) {
    return HashFolded(HashFolded(14695981039346656037ULL, first), second);
}

void PairHashes::Rebuild(std::vector<std::uint64_t> hashes) {
    SortHashes(hashes);
    sorted_ = std::move(hashes);
}

bool PairHashes::IsDuplicate(std::uint64_t hash) const {
    const auto range = std::equal_range(sorted_.begin(), sorted_.end(), hash);
    return range.second - range.first > 1;
}

void PairHashes::Add(std::vector<std::uint64_t> hashes) {
    if (hashes.size() < kFewRows) {
        for (const std::uint64_t hash : hashes) {
            sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), hash), hash);
        }
        return;
    }
    const auto middle = static_cast<std::ptrdiff_t>(sorted_.size());
    sorted_.insert(sorted_.end(), hashes.begin(), hashes.end());
    std::sort(sorted_.begin() + middle, sorted_.end());
    std::inplace_merge(sorted_.begin(), sorted_.begin() + middle, sorted_.end());
}

void PairHashes::Drop(std::vector<std::uint64_t> hashes) {
    if (hashes.size() < kFewRows) {
        for (const std::uint64_t hash : hashes) {
            const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), hash);
            if (at != sorted_.end() && *at == hash) {
                sorted_.erase(at);
            }
        }
        return;
    }
    std::sort(hashes.begin(), hashes.end());
    std::vector<std::uint64_t> kept;
    kept.reserve(sorted_.size() - std::min(sorted_.size(), hashes.size()));
    std::set_difference(sorted_.begin(), sorted_.end(), hashes.begin(), hashes.end(),
                        std::back_inserter(kept));
    sorted_ = std::move(kept);
}
