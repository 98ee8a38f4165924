#pragma once
// The font the windows and the test sheet were laid out for.

#include <QFont>

// "MS Sans Serif" where installed, else a font of about its width, at the
// given pixel height.
QFont WindowFont(int pixelHeight);
