#pragma once
// The font the windows and the test sheet were laid out for.

#include <QFont>

// "MS Sans Serif" where installed, else a font of about its width, sized so
// that a text is no wider than in the design font at the given character
// height (11, 12 and 13 pixels are the heights the windows use).
QFont WindowFont(int characterHeight);
