#include "learn/card_identity.h"

#include <array>
#include <string_view>

#include "lists/language_names.h"
#include "platform/text.h"
#include "practice/answer_check.h"

namespace {

// Whether the answer check finds `typed` right for `expected`.
bool RightFor(const Text& typed, const Text& expected) {
    int wrongLetters = 0;
    bool sameNumber = false;
    CheckAnswer(typed, expected, true, wrongLetters, sameNumber);
    return sameNumber && wrongLetters == 0;
}

}  // namespace

Text CardLanguageKey(const Text& name) {
    const QString code = LanguageCode(ToQString(name));
    return code.isEmpty() ? name : code.toStdString();
}

bool SameCardWords(const Text& a, const Text& b) {
    return a == b || (RightFor(a, b) && RightFor(b, a));
}

std::size_t CardWordsHash(const Text& words) {
    // Each alternative hashed alone (FNV-1a over its folded letters, spaces
    // left out), the alternatives summed, so their order does not count.
    std::size_t sum = 0;
    std::size_t hash = 1469598103934665603ULL;
    for (const char c : words) {
        if (c == ' ') {
            continue;
        }
        if (c == ',' || c == ';') {
            sum += hash;
            hash = 1469598103934665603ULL;
            continue;
        }
        hash ^= static_cast<unsigned char>(FoldLetter(c));
        hash *= 1099511628211ULL;
    }
    return sum + hash;
}
