/*
 * Keeps the words of a list as opened or saved so that a later state of the list can be compared
 * with them. The constructor copies the word store and records, for each origin, the row it held.
 * Renamed walks the current list, finds each row's saved row through its origin, and reports the
 * pairs whose bytes differ.
 */
#include "edit/saved_words.h"

SavedWords::SavedWords(const EditedList& list)
    : firstLanguage_(list.Language(0)), secondLanguage_(list.Language(1)), words_(list.Words()) {
    for (std::size_t row = 0; row < list.size(); ++row) {
        const std::uint32_t origin = list.Origin(row);
        if (origin == EditedPair::kAdded) {
            continue;
        }
        // Origins need not be dense or ascending, so the table grows to the largest origin seen
        // and any gaps stay kNone; for example, origins 5 then 2 make the table six long after the
        // first.
        if (origin >= rowOfOrigin_.size()) {
            rowOfOrigin_.resize(static_cast<std::size_t>(origin) + 1, kNone);
        }
        rowOfOrigin_[origin] = static_cast<std::uint32_t>(row);
    }
}

std::vector<RenamedPair> SavedWords::Renamed(const EditedList& list) const {
    std::vector<RenamedPair> renamed;
    const WordStore& now = list.Words();
    for (std::size_t row = 0; row < list.size(); ++row) {
        const std::uint32_t origin = list.Origin(row);
        // Rows whose origin the snapshot never held are skipped, including rows added since.
        if (origin >= rowOfOrigin_.size() || rowOfOrigin_[origin] == kNone) {
            continue;
        }
        const std::size_t saved = rowOfOrigin_[origin];
        if (words_.First(saved) != now.First(row) || words_.Second(saved) != now.Second(row)) {
            renamed.push_back(RenamedPair{Text(words_.First(saved)), Text(words_.Second(saved)),
                                          Text(now.First(row)), Text(now.Second(row))});
        }
    }
    return renamed;
}
