/*
 * Turns the two animated parts of the main window into plain numbers: the list of outer heights a
 * settings-area toggle passes through, and the next opacity of the fade-in.
 */
#include "app/panel_steps.h"

#include <algorithm>

std::vector<int> SettingsAreaHeights(int current, bool effects, int step) {
    const bool open = current > kClosedHeight;
    if (!effects) {
        return {open ? kClosedHeight : kOpenHeight};
    }
    // A zero or negative step would never arrive.
    step = std::max(step, 1);
    std::vector<int> heights;
    int height = current;
    if (open) {
        while (height > kClosedHeight) {
            height -= step;
            heights.push_back(height);
        }
    } else {
        // From 212 with a step of 50 the heights are 262, 312, 362, 412 and 462, so the last step
        // overshoots 432.
        while (height < kOpenHeight) {
            height += step;
            heights.push_back(height);
        }
    }
    return heights;
}

std::uint8_t NextFadeAlpha(std::uint8_t alpha, int step, bool& done) {
    const auto next = static_cast<std::uint8_t>((alpha + step) & 0xFF);
    done = next >= 249;
    return done ? 255 : next;
}
