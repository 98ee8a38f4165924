/*
 * Keeps both words of every pair as byte ranges in one string that only grows between packs.
 * Setting a word appends its new bytes and subtracts the old range from the count of live word
 * bytes, so the string holds words plus waste; PackWhenWasteful copies the live words into a fresh
 * buffer once the waste dominates. Row moves only reorder the two place vectors through the
 * row_moves helpers and never touch the bytes. MakeRoom runs before bytes are appended, so every
 * offset and length fits in 32 bits.
 */
#include "edit/word_store.h"

#include <QStringLiteral>
#include <functional>

#include "edit/row_moves.h"
#include "platform/errors.h"

namespace {

// Below this much waste the buffer is never packed: a small list edited
// for a while is not copied again and again.
constexpr std::size_t kLeastWaste = std::size_t{1} << 20;

// The German error for a list whose words exceed kMaxBytes.
AppError TooLarge() {
    return AppError(QStringLiteral(
        "Die Liste ist zu groß, um sie hier zu bearbeiten: ihre Wörter fassen mehr als 4 GB."));
}

}  // namespace

WordStore::WordStore(std::string bytes, std::vector<WordPlace> first, std::vector<WordPlace> second)
    : bytes_(std::move(bytes)), places_{std::move(first), std::move(second)} {
    if (bytes_.size() > kMaxBytes) {
        throw TooLarge();
    }
    // The second side is padded or cut to the first side's row count; a padded place is {0,0},
    // which is the empty word.
    places_[1].resize(places_[0].size());
    for (const std::vector<WordPlace>& side : places_) {
        // The live count comes from the places alone, so any bytes of a file's buffer that no
        // place covers count as waste from the start.
        for (const WordPlace place : side) {
            wordBytes_ += place.size;
        }
    }
}

WordStore::WordStore(const TextList& first, const TextList& second) {
    // The sizes are summed first so that the limit is checked before anything is copied, and one
    // reserve covers the whole buffer.
    std::size_t size = 0;
    for (const TextList* words : {&first, &second}) {
        for (const Text& word : *words) {
            size += word.size();
        }
    }
    if (size > kMaxBytes) {
        throw TooLarge();
    }
    bytes_.reserve(size);
    for (int side = 0; side < 2; ++side) {
        const TextList& words = side == 0 ? first : second;
        // The row count follows `first`; a missing second word is appended as empty, which takes
        // no bytes.
        places_[side].reserve(first.size());
        for (std::size_t row = 0; row < first.size(); ++row) {
            places_[side].push_back(
                Append(row < words.size() ? std::string_view(words[row]) : std::string_view()));
        }
    }
}

TextList WordStore::Texts(int side) const {
    TextList words;
    words.reserve(size());
    for (std::size_t row = 0; row < size(); ++row) {
        words.emplace_back(Word(row, side));
    }
    return words;
}

void WordStore::Set(std::size_t row, int side, std::string_view word) {
    if (Inside(word)) {
        Set(row, side, Text(word));  // packing would move the bytes under the view
        return;
    }
    // MakeRoom may pack, so it must run before Append hands out a place; the old place is dropped
    // only afterwards, and its bytes remain as waste until a pack.
    MakeRoom(word.size());
    const WordPlace place = Append(word);
    Dropped(places_[side][row]);
    places_[side][row] = place;
    PackWhenWasteful();
}

void WordStore::Insert(const std::vector<std::size_t>& rows,
                       const std::function<std::string_view(std::size_t, int)>& word) {
    // Both sides are summed so that one MakeRoom covers the whole insertion and no pack can run
    // between Appends and invalidate the places held in `added`. `word` is called twice for each
    // pair and must give the same words both times.
    std::size_t size = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        size += word(k, 0).size() + word(k, 1).size();
    }
    MakeRoom(size);
    for (int side = 0; side < 2; ++side) {
        std::vector<WordPlace> added(rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            added[k] = Append(word(k, side));
        }
        SpreadInto(places_[side], rows, [&added](std::size_t k) { return added[k]; });
    }
}

void WordStore::Remove(const std::vector<std::size_t>& rows) {
    // The dropped sizes are read before RemoveFrom, while `rows` still indexes the places being
    // removed.
    for (std::vector<WordPlace>& side : places_) {
        for (const std::size_t row : rows) {
            Dropped(side[row]);
        }
        RemoveFrom(side, rows);
    }
    PackWhenWasteful();
}

void WordStore::Rotate(std::size_t first, std::size_t last, int delta) {
    for (std::vector<WordPlace>& side : places_) {
        RotateBlock(side, first, last, delta);
    }
}

void WordStore::Permute(const std::vector<std::uint32_t>& order) {
    for (std::vector<WordPlace>& side : places_) {
        PermuteVector(side, order);
    }
}

bool WordStore::Inside(std::string_view word) const {
    // The comparison is of addresses as integers; an empty view counts as outside, since it has no
    // bytes that could move.
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes_.data());
    const auto at = reinterpret_cast<std::uintptr_t>(word.data());
    return !word.empty() && at >= begin && at < begin + bytes_.size();
}

void WordStore::MakeRoom(std::size_t extra) {
    // A buffer near the limit that carries waste can get back under it by packing; only live words
    // plus `extra` beyond kMaxBytes throw.
    if (bytes_.size() + extra > kMaxBytes) {
        Pack();
        if (bytes_.size() + extra > kMaxBytes) {
            throw TooLarge();
        }
    }
}

WordPlace WordStore::Append(std::string_view word) {
    // Empty words take the place {0,0} and no bytes, so they never add waste.
    if (word.empty()) {
        return {};
    }
    // A word of this very buffer would move under its view as it grows.
    if (Inside(word)) {
        // The word is appended from a copy; the copy lies outside the buffer, so the recursion
        // ends after one step.
        return Append(Text(word));
    }
    const WordPlace place{static_cast<std::uint32_t>(bytes_.size()),
                          static_cast<std::uint32_t>(word.size())};
    bytes_.append(word);
    wordBytes_ += word.size();
    return place;
}

void WordStore::PackWhenWasteful() {
    const std::size_t waste = bytes_.size() - wordBytes_;
    // Both conditions must hold. With 3 MB of words, 2 MB of waste is kept, while 4 MB of waste
    // triggers a pack.
    if (waste > kLeastWaste && waste > wordBytes_) {
        Pack();
    }
}

void WordStore::Pack() {
    // The new buffer holds every first-side word in row order, then every second-side word; places
    // are rewritten in the same pass.
    std::string packed;
    packed.reserve(wordBytes_);
    for (std::vector<WordPlace>& side : places_) {
        for (WordPlace& place : side) {
            const std::uint32_t at = static_cast<std::uint32_t>(packed.size());
            packed.append(bytes_, place.at, place.size);
            // An empty word is reset to offset 0, so no stale offset points into the old buffer.
            place.at = place.size == 0 ? 0 : at;
        }
    }
    bytes_ = std::move(packed);
}
