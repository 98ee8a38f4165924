#pragma once
// A window kept at its outer size with its designed frame (outer_size.h).

#include <QSize>

#include "platform/outer_size.h"

class QWidget;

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
