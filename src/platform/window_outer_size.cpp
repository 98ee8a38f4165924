/*
 * Turns a stored outer window size into the size of the window's own widget, using the designed
 * frame and any menu bar drawn inside the window. Set stores a size and applies it; Apply works it
 * out again from the stored size.
 */
#include "platform/window_outer_size.h"

#include <QMainWindow>
#include <QMenuBar>
#include <algorithm>

OuterSize::OuterSize(QWidget& window, DesignedFrame frame, Sizing sizing, QSize outer)
    : window_(window), frame_(frame), sizing_(sizing), outer_(outer) {}

void OuterSize::Set(QSize outer) {
    // One pixel more than the frame keeps the client area at least 1 by 1.
    outer_ = {std::max(outer.width(), frame_.width + 1),
              std::max(outer.height(), frame_.height + 1)};
    Apply();
}

int OuterSize::MenuBarHeight() const {
    const auto* mainWindow = qobject_cast<const QMainWindow*>(&window_);
    const auto* bar =
        mainWindow != nullptr ? qobject_cast<const QMenuBar*>(mainWindow->menuWidget()) : nullptr;
    // A menu bar the desktop shows outside the window takes no room in it.
    if (bar == nullptr || bar->isNativeMenuBar() || bar->isHidden()) {
        return 0;
    }
    const int clientWidth = ClientSizeFor(outer_, frame_).width();
    // A menu bar can wrap into more rows on a narrow window, so its height is asked for at the
    // client width.
    const int wrapped = bar->heightForWidth(std::max(clientWidth, bar->minimumWidth()));
    // As the window's layout places it.
    return std::clamp(wrapped > 0 ? wrapped : bar->sizeHint().height(), bar->minimumHeight(),
                      bar->maximumHeight());
}

void OuterSize::Apply() {
    const QSize inner = WidgetSizeFor(outer_, frame_, MenuBarHeight());
    if (sizing_ == Sizing::Sizeable) {
        window_.resize(inner);
    } else if (inner != window_.size() || window_.minimumSize() != window_.maximumSize()) {
        window_.setFixedSize(inner);
    }
}
