/*
 * Sets the wait pointer only when asked and a GUI application exists, records that it did, and
 * restores it on destruction only then.
 */
#include "platform/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

BusyCursor::BusyCursor(bool needed) {
    if (needed && qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        active_ = true;
    }
}

BusyCursor::~BusyCursor() {
    if (active_) {
        QGuiApplication::restoreOverrideCursor();
    }
}
