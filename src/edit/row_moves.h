#pragma once
// Moving the rows of a column kept as a vector: the words, the counts and
// the word places of an edited list all move the same way, each in one
// pass, so a change of a million rows costs a few passes over plain values.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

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

// Moves the rows first..last (inclusive) one place up (delta -1) or down.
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
