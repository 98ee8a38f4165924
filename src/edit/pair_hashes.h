#pragma once
// The marks of pairs that occur twice in an edited list: the hash of every
// row's pair, kept sorted, so a pair is a duplicate when its hash stands
// there twice. Moving rows leaves the hashes as they are; a changed, added
// or removed pair costs a search and a shift, many of them one pass.

#include <cstdint>
#include <string_view>
#include <vector>

// The hash of a pair, A to Z compared regardless of case (as the new-list
// boxes compare); each word's length counts, so the border between the
// words does.
std::uint64_t PairHash(std::string_view first, std::string_view second);

class PairHashes {
  public:
    // The hashes of all rows, in any order.
    void Rebuild(std::vector<std::uint64_t> hashes);
    // Whether `hash` (of a row's pair) stands more than once.
    bool IsDuplicate(std::uint64_t hash) const;
    void Add(std::vector<std::uint64_t> hashes);
    // Each hash once per row that went.
    void Drop(std::vector<std::uint64_t> hashes);

  private:
    std::vector<std::uint64_t> sorted_;
};
