#pragma once
// The repeat counts of a loaded list, one text per line of the file's count
// block. A million of them as separate strings cost ten times the file's
// bytes, so a count that is a plain decimal number is kept as that number,
// and only other texts are kept as text. Every entry gives back exactly the
// text it was given.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text_type.h"

class CountList {
  public:
    CountList() = default;

    std::size_t size() const { return numbers_.size(); }
    bool empty() const { return numbers_.empty(); }
    void clear();
    // Room for `extra` more entries.
    void Reserve(std::size_t extra);

    void Append(std::string_view text);
    void Append(std::size_t copies, std::string_view text);

    // The text of entry `index` (< size()).
    Text TextAt(std::size_t index) const;
    // The number of entry `index` when its text is what IntToStr gives for
    // that number; nothing for any other text.
    std::optional<int> NumberAt(std::size_t index) const;

    TextList Texts() const;
    bool operator==(const CountList& other) const { return Texts() == other.Texts(); }
    bool operator!=(const CountList& other) const { return !(*this == other); }

  private:
    // A plain number's value, or for other text its position in `others_`.
    std::vector<std::uint32_t> numbers_;
    std::vector<bool> isOther_;
    TextList others_;
};

// The value of `text` when IntToStr gives back exactly `text` for it: an
// optional '-', no leading zero, no "-0", within 32 bits.
std::optional<int> PlainNumber(std::string_view text);
