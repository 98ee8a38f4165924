#pragma once
// The words of a list as it was opened or last saved, so a save can tell
// which pairs got other words and the learning database's cards can follow
// them. A row is followed through every move, sort, removal and undo by the
// row of the list as opened it comes from (EditedList::Origin); pairs added
// since opening have no such row and are not followed. Plain logic.

#include <cstdint>
#include <vector>

#include "edit/edited_list.h"
#include "edit/word_store.h"
#include "learn/review_store.h"
#include "platform/text.h"

class SavedWords {
  public:
    explicit SavedWords(const EditedList& list);

    // The pairs of `list` whose words differ (byte for byte) from those the
    // same row had at the last save, as they were and are now.
    std::vector<RenamedPair> Renamed(const EditedList& list) const;
    // The language names at the last save: the names the cards were learned
    // under.
    const Text& Language(int side) const { return side == 0 ? firstLanguage_ : secondLanguage_; }

  private:
    static constexpr std::uint32_t kNone = EditedPair::kAdded;
    Text firstLanguage_;
    Text secondLanguage_;
    WordStore words_;
    std::vector<std::uint32_t> rowOfOrigin_;  // kNone: not in the list saved
};
