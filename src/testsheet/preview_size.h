#pragma once
// The preview window stands in the screen's top-left corner, 40 pixels less
// high than the screen, in the proportions of a sheet of paper.

#include <QSize>
#include <cmath>

inline QSize PreviewOuterSize(int screenHeight) {
    const int height = screenHeight - 40;
    // Halves round to even, as the default rounding of the floating point unit.
    const int width = static_cast<int>(std::nearbyint(height / 1.42549113560139));
    return {width, height};
}
