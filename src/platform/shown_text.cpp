#include "platform/shown_text.h"

QString ShownText(const QString& text) {
    if (text.size() <= kMaxShownLength) {
        return text;
    }
    int keep = kMaxShownLength - 1;
    // Never half of a character outside the basic plane.
    if (text.at(keep - 1).isHighSurrogate()) {
        --keep;
    }
    return text.left(keep) + QChar(0x2026);
}

QString ShownTitle(const QString& title) {
    // Qt shows "[*][*]" as "[*]".
    return ShownText(title).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}
