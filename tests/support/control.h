#pragma once
// A window's control by its object name, as the form names it; a name
// that is not there stops the test program with that name.

#include <QObject>
#include <QString>

template <class T>
T* Control(const QObject& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr) {
        qFatal("%s has no control %s", qPrintable(window.objectName()), name);
    }
    return control;
}
