#pragma once
// Where the windows stand and how large they are: outer numbers with the
// frame each was designed for (platform/outer_size.h). The places and sizes
// of the controls are in the .ui files.

#include <QPoint>
#include <QSize>

#include "platform/outer_size.h"

// The main window: sizeable borders of 4, a title bar of 25, a menu bar of 19.
inline constexpr DesignedFrame kMainWindowFrame{8, 52};
inline constexpr QPoint kMainWindowPlace(189, 115);
// The outer width the window takes once a view or the settings area changes.
constexpr int kOuterWidth = 479;
// Outer height when there is no settings file: a closed settings area.
constexpr int kDefaultHeight = 209;
// The outer heights the settings area steps between, closed and open.
constexpr int kClosedHeight = 212;
constexpr int kOpenHeight = 432;

// The test dialog: a sizeable window without a menu.
inline constexpr DesignedFrame kSizeableFrame{8, 33};
inline constexpr QSize kTestDialogOuterSize(555, 429);
inline constexpr QPoint kTestDialogPlace(206, 216);

// The preview window: a fixed single frame of 3 without a menu, in the
// screen's top-left corner at a size the screen gives (preview_size.h).
inline constexpr DesignedFrame kSingleFrame{6, 31};
inline constexpr QPoint kPreviewPlace(0, 0);
