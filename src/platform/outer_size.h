#pragma once
// The windows' places and sizes were laid out for a frame of a fixed size:
// an outer size is the client area plus that designed frame, whatever frame
// the desktop actually draws. So the client area never depends on the window
// manager, and a settings file means the same window everywhere.

#include <QSize>

class QWidget;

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

// Keeps a window at the outer size it was given: its own widget gets the
// client area of that size with the designed frame, plus the menu bar of a
// main window as the desktop draws it. The client area keeps at least one
// pixel each way. A sizeable window is sized once, the user may change it.
class OuterSize {
  public:
    enum class Sizing { Fixed, Sizeable };
    // Only keeps `outer`; nothing is sized before Apply or a Set.
    OuterSize(QWidget& window, DesignedFrame frame, Sizing sizing, QSize outer);

    QSize Size() const { return outer_; }
    int Width() const { return outer_.width(); }
    int Height() const { return outer_.height(); }
    void Set(QSize outer);
    void SetWidth(int width) { Set({width, outer_.height()}); }
    void SetHeight(int height) { Set({outer_.width(), height}); }
    // Sizes the window again, as when its menu bar changed its height.
    void Apply();

  private:
    int MenuBarHeight() const;

    QWidget& window_;
    DesignedFrame frame_;
    Sizing sizing_;
    QSize outer_;
};
