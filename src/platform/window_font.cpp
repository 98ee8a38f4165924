#include "platform/window_font.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

namespace {

const QString kDesignFamily = QStringLiteral("MS Sans Serif");

// "MS Sans Serif" where installed, else a sans-serif font with Arial's
// metrics (Liberation Sans and Arimo share them), else the desktop's own.
QString Family() {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& wanted : {kDesignFamily, QStringLiteral("Liberation Sans"),
                                      QStringLiteral("Arimo"), QStringLiteral("Arial")}) {
            if (installed.contains(wanted)) {
                return wanted;
            }
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

}  // namespace

// The design font is a bitmap font: a character height of 12 is drawn from
// the same strike as 11, so both run equally wide. Arial's metrics run about
// a tenth wider than that strike, so the substitute is taken a pixel
// smaller, which keeps every caption inside the place laid out for it.
QFont WindowFont(int characterHeight) {
    const QString family = Family();
    int pixels = characterHeight;
    if (family != kDesignFamily) {
        const int strike = characterHeight == 12 ? 11 : characterHeight;
        pixels = std::max(1, strike - 1);
    }
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}
