#include "learn/card_identity.h"

#include <array>
#include <string_view>

#include "practice/answer_check.h"

namespace {

struct Language {
    const char* key;
    std::array<const char*, 3> names;  // German, English, more (or null)
};

// Names in Windows-1252 and lower case, as LowerName gives them.
const Language kLanguages[] = {
    {"de", {"deutsch", "german", nullptr}},
    {"en", {"englisch", "english", nullptr}},
    {"es", {"spanisch", "spanish", "espa\xF1ol"}},
    {"fr",
     {"franz\xF6sisch", "french",
      "fran\xE7"
      "ais"}},
    {"it", {"italienisch", "italian", "italiano"}},
    {"pt", {"portugiesisch", "portuguese", nullptr}},
    {"nl", {"niederl\xE4ndisch", "dutch", "holl\xE4ndisch"}},
    {"la", {"latein", "latin", nullptr}},
    {"el", {"griechisch", "greek", nullptr}},
    {"ru", {"russisch", "russian", nullptr}},
    {"pl", {"polnisch", "polish", nullptr}},
    {"cs", {"tschechisch", "czech", nullptr}},
    {"sv", {"schwedisch", "swedish", nullptr}},
    {"da", {"d\xE4nisch", "danish", nullptr}},
    {"no", {"norwegisch", "norwegian", nullptr}},
    {"fi", {"finnisch", "finnish", nullptr}},
    {"hu", {"ungarisch", "hungarian", nullptr}},
    {"tr", {"t\xFCrkisch", "turkish", nullptr}},
    {"ja", {"japanisch", "japanese", nullptr}},
    {"zh", {"chinesisch", "chinese", nullptr}},
};

// Lower case for A to Z and the Windows-1252 capitals with an accent
// (Ä to Þ, but not ×), without spaces around.
Text LowerName(const Text& name) {
    const std::size_t begin = name.find_first_not_of(' ');
    if (begin == Text::npos) {
        return {};
    }
    Text lower = name.substr(begin, name.find_last_not_of(' ') - begin + 1);
    for (char& c : lower) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
            c = static_cast<char>(byte + 0x20);
        }
    }
    return lower;
}

// Whether the answer check finds `typed` right for `expected`.
bool RightFor(const Text& typed, const Text& expected) {
    int wrongLetters = 0;
    bool sameNumber = false;
    CheckAnswer(typed, expected, true, wrongLetters, sameNumber);
    return sameNumber && wrongLetters == 0;
}

}  // namespace

Text CardLanguageKey(const Text& name) {
    const Text lower = LowerName(name);
    for (const Language& language : kLanguages) {
        if (lower == language.key) {
            return language.key;
        }
        for (const char* known : language.names) {
            if (known && lower == known) {
                return language.key;
            }
        }
    }
    return name;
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
