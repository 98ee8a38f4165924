/*
 * Gives the test dialog and the preview their screen-reader roles through an accessibility factory
 * that is installed once.
 */
#include "testsheet/window_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface* TestWindowRole(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Only widgets that are windows get a role here; returning null lets Qt use its usual
    // interface for everything else.
    if (widget == nullptr || !widget->isWindow()) {
        return nullptr;
    }
    if (className == QLatin1String("TForm3")) {
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    }
    if (className == QLatin1String("TForm2")) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void AnnounceTestWindows() {
    // The static initializer runs the install on the first call only.
    static const bool installed = [] {
        QAccessible::installFactory(TestWindowRole);
        return true;
    }();
    (void)installed;
}
