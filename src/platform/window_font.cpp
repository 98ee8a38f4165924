#include "platform/window_font.h"

#include <QFontDatabase>
#include <QStringList>

// "MS Sans Serif" where installed, else a sans-serif font of about its width
// (Liberation Sans has Arial's metrics), else the desktop's own, at the
// pixel height the fixed places were laid out for.
QFont WindowFont(int pixelHeight) {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* wanted : {"MS Sans Serif", "Liberation Sans", "Arial"}) {
            if (installed.contains(QLatin1String(wanted))) {
                return QString::fromLatin1(wanted);
            }
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    QFont font(family);
    font.setPixelSize(pixelHeight);
    return font;
}
