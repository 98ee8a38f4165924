/*
 * Implements the editable list. Each change is built as a Command, stored by Keep and carried out
 * by Apply; Undo and Redo call Apply on the same command, backwards or forwards. The words live in
 * the WordStore, while counts_, origins_ and the pair hashes run parallel to its rows. Each row
 * operation (InsertScattered, RemoveScattered, Rotate, Permute) updates all of them together, so a
 * row means the same pair in each. done_ counts the commands in effect; those after it can be
 * redone until a new change discards them.
 */
#include "edit/edited_list.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "edit/row_moves.h"

namespace {

// A place done_ cannot reach, since done_ is at most commands_.size(); once saved_ holds it,
// IsModified stays true until the next MarkSaved.
constexpr std::size_t kNoPlace = std::numeric_limits<std::size_t>::max();

// The consecutive rows at..at+count-1: Following(5, 3) gives {5, 6, 7}, the rows that inserting
// three pairs at 5 fills.
std::vector<std::size_t> Following(std::size_t at, std::size_t count) {
    std::vector<std::size_t> rows(count);
    for (std::size_t i = 0; i < count; ++i) {
        rows[i] = at + i;
    }
    return rows;
}

}  // namespace

EditedList::EditedList(Text firstLanguage, Text secondLanguage, const TextList& firstWords,
                       const TextList& secondWords, const CountList& counts)
    : EditedList(std::move(firstLanguage), std::move(secondLanguage),
                 WordStore(firstWords, secondWords), counts) {}

// words_ is set before TakeCounts runs, since TakeCounts sizes counts_ by size(). Each row's
// origin is its own place because Origin refers to the list as opened. All row hashes are gathered
// first and handed to hashes_ in one Rebuild.
EditedList::EditedList(Text firstLanguage, Text secondLanguage, WordStore words,
                       const CountList& counts)
    : firstLanguage_(std::move(firstLanguage)),
      secondLanguage_(std::move(secondLanguage)),
      words_(std::move(words)) {
    TakeCounts(counts);
    origins_.resize(size());
    for (std::size_t row = 0; row < size(); ++row) {
        origins_[row] = static_cast<std::uint32_t>(row);
    }
    std::vector<std::uint64_t> hashes(size());
    for (std::size_t row = 0; row < size(); ++row) {
        hashes[row] = HashOfRow(row);
    }
    hashes_.Rebuild(std::move(hashes));
}

// Rows beyond the given counts keep the 3 from resize: 5 words with 3 counts leave rows 3 and 4 at
// 3. A count that is not a non-negative number goes through SetCount, which keeps its text.
void EditedList::TakeCounts(const CountList& counts) {
    counts_.resize(size(), 3);
    for (std::size_t i = 0; i < size() && i < counts.size(); ++i) {
        const std::optional<int> number = counts.NumberAt(i);
        if (number && *number >= 0) {
            counts_[i] = *number;
        } else {
            SetCount(i, counts.TextAt(i));
        }
    }
}

Text EditedList::Cell(std::size_t row, EditColumn column) const {
    switch (column) {
        case EditColumn::First:
            return First(row);
        case EditColumn::Second:
            return Second(row);
        default:
            return CountText(row);
    }
}

// A negative entry -k stands for otherCounts_[k-1]: -1 is otherCounts_[0].
Text EditedList::CountText(std::size_t row) const {
    const std::int32_t count = counts_[row];
    return count >= 0 ? IntToStr(count) : otherCounts_[static_cast<std::size_t>(-count - 1)];
}

// A count stored as text, such as a negative number, can still parse here through PlainNumber.
std::optional<int> EditedList::CountNumber(std::size_t row) const {
    if (counts_[row] >= 0) {
        return counts_[row];
    }
    return PlainNumber(CountText(row));
}

EditedPair EditedList::Pair(std::size_t row) const {
    return {First(row), Second(row), CountText(row), origins_[row]};
}

bool EditedList::IsDuplicate(std::size_t row) const {
    return hashes_.IsDuplicate(HashOfRow(row));
}

// An edit that leaves the cell as it is, or names a row past the end, returns nothing and never
// enters the undo history.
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

// An `at` past the end is clamped to size(), so the pairs are appended.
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

// The rows are sorted, deduplicated and cut to those that exist: {7, 2, 2, 99} in an 8-row list
// becomes {2, 7}. The pairs are copied before removal so Undo can put them back at the same
// places.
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

// Only a one-step move of a block inside the list, away from the edge it moves toward: first 0
// with delta -1 is refused, and so is last size()-1 with delta +1.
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

// An order of the wrong size, or one that leaves every row in place, keeps nothing.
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

// done_ steps back first, so it indexes the command being undone.
std::optional<EditedChange> EditedList::Undo() {
    if (!CanUndo()) {
        return std::nullopt;
    }
    --done_;
    return Apply(commands_[done_], false);
}

// done_ steps forward first, so the command redone is the one at done_ - 1.
std::optional<EditedChange> EditedList::Redo() {
    if (!CanRedo()) {
        return std::nullopt;
    }
    ++done_;
    return Apply(commands_[done_ - 1], true);
}

// Commands after done_ were undone, and a new change discards them. If the save point was among
// them, no undo or redo can return to it.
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
                // Undoing an insert removes the consecutive rows it filled.
                RemoveScattered(Following(command.row, command.pairs.size()));
            }
            change.row = command.row;
            change.selectFirst = command.row;
            return change;
        case Command::Kind::Remove:
            if (forward) {
                RemoveScattered(command.rows);
                // After removal the selection starts where the first removed row stood, clamped to
                // the new size when rows at the end were removed.
                change.selectFirst = std::min(command.rows.front(), size());
            } else {
                InsertScattered(command.rows, command.pairs);
                change.selectFirst = command.rows.front();
                change.selectCount = command.rows.size();
            }
            change.row = command.rows.front();
            return change;
        case Command::Kind::Move: {
            // Undoing a move finds the block at row+delta and moves it by -delta: rows 2..4 moved
            // by +1 stand at 3..5, and undoing rotates 3..5 by -1.
            const std::size_t from = forward ? command.row : command.row + command.delta;
            const int delta = forward ? command.delta : -command.delta;
            Rotate(from, from + (command.last - command.row), delta);
            // The smaller of the old and new starting places is the first row whose place changed:
            // from 3 with delta -1 gives row 2.
            change.row = std::min(from, from + delta);
            change.selectFirst = from + delta;
            change.selectCount = command.last - command.row + 1;
            return change;
        }
        case Command::Kind::Reorder:
            if (forward) {
                Permute(command.order);
            } else {
                // The inverse permutation sends each row back: order {2, 0, 1} gives inverse {1,
                // 2, 0}.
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

// A count change leaves the hashes alone because they cover only the words. For a word, the old
// hash is dropped before the change and the new one added after, so hashes_ stays in step with the
// rows.
void EditedList::SetCellText(std::size_t row, EditColumn column, const Text& value) {
    if (column == EditColumn::Count) {
        SetCount(row, value);
        return;
    }
    hashes_.Drop({HashOfRow(row)});
    words_.Set(row, column == EditColumn::First ? 0 : 1, value);
    hashes_.Add({HashOfRow(row)});
}

// Non-number text is only ever appended to otherCounts_, so the index a row already holds stays
// valid.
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
    InsertScattered(Following(at, pairs.size()), pairs);
}

// The rows must be ascending, as Following and RemoveRows give them. Counts start at 0 and
// SetCount then fills each from its pair's text. Hashes are taken last, once the words stand in
// their rows.
void EditedList::InsertScattered(const std::vector<std::size_t>& rows,
                                 const std::vector<EditedPair>& pairs) {
    words_.Insert(rows, [&pairs](std::size_t k, int side) -> std::string_view {
        return side == 0 ? pairs[k].first : pairs[k].second;
    });
    SpreadInto(counts_, rows, [](std::size_t) { return std::int32_t{0}; });
    SpreadInto(origins_, rows, [&pairs](std::size_t k) { return pairs[k].origin; });
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SetCount(rows[k], pairs[k].count);
    }
    hashes_.Add(HashesOfRows(rows));
}

// The hashes are dropped first, while the rows still hold the words they were computed from.
void EditedList::RemoveScattered(const std::vector<std::size_t>& rows) {
    hashes_.Drop(HashesOfRows(rows));
    words_.Remove(rows);
    RemoveFrom(counts_, rows);
    RemoveFrom(origins_, rows);
}

void EditedList::Rotate(std::size_t first, std::size_t last, int delta) {
    words_.Rotate(first, last, delta);
    RotateBlock(counts_, first, last, delta);
    RotateBlock(origins_, first, last, delta);
}

void EditedList::Permute(const std::vector<std::uint32_t>& order) {
    words_.Permute(order);
    PermuteVector(counts_, order);
    PermuteVector(origins_, order);
}

// The hash covers both words but not the count, so two rows with the same words and different
// counts still count as duplicates.
std::uint64_t EditedList::HashOfRow(std::size_t row) const {
    return PairHash(words_.First(row), words_.Second(row));
}

std::vector<std::uint64_t> EditedList::HashesOfRows(const std::vector<std::size_t>& rows) const {
    std::vector<std::uint64_t> hashes;
    hashes.reserve(rows.size());
    for (const std::size_t row : rows) {
        hashes.push_back(HashOfRow(row));
    }
    return hashes;
}
