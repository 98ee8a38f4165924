#pragma once
// A list opened for editing: its two language names and its pairs, each
// with its repeat count, and every change kept so it can be undone and
// redone back to the list as it was opened. Plain logic; the table of the
// editor window shows it.
//
// Built for a million pairs: the words lie in one buffer (word_store.h), a
// cell's change costs a few steps, inserting or removing rows one pass over
// the places of the words, and nothing copies the words.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "edit/pair_hashes.h"
#include "edit/word_store.h"
#include "formats/kept_pair.h"
#include "lists/count_list.h"
#include "platform/text.h"

enum class EditColumn { First = 0, Second = 1, Count = 2 };

// One pair as it is inserted or was removed.
struct EditedPair {
    // The row of the list as opened that a pair comes from; kAdded for a
    // pair added since. Not part of what a pair is (operator==).
    static constexpr std::uint32_t kAdded = KeptPair::kNewPair;
    Text first;
    Text second;
    Text count = "3";
    std::uint32_t origin = kAdded;
    bool operator==(const EditedPair& other) const {
        return first == other.first && second == other.second && count == other.count;
    }
};

// What a change (or its undoing) touched, so a view can follow it.
struct EditedChange {
    enum class Kind { Cell, Language, Rows };
    Kind kind = Kind::Rows;
    std::size_t row = 0;  // Cell: the row; Rows: the first row whose place changed
    EditColumn column = EditColumn::First;
    int side = 0;  // Language: 0 the first language, 1 the second
    // Rows: the rows to select afterwards (moved, inserted or back again).
    std::size_t selectFirst = 0;
    std::size_t selectCount = 0;
};

class EditedList {
  public:
    EditedList() = default;
    // Takes the lists as read; a missing second word is the empty text, a
    // missing count "3".
    EditedList(Text firstLanguage, Text secondLanguage, const TextList& firstWords,
               const TextList& secondWords, const CountList& counts);
    // The same with the words already in their store.
    EditedList(Text firstLanguage, Text secondLanguage, WordStore words, const CountList& counts);

    std::size_t size() const { return words_.size(); }
    const Text& Language(int side) const { return side == 0 ? firstLanguage_ : secondLanguage_; }
    Text First(std::size_t row) const { return Text(words_.First(row)); }
    Text Second(std::size_t row) const { return Text(words_.Second(row)); }
    Text Cell(std::size_t row, EditColumn column) const;
    Text CountText(std::size_t row) const;
    // The count as a number, when its text is a plain number.
    std::optional<int> CountNumber(std::size_t row) const;
    // The words of every row, for reading many of them.
    const WordStore& Words() const { return words_; }
    EditedPair Pair(std::size_t row) const;
    // The row of the list as opened that `row` comes from, through every
    // move, sort, removal and its undoing; EditedPair::kAdded for a pair
    // added since. What saving back into another program's file goes by.
    std::uint32_t Origin(std::size_t row) const { return origins_[row]; }

    // Marks: another row holds the same pair (A to Z compared regardless of
    // case, as the new-list boxes compare), or a side is empty.
    bool IsDuplicate(std::size_t row) const;

    // The changes. Each returns what it touched; a change that changes
    // nothing returns nothing and is not kept.
    std::optional<EditedChange> SetCell(std::size_t row, EditColumn column, const Text& value);
    std::optional<EditedChange> SetLanguage(int side, const Text& name);
    std::optional<EditedChange> InsertRows(std::size_t at, std::vector<EditedPair> pairs);
    // `rows` in any order; rows beyond the end are passed over.
    std::optional<EditedChange> RemoveRows(std::vector<std::size_t> rows);
    // Moves the rows first..last (inclusive) one place up (delta -1) or down
    // (+1); nothing at the edge.
    std::optional<EditedChange> MoveRows(std::size_t first, std::size_t last, int delta);
    // Stable: rows of equal keys keep their order. `order[i]` is the row
    // that is to stand at place i, a permutation of 0..size()-1.
    std::optional<EditedChange> Reorder(std::vector<std::uint32_t> order);

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < commands_.size(); }
    std::optional<EditedChange> Undo();
    std::optional<EditedChange> Redo();

    // Unsaved changes: the list differs by some change from its last save
    // (or from the file as opened).
    bool IsModified() const { return done_ != saved_; }
    void MarkSaved() { saved_ = done_; }

  private:
    struct Command {
        enum class Kind { Cell, Language, Insert, Remove, Move, Reorder };
        Kind kind = Kind::Cell;
        std::size_t row = 0;
        EditColumn column = EditColumn::First;
        Text before, after;                // Cell, Language
        std::vector<std::size_t> rows;     // Remove: ascending
        std::vector<EditedPair> pairs;     // Insert, Remove
        std::size_t last = 0;              // Move
        int delta = 0;                     // Move
        std::vector<std::uint32_t> order;  // Reorder
    };

    std::optional<EditedChange> Keep(Command command);
    EditedChange Apply(const Command& command, bool forward);

    void TakeCounts(const CountList& counts);
    void SetCellText(std::size_t row, EditColumn column, const Text& value);
    void SetCount(std::size_t row, const Text& text);
    void InsertAt(std::size_t at, const std::vector<EditedPair>& pairs);
    void InsertScattered(const std::vector<std::size_t>& rows,
                         const std::vector<EditedPair>& pairs);
    void RemoveScattered(const std::vector<std::size_t>& rows);
    void Rotate(std::size_t first, std::size_t last, int delta);
    void Permute(const std::vector<std::uint32_t>& order);

    std::uint64_t HashOfRow(std::size_t row) const;
    std::vector<std::uint64_t> HashesOfRows(const std::vector<std::size_t>& rows) const;

    Text firstLanguage_;
    Text secondLanguage_;
    WordStore words_;
    // A count that is a plain number (what IntToStr gives) is kept as it;
    // any other text as -(1 + its place in otherCounts_).
    std::vector<std::int32_t> counts_;
    std::vector<std::uint32_t> origins_;
    TextList otherCounts_;
    PairHashes hashes_;

    std::vector<Command> commands_;
    std::size_t done_ = 0;
    // Where the last save stood in commands_; none once that place is gone.
    std::size_t saved_ = 0;
};
