#include "testsheet/word_draw.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/random.h"

namespace {

using Seen = std::unordered_set<std::string_view>;
using Entries = std::vector<std::string_view>;

// Stops counting as soon as `count` different texts turned up.
bool HasDifferentTexts(const Entries& entries, int count) {
    Seen seen;
    seen.reserve(std::min(entries.size(), static_cast<std::size_t>(count)));
    for (const std::string_view entry : entries) {
        seen.insert(entry);
        if (seen.size() >= static_cast<std::size_t>(count)) {
            return true;
        }
    }
    return false;
}

// Prefix sums of the weights that can lose a weight and find the text at a
// given position of the running total, both in O(log n).
class WeightTree {
  public:
    explicit WeightTree(const std::vector<int>& weights) : tree_(weights.size() + 1, 0) {
        for (std::size_t i = 0; i < weights.size(); ++i) {
            Add(i, weights[i]);
        }
    }
    void Add(std::size_t index, int delta) {
        for (std::size_t i = index + 1; i < tree_.size(); i += i & (~i + 1)) {
            tree_[i] += delta;
        }
    }
    // The index whose range of the running total holds `position`.
    std::size_t Find(long long position) const {
        std::size_t index = 0;
        std::size_t step = 1;
        while (step * 2 < tree_.size()) {
            step *= 2;
        }
        for (; step > 0; step /= 2) {
            if (index + step < tree_.size() && tree_[index + step] <= position) {
                index += step;
                position -= tree_[index];
            }
        }
        return index;
    }

  private:
    std::vector<long long> tree_;
};

// Draws `remaining` more texts among those not drawn yet, each with the
// weight of its entries: the same chances as picking entries at random and
// passing over texts already drawn.
void DrawByWeight(const Entries& entries, Seen& drawn, int remaining, TextList& words) {
    std::unordered_map<std::string_view, std::size_t> slot;
    std::vector<std::string_view> texts;
    std::vector<int> weights;
    for (const std::string_view entry : entries) {
        if (drawn.count(entry) != 0) {
            continue;
        }
        const auto [it, fresh] = slot.try_emplace(entry, texts.size());
        if (fresh) {
            texts.push_back(entry);
            weights.push_back(0);
        }
        ++weights[it->second];
    }
    WeightTree tree(weights);
    long long total = 0;
    for (const int w : weights) {
        total += w;
    }
    for (; remaining > 0 && total > 0; --remaining) {
        const std::size_t i = tree.Find(RandomBelow(static_cast<int>(total)));
        words.emplace_back(texts[i]);
        drawn.insert(texts[i]);
        tree.Add(i, -weights[i]);
        total -= weights[i];
    }
}

WordDraw Draw(const Entries& entries, int count, int picksPerWord) {
    WordDraw draw;
    if (count <= 0) {
        return draw;
    }
    if (!HasDifferentTexts(entries, count)) {
        draw.tooMany = true;
        return draw;
    }
    const int size = static_cast<int>(std::min<std::size_t>(entries.size(), INT_MAX));
    Seen drawn;
    drawn.reserve(static_cast<std::size_t>(count));
    draw.words.reserve(static_cast<std::size_t>(count));
    while (draw.words.size() < static_cast<std::size_t>(count)) {
        bool found = false;
        for (int pick = 0; pick < picksPerWord && !found; ++pick) {
            const std::string_view text = entries[static_cast<std::size_t>(RandomBelow(size))];
            if (drawn.insert(text).second) {
                draw.words.emplace_back(text);
                found = true;
            }
        }
        if (!found) {
            DrawByWeight(entries, drawn, count - static_cast<int>(draw.words.size()), draw.words);
            break;
        }
    }
    return draw;
}

}  // namespace

WordDraw DrawWords(const std::vector<std::string_view>& entries, int count, int picksPerWord) {
    return Draw(entries, count, picksPerWord);
}
