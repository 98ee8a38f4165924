#pragma once
// The context menu opens sliding in from the left and from the top.

class QMenu;
class QPoint;

// Pops `menu` up at `globalPos` with Qt's scroll effect, where the screen
// can show it (Qt leaves it out below 16 bits of colour). Only this popup
// slides; the effect settings of the other menus stay as they were.
void PopUpSliding(QMenu* menu, const QPoint& globalPos);

class QWidget;

// Qt lets no click through a disabled button, the right click included, so
// over one the context menu would not open. The buttons below `area` hand
// such a click on to `window` as its own context menu event.
void PassContextMenuThroughDisabledButtons(QWidget* area, QWidget* window);
