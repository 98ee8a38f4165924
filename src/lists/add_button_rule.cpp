/*
 * Two rules for the word-list form: when the add button may be pressed, and whether a pair repeats
 * an entry already in the list.
 */
#include "lists/add_button_rule.h"

#include <algorithm>

#include "platform/text.h"

bool AddButtonAllowed(const AddButtonInputs& in, bool fullForm) {
    // An item index of 0 in either box blocks the button, while -1 for a typed name passes.
    const bool changeForm = in.firstLanguage != in.secondLanguage && in.firstItem != 0 &&
                            in.secondItem != 0 && !in.firstLanguage.empty() &&
                            !in.secondLanguage.empty() && !in.firstWord.empty() &&
                            !in.secondWord.empty();
    return changeForm && (!fullForm || in.firstWord != in.secondWord);
}

bool IsDuplicatePair(const TextList& firstWords, const TextList& secondWords, const Text& firstWord,
                     const Text& secondWord) {
    // Only the indices both lists have are compared; the extra entries of the longer list are
    // ignored.
    const std::size_t n = std::min(firstWords.size(), secondWords.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (EqualFoldAtoZ(firstWords[i], firstWord) && EqualFoldAtoZ(secondWords[i], secondWord)) {
            return true;
        }
    }
    return false;
}
