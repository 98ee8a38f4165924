#pragma once
// The words of an edited list, both sides of every pair, as bytes in one
// buffer with a place (where, how long) per word: a million pairs cost
// their bytes and eight bytes a word instead of a string object and an
// allocation each. A list read from its file keeps the file's bytes as the
// buffer, its words where the file has them.
//
// A word set anew is appended to the buffer; the bytes it had become
// waste. Once the waste outgrows the words (and a megabyte), the buffer is
// packed: the words are copied afresh in the order of the rows.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_type.h"
#include "search/word_match.h"

// Where a word lies in the buffer.
struct WordPlace {
    std::uint32_t at = 0;
    std::uint32_t size = 0;
};

class WordStore : public PairWords {
  public:
    // The buffer's places reach this far.
    static constexpr std::size_t kMaxBytes = UINT32_MAX;

    WordStore() = default;
    // The words at `first` and `second` in `bytes`, which become the
    // buffer; every place lies within the bytes. Rows beyond the end of
    // `second` have the empty word there. Throws the German error of a list
    // too large for the editor.
    WordStore(std::string bytes, std::vector<WordPlace> first, std::vector<WordPlace> second);
    // The words copied from the lists, a missing second word empty.
    WordStore(const TextList& first, const TextList& second);

    std::size_t size() const { return places_[0].size(); }
    std::size_t Pairs() const override { return size(); }
    std::string_view Word(std::size_t row, int side) const {
        const WordPlace place = places_[side][row];
        return std::string_view(bytes_.data() + place.at, place.size);
    }
    std::string_view First(std::size_t row) const override { return Word(row, 0); }
    std::string_view Second(std::size_t row) const override { return Word(row, 1); }
    // The words of one side as a list of their own.
    TextList Texts(int side) const;

    void Set(std::size_t row, int side, std::string_view word);
    // Makes room at the ascending places `rows` (places after the
    // insertion) for the k-th inserted pair, whose words are word(k, 0) and
    // word(k, 1).
    void Insert(const std::vector<std::size_t>& rows,
                const std::function<std::string_view(std::size_t k, int side)>& word);
    // Removes the ascending places `rows`.
    void Remove(const std::vector<std::size_t>& rows);
    // Moves the rows first..last (inclusive) one place up (-1) or down (+1).
    void Rotate(std::size_t first, std::size_t last, int delta);
    // new[i] = old[order[i]].
    void Permute(const std::vector<std::uint32_t>& order);

    // The bytes of the buffer, words and waste together, and of the words.
    std::size_t BufferBytes() const { return bytes_.size(); }
    std::size_t WordBytes() const { return wordBytes_; }

  private:
    // Whether `word` is a view of this buffer's bytes.
    bool Inside(std::string_view word) const;
    // Packs the buffer when `extra` more bytes would take it beyond its
    // places; throws the German error when they would still.
    void MakeRoom(std::size_t extra);
    // Appends `word` to the buffer, within kMaxBytes, and gives its place.
    WordPlace Append(std::string_view word);
    void Dropped(WordPlace place) { wordBytes_ -= place.size; }
    void PackWhenWasteful();
    void Pack();

    std::string bytes_;
    std::vector<WordPlace> places_[2];
    std::size_t wordBytes_ = 0;
};
