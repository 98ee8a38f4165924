/*
 * Holds a list of count texts compactly. Each entry is a 32-bit value with a flag: a plain integer
 * text is stored as the number itself, any other text as an index into others_. Reading an entry
 * gives back the number written by IntToStr, or the stored text. Append and Reserve keep numbers_
 * and isOther_ the same length, index for index.
 */
#include "lists/count_list.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "platform/text.h"

std::optional<int> PlainNumber(std::string_view text) {
    std::size_t i = 0;
    // Only a canonical decimal counts: "-0", "007" and "+5" are refused, so every number read back
    // as text is the same as the text appended.
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) {
        i = 1;
    }
    const std::size_t digits = text.size() - i;
    // Ten digits hold every 32-bit number; "0" is the only one to start with 0.
    if (digits == 0 || digits > 10 || (text[i] == '0' && (digits > 1 || negative))) {
        return std::nullopt;
    }
    // A 64-bit value holds any ten digits, up to 9999999999, without overflow, so the range is
    // checked only after the loop.
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (negative) {
        value = -value;
    }
    if (value < INT_MIN || value > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

void CountList::clear() {
    // Swapped out, so a cleared list gives its memory back.
    std::vector<std::uint32_t>().swap(numbers_);
    std::vector<bool>().swap(isOther_);
    TextList().swap(others_);
}

void CountList::Reserve(std::size_t extra) {
    const std::size_t needed = numbers_.size() + extra;
    if (needed > numbers_.capacity()) {
        // Geometric growth kept, so many small loads stay linear.
        const std::size_t capacity = std::max(needed, 2 * numbers_.capacity());
        numbers_.reserve(capacity);
        isOther_.reserve(capacity);
    }
}

void CountList::Append(std::string_view text) {
    Append(1, text);
}

void CountList::Append(std::size_t copies, std::string_view text) {
    if (copies == 0) {
        return;
    }
    std::uint32_t stored = 0;
    const std::optional<int> number = PlainNumber(text);
    if (number) {
        // A negative number is kept as its two's-complement bits and read back through the int32
        // cast: -1 is stored as 4294967295.
        stored = static_cast<std::uint32_t>(*number);
    } else if (!others_.empty() && others_.back() == text) {
        // Copies of one text, and a run of equal texts, share one stored copy.
        stored = static_cast<std::uint32_t>(others_.size() - 1);
    } else {
        if (others_.size() > UINT32_MAX) {
            throw std::length_error("CountList: too many counts that are no plain number");
        }
        stored = static_cast<std::uint32_t>(others_.size());
        others_.emplace_back(text);
    }
    // All `copies` entries take the same stored value, so a text that is not a number is kept only
    // once for them.
    numbers_.insert(numbers_.end(), copies, stored);
    isOther_.insert(isOther_.end(), copies, !number);
}

Text CountList::TextAt(std::size_t index) const {
    // The index is not checked and must be below size().
    if (isOther_[index]) {
        return others_[numbers_[index]];
    }
    return IntToStr(static_cast<std::int32_t>(numbers_[index]));
}

std::optional<int> CountList::NumberAt(std::size_t index) const {
    if (isOther_[index]) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(numbers_[index]);
}

TextList CountList::Texts() const {
    TextList texts;
    texts.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) {
        texts.push_back(TextAt(i));
    }
    return texts;
}
