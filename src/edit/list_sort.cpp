/*
 * Computes the row order for a stable sort of an edited list by one column. For a word column,
 * each row's German key is appended once into one shared buffer, with offsets marking where each
 * key starts. The rows are then sorted by comparing those key slices, and raw-word ties go to
 * CompareGermanTies. For the count column, each row gets a number, and text without one is pushed
 * past every int. SortedOrder picks the path by column.
 */
#include "edit/list_sort.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

#include "edit/german_order.h"

namespace {

std::vector<std::uint32_t> Identity(std::size_t size) {
    std::vector<std::uint32_t> order(size);
    std::iota(order.begin(), order.end(), 0U);
    return order;
}

std::vector<std::uint32_t> ByWords(const WordStore& store, int side) {
    // Every key once, all in one buffer: a million keys are a few
    // allocations, and a comparison is a comparison of bytes.
    const auto words = [&store, side](std::size_t row) { return store.Word(row, side); };
    const std::size_t count = store.size();
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += words(i).size();
    }
    std::string keys;
    // Reserves an eighth more than the words' total length as room for the keys; the string still
    // grows if the keys turn out longer.
    keys.reserve(bytes + bytes / 8);
    // One more offset than rows, so row i's key is always starts[i] up to starts[i+1]; e.g. keys
    // of 3 and 5 bytes give starts 0, 3, 8.
    std::vector<std::size_t> starts(count + 1);
    for (std::size_t i = 0; i < count; ++i) {
        starts[i] = keys.size();
        AppendGermanKey(words(i), keys);
    }
    starts[count] = keys.size();
    const std::string_view all(keys);
    // A view into `keys`, which must stay unchanged while the sort runs.
    const auto key = [&](std::uint32_t row) {
        return all.substr(starts[row], starts[row + 1] - starts[row]);
    };
    std::vector<std::uint32_t> order = Identity(count);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int byKey = key(a).compare(key(b));
        // Equal keys fall back to the raw words; only when those also tie does stable_sort keep
        // the rows' earlier order.
        return byKey != 0 ? byKey < 0 : CompareGermanTies(words(a), words(b)) < 0;
    });
    return order;
}

std::vector<std::uint32_t> ByCounts(const EditedList& list) {
    std::vector<long long> numbers(list.size());
    for (std::size_t row = 0; row < list.size(); ++row) {
        const std::optional<int> number = list.CountNumber(row);
        // 2^40 is above any int, so a count of 5 sorts as 5, while a count with no number sorts
        // after every number.
        numbers[row] = number ? *number : (1LL << 40);
    }
    std::vector<std::uint32_t> order = Identity(list.size());
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return numbers[a] < numbers[b]; });
    return order;
}

}  // namespace

std::vector<std::uint32_t> SortedOrder(const EditedList& list, EditColumn column) {
    switch (column) {
        case EditColumn::First:
            return ByWords(list.Words(), 0);
        case EditColumn::Second:
            return ByWords(list.Words(), 1);
        // Every column other than the two word columns sorts by counts.
        default:
            return ByCounts(list);
    }
}
