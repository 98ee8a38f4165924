#pragma once
// Sorting an edited list by one of its columns.

#include <cstdint>
#include <vector>

#include "edit/edited_list.h"

// The order of a stable sort of the rows by `column` (for
// EditedList::Reorder): words in German order (german_order.h), counts by
// their number with other texts after them. Rows that compare equal keep
// their order.
std::vector<std::uint32_t> SortedOrder(const EditedList& list, EditColumn column);
