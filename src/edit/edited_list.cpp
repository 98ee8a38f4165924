#include "edit/edited_list.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <utility>

namespace {

constexpr std::size_t kNoPlace = std::numeric_limits<std::size_t>::max();
// Below this many rows a change updates the sorted hashes one by one;
// above, in one pass.
constexpr std::size_t kFewRows = 64;

// new[i] = old[order[i]], in place, following each cycle once.
template <typename T>
void PermuteVector(std::vector<T>& values, const std::vector<std::uint32_t>& order) {
    std::vector<bool> placed(values.size(), false);
    for (std::size_t start = 0; start < values.size(); ++start) {
        if (placed[start] || order[start] == start) {
            continue;
        }
        T held = std::move(values[start]);
        std::size_t at = start;
        while (true) {
            placed[at] = true;
            const std::size_t from = order[at];
            if (from == start) {
                values[at] = std::move(held);
                break;
            }
            values[at] = std::move(values[from]);
            at = from;
        }
    }
}

// Makes room at the ascending places `rows` (places after the insertion)
// and fills each with `make(k)` for the k-th of them.
template <typename T, typename Make>
void SpreadInto(std::vector<T>& values, const std::vector<std::size_t>& rows, Make make) {
    std::size_t from = values.size();
    values.resize(values.size() + rows.size());
    std::size_t to = values.size();
    std::size_t left = rows.size();
    while (left > 0) {
        --to;
        if (to == rows[left - 1]) {
            values[to] = make(left - 1);
            --left;
        } else {
            --from;
            values[to] = std::move(values[from]);
        }
    }
}

// Removes the ascending places `rows`.
template <typename T>
void RemoveFrom(std::vector<T>& values, const std::vector<std::size_t>& rows) {
    std::size_t next = 0;
    std::size_t to = 0;
    for (std::size_t from = 0; from < values.size(); ++from) {
        if (next < rows.size() && rows[next] == from) {
            ++next;
            continue;
        }
        if (to != from) {
            values[to] = std::move(values[from]);
        }
        ++to;
    }
    values.resize(to);
}

template <typename T>
void RotateBlock(std::vector<T>& values, std::size_t first, std::size_t last, int delta) {
    const auto begin = values.begin();
    if (delta < 0) {
        std::rotate(begin + static_cast<std::ptrdiff_t>(first - 1),
                    begin + static_cast<std::ptrdiff_t>(first),
                    begin + static_cast<std::ptrdiff_t>(last + 1));
    } else {
        std::rotate(begin + static_cast<std::ptrdiff_t>(first),
                    begin + static_cast<std::ptrdiff_t>(last + 1),
                    begin + static_cast<std::ptrdiff_t>(last + 2));
    }
}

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
std::uint64_t HashFolded(std::uint64_t hash, const Text& text) {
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
    std::memcpy(&word, at, left);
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

EditedList::EditedList(Text firstLanguage, Text secondLanguage, TextList firstWords,
                       TextList secondWords, const CountList& counts)
    : firstLanguage_(std::move(firstLanguage)),
      secondLanguage_(std::move(secondLanguage)),
      first_(std::move(firstWords)),
      second_(std::move(secondWords)) {
    second_.resize(first_.size());
    counts_.resize(first_.size(), 3);
    for (std::size_t i = 0; i < first_.size() && i < counts.size(); ++i) {
        const std::optional<int> number = counts.NumberAt(i);
        if (number && *number >= 0) {
            counts_[i] = *number;
        } else {
            SetCount(i, counts.TextAt(i));
        }
    }
    RebuildHashes();
}

Text EditedList::Cell(std::size_t row, EditColumn column) const {
    switch (column) {
        case EditColumn::First:
            return first_[row];
        case EditColumn::Second:
            return second_[row];
        default:
            return CountText(row);
    }
}

Text EditedList::CountText(std::size_t row) const {
    const std::int32_t count = counts_[row];
    return count >= 0 ? IntToStr(count) : otherCounts_[static_cast<std::size_t>(-count - 1)];
}

std::optional<int> EditedList::CountNumber(std::size_t row) const {
    if (counts_[row] >= 0) {
        return counts_[row];
    }
    return PlainNumber(CountText(row));
}

EditedPair EditedList::Pair(std::size_t row) const {
    return {first_[row], second_[row], CountText(row)};
}

bool EditedList::IsDuplicate(std::size_t row) const {
    const auto range = std::equal_range(hashes_.begin(), hashes_.end(), PairHash(row));
    return range.second - range.first > 1;
}

std::optional<EditedChange> EditedList::SetCell(std::size_t row, EditColumn column,
                                                const Text& value) {
    if (row >= size() || Cell(row, column) == value) {
        return std::nullopt;
    }
    Command command;
    command.kind = Command::Kind::Cell;
    command.row = row;
    command.column = column;
    command.before = Cell(row, column);
    command.after = value;
    return Keep(std::move(command));
}

std::optional<EditedChange> EditedList::SetLanguage(int side, const Text& name) {
    if (Language(side) == name) {
        return std::nullopt;
    }
    Command command;
    command.kind = Command::Kind::Language;
    command.row = static_cast<std::size_t>(side);
    command.before = Language(side);
    command.after = name;
    return Keep(std::move(command));
}

std::optional<EditedChange> EditedList::InsertRows(std::size_t at, std::vector<EditedPair> pairs) {
    if (pairs.empty()) {
        return std::nullopt;
    }
    Command command;
    command.kind = Command::Kind::Insert;
    command.row = std::min(at, size());
    command.pairs = std::move(pairs);
    return Keep(std::move(command));
}

std::optional<EditedChange> EditedList::RemoveRows(std::vector<std::size_t> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::lower_bound(rows.begin(), rows.end(), size()), rows.end());
    if (rows.empty()) {
        return std::nullopt;
    }
    Command command;
    command.kind = Command::Kind::Remove;
    command.pairs.reserve(rows.size());
    for (const std::size_t row : rows) {
        command.pairs.push_back(Pair(row));
    }
    command.rows = std::move(rows);
    return Keep(std::move(command));
}

std::optional<EditedChange> EditedList::MoveRows(std::size_t first, std::size_t last, int delta) {
    if (first > last || last >= size() || (delta != -1 && delta != 1) ||
        (delta < 0 && first == 0) || (delta > 0 && last + 1 >= size())) {
        return std::nullopt;
    }
    Command command;
    command.kind = Command::Kind::Move;
    command.row = first;
    command.last = last;
    command.delta = delta;
    return Keep(std::move(command));
}

std::optional<EditedChange> EditedList::Reorder(std::vector<std::uint32_t> order) {
    if (order.size() != size()) {
        return std::nullopt;
    }
    bool moves = false;
    for (std::size_t i = 0; i < order.size() && !moves; ++i) {
        moves = order[i] != i;
    }
    if (!moves) {
        return std::nullopt;
    }
    Command command;
    command.kind = Command::Kind::Reorder;
    command.order = std::move(order);
    return Keep(std::move(command));
}

std::optional<EditedChange> EditedList::Undo() {
    if (!CanUndo()) {
        return std::nullopt;
    }
    --done_;
    return Apply(commands_[done_], false);
}

std::optional<EditedChange> EditedList::Redo() {
    if (!CanRedo()) {
        return std::nullopt;
    }
    ++done_;
    return Apply(commands_[done_ - 1], true);
}

std::optional<EditedChange> EditedList::Keep(Command command) {
    commands_.erase(commands_.begin() + static_cast<std::ptrdiff_t>(done_), commands_.end());
    if (saved_ > done_) {
        saved_ = kNoPlace;  // the state last saved can no longer come back
    }
    commands_.push_back(std::move(command));
    ++done_;
    return Apply(commands_.back(), true);
}

EditedChange EditedList::Apply(const Command& command, bool forward) {
    EditedChange change;
    switch (command.kind) {
        case Command::Kind::Cell:
            SetCellText(command.row, command.column, forward ? command.after : command.before);
            change.kind = EditedChange::Kind::Cell;
            change.row = command.row;
            change.column = command.column;
            change.selectFirst = command.row;
            change.selectCount = 1;
            return change;
        case Command::Kind::Language:
            (command.row == 0 ? firstLanguage_ : secondLanguage_) =
                forward ? command.after : command.before;
            change.kind = EditedChange::Kind::Language;
            change.side = static_cast<int>(command.row);
            return change;
        case Command::Kind::Insert:
            if (forward) {
                InsertAt(command.row, command.pairs);
                change.selectCount = command.pairs.size();
            } else {
                std::vector<std::size_t> rows(command.pairs.size());
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    rows[i] = command.row + i;
                }
                RemoveScattered(rows);
            }
            change.row = command.row;
            change.selectFirst = command.row;
            return change;
        case Command::Kind::Remove:
            if (forward) {
                RemoveScattered(command.rows);
                change.selectFirst = std::min(command.rows.front(), size());
            } else {
                InsertScattered(command.rows, command.pairs);
                change.selectFirst = command.rows.front();
                change.selectCount = command.rows.size();
            }
            change.row = command.rows.front();
            return change;
        case Command::Kind::Move: {
            const std::size_t from = forward ? command.row : command.row + command.delta;
            const int delta = forward ? command.delta : -command.delta;
            Rotate(from, from + (command.last - command.row), delta);
            change.row = std::min(from, from + delta);
            change.selectFirst = from + delta;
            change.selectCount = command.last - command.row + 1;
            return change;
        }
        case Command::Kind::Reorder:
            if (forward) {
                Permute(command.order);
            } else {
                std::vector<std::uint32_t> inverse(command.order.size());
                for (std::size_t i = 0; i < inverse.size(); ++i) {
                    inverse[command.order[i]] = static_cast<std::uint32_t>(i);
                }
                Permute(inverse);
            }
            return change;
    }
    return change;
}

void EditedList::SetCellText(std::size_t row, EditColumn column, const Text& value) {
    if (column == EditColumn::Count) {
        SetCount(row, value);
        return;
    }
    DropHash(PairHash(row));
    (column == EditColumn::First ? first_ : second_)[row] = value;
    AddHash(PairHash(row));
}

void EditedList::SetCount(std::size_t row, const Text& text) {
    const std::optional<int> number = PlainNumber(text);
    if (number && *number >= 0) {
        counts_[row] = *number;
        return;
    }
    otherCounts_.push_back(text);
    counts_[row] = -static_cast<std::int32_t>(otherCounts_.size());
}

void EditedList::InsertAt(std::size_t at, const std::vector<EditedPair>& pairs) {
    std::vector<std::size_t> rows(pairs.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = at + i;
    }
    InsertScattered(rows, pairs);
}

void EditedList::InsertScattered(const std::vector<std::size_t>& rows,
                                 const std::vector<EditedPair>& pairs) {
    SpreadInto(first_, rows, [&](std::size_t k) { return pairs[k].first; });
    SpreadInto(second_, rows, [&](std::size_t k) { return pairs[k].second; });
    SpreadInto(counts_, rows, [](std::size_t) { return std::int32_t{0}; });
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SetCount(rows[k], pairs[k].count);
    }
    if (rows.size() < kFewRows) {
        for (const std::size_t row : rows) {
            AddHash(PairHash(row));
        }
        return;
    }
    const auto middle = static_cast<std::ptrdiff_t>(hashes_.size());
    for (const std::size_t row : rows) {
        hashes_.push_back(PairHash(row));
    }
    std::sort(hashes_.begin() + middle, hashes_.end());
    std::inplace_merge(hashes_.begin(), hashes_.begin() + middle, hashes_.end());
}

void EditedList::RemoveScattered(const std::vector<std::size_t>& rows) {
    std::vector<std::uint64_t> gone;
    gone.reserve(rows.size());
    for (const std::size_t row : rows) {
        gone.push_back(PairHash(row));
    }
    RemoveFrom(first_, rows);
    RemoveFrom(second_, rows);
    RemoveFrom(counts_, rows);
    if (rows.size() < kFewRows) {
        for (const std::uint64_t hash : gone) {
            DropHash(hash);
        }
        return;
    }
    std::sort(gone.begin(), gone.end());
    std::vector<std::uint64_t> kept;
    kept.reserve(hashes_.size() - gone.size());
    std::set_difference(hashes_.begin(), hashes_.end(), gone.begin(), gone.end(),
                        std::back_inserter(kept));
    hashes_ = std::move(kept);
}

void EditedList::Rotate(std::size_t first, std::size_t last, int delta) {
    RotateBlock(first_, first, last, delta);
    RotateBlock(second_, first, last, delta);
    RotateBlock(counts_, first, last, delta);
}

void EditedList::Permute(const std::vector<std::uint32_t>& order) {
    PermuteVector(first_, order);
    PermuteVector(second_, order);
    PermuteVector(counts_, order);
}

std::uint64_t EditedList::PairHash(std::size_t row) const {
    // Each word's length is mixed in: the border between the words counts.
    return HashFolded(HashFolded(14695981039346656037ULL, first_[row]), second_[row]);
}

void EditedList::AddHash(std::uint64_t hash) {
    hashes_.insert(std::upper_bound(hashes_.begin(), hashes_.end(), hash), hash);
}

void EditedList::DropHash(std::uint64_t hash) {
    const auto at = std::lower_bound(hashes_.begin(), hashes_.end(), hash);
    if (at != hashes_.end() && *at == hash) {
        hashes_.erase(at);
    }
}

void EditedList::RebuildHashes() {
    hashes_.resize(size());
    for (std::size_t row = 0; row < size(); ++row) {
        hashes_[row] = PairHash(row);
    }
    SortHashes(hashes_);
}
