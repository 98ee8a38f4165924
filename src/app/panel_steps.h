#pragma once
// The arithmetic of the settings area and the fade-in, apart from the window.

#include <cstdint>
#include <vector>

#include "app/window_geometry.h"

// The outer heights the window takes, in order, when the settings area is
// toggled from `current`. Without effects one jump to 212 or 432; with
// effects steps of `step` pixels, the last one not shortened.
std::vector<int> SettingsAreaHeights(int current, bool effects, int step);

// One tick of the fade-in: adds `step` as an unsigned 8-bit sum (it wraps,
// it is not clamped); from 249 on the window is opaque and `done` is set.
std::uint8_t NextFadeAlpha(std::uint8_t alpha, int step, bool& done);
