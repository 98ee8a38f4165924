#include "platform/cp1252_validator.h"

#include "platform/text.h"

namespace {

bool IsControl(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

}  // namespace

QValidator::State Cp1252Validator::validate(QString& input, int& pos) const {
    // A line break or tab in a one-line box comes from pasting; it becomes a
    // blank (a CR LF pair one blank), as single-line boxes commonly do. Any
    // other control character is refused: stored, it would break the line
    // structure of a list, the store or the settings file.
    bool hasControl = false;
    for (QChar c : input) {
        if (IsControl(c)) {
            hasControl = true;
            break;
        }
    }
    if (hasControl) {
        QString cleaned;
        cleaned.reserve(input.size());
        int newPos = pos;
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c == QLatin1Char('\r') && i + 1 < input.size() && input.at(i + 1) == '\n') {
                if (i < pos) {
                    --newPos;
                }
                continue;
            }
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) {
                cleaned += QLatin1Char(' ');
            } else if (IsControl(c)) {
                return Invalid;
            } else {
                cleaned += c;
            }
        }
        input = cleaned;
        pos = newPos;
    }
    return IsCp1252(input) ? Acceptable : Invalid;
}
