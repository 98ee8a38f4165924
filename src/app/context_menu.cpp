#include "app/context_menu.h"

#include <QApplication>
#include <QMenu>

#include "platform/finally.h"

void PopUpSliding(QMenu* menu, const QPoint& globalPos) {
    const bool general = QApplication::isEffectEnabled(Qt::UI_General);
    const bool animate = QApplication::isEffectEnabled(Qt::UI_AnimateMenu);
    const bool fade = QApplication::isEffectEnabled(Qt::UI_FadeMenu);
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
