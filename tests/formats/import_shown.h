#pragma once
// What the tests of "Tabelle importieren" read off a preview and a window.

#include <QString>
#include <QWidget>

#include "formats/import_preview.h"

// How each shown row is used: L the language row, P a pair, - skipped.
inline QString Uses(const ImportPreview& preview) {
    QString uses;
    for (std::size_t row = 0; row < preview.ShownRows(); ++row) {
        switch (preview.UseOfRow(row)) {
            case ImportPreview::RowUse::Languages:
                uses += QLatin1Char('L');
                break;
            case ImportPreview::RowUse::Pair:
                uses += QLatin1Char('P');
                break;
            case ImportPreview::RowUse::Skipped:
                uses += QLatin1Char('-');
                break;
        }
    }
    return uses;
}

template <class T>
inline T* Child(QWidget& window, const char* name) {
    return window.findChild<T*>(QLatin1String(name));
}
