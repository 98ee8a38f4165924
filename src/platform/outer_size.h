#pragma once
// The windows' places and sizes were laid out for a frame of a fixed size:
// an outer size is the client area plus that designed frame, whatever frame
// the desktop actually draws. So the client area never depends on the window
// manager, and a settings file means the same window everywhere.

#include <QSize>

// The frames of the program's windows are in app/window_geometry.h.
struct DesignedFrame {
    int width;   // both borders
    int height;  // title bar, menu bar and both borders
};

inline QSize ClientSizeFor(QSize outer, DesignedFrame frame) {
    return {outer.width() - frame.width, outer.height() - frame.height};
}

inline QSize OuterSizeFor(QSize client, DesignedFrame frame) {
    return {client.width() + frame.width, client.height() + frame.height};
}

// The size of a window's own widget that shows the client area of the
// designed outer size: the client area plus the menu bar as the desktop
// draws it (`menuBarHeight`, 0 without one). The frame the desktop draws
// around the widget plays no part.
inline QSize WidgetSizeFor(QSize outer, DesignedFrame frame, int menuBarHeight) {
    const QSize client = ClientSizeFor(outer, frame);
    return {client.width(), client.height() + menuBarHeight};
}
