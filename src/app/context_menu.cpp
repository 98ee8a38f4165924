/*
 * Two helpers for context menus. The first pops a menu up with Qt's scroll effect forced on for
 * that one call: it saves the three effect flags, sets them, and a Finally guard puts them back on
 * return. The second installs one shared event filter on every button under an area, so that a
 * right click on a disabled button is sent on to the window as a new context menu event.
 */
#include "app/context_menu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>

#include "platform/finally.h"

void PopUpSliding(QMenu* menu, const QPoint& globalPos) {
    const bool general = QApplication::isEffectEnabled(Qt::UI_General);
    const bool animate = QApplication::isEffectEnabled(Qt::UI_AnimateMenu);
    const bool fade = QApplication::isEffectEnabled(Qt::UI_FadeMenu);
    // Runs when the function returns, after popup, so the earlier flags come back on every way
    // out, a thrown exception included.
    const Finally restore([=] {
        QApplication::setEffectEnabled(Qt::UI_General, general);
        QApplication::setEffectEnabled(Qt::UI_AnimateMenu, animate);
        QApplication::setEffectEnabled(Qt::UI_FadeMenu, fade);
    });
    // A menu with no menu bar or menu behind it scrolls in to the right and
    // downwards, that is from the left and from the top; fading would
    // replace the slide.
    QApplication::setEffectEnabled(Qt::UI_General, true);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, true);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
    menu->popup(globalPos);
}

namespace {

class ContextMenuThroughDisabled : public QObject {
  public:
    ContextMenuThroughDisabled(QWidget* area, QWidget* window) : QObject(area), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (event->type() != QEvent::ContextMenu || button == nullptr || button->isEnabled() ||
            window_ == nullptr) {
            return false;
        }
        const auto* click = static_cast<QContextMenuEvent*>(event);
        // Only the local position is remapped, into the window's coordinates; reason, global
        // position and modifiers stay as clicked.
        QContextMenuEvent passed(click->reason(), window_->mapFromGlobal(click->globalPos()),
                                 click->globalPos(), click->modifiers());
        QApplication::sendEvent(window_, &passed);
        // Consumed, so the disabled button gets nothing more of this click.
        return true;
    }

  private:
    QPointer<QWidget> window_;
};

}  // namespace

void PassContextMenuThroughDisabledButtons(QWidget* area, QWidget* window) {
    // Parented to `area`, so the one filter is deleted with it; buttons added under `area` after
    // this call get no filter.
    auto* filter = new ContextMenuThroughDisabled(area, window);
    for (QAbstractButton* button : area->findChildren<QAbstractButton*>()) {
        button->installEventFilter(filter);
    }
}
