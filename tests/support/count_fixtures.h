#pragma once
// Repeat counts written as texts, for tests.

#include "lists/count_list.h"
#include "platform/text.h"

// The counts of `texts`, in order.
inline CountList CountsOf(const TextList& texts) {
    CountList counts;
    counts.Reserve(texts.size());
    for (const Text& text : texts) {
        counts.Append(text);
    }
    return counts;
}
