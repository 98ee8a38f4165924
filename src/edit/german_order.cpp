#include "edit/german_order.h"

#include <array>

namespace {

// How a byte of Windows-1252 text sorts: its base (one or two weights, 0
// for none) and whether it bears an accent or is a capital.
struct Weight {
    char base[2] = {0, 0};
    bool accent = false;
    bool capital = false;
};

constexpr char kOtherHigh = 0x41;  // signs above 0x7F: after the ASCII signs
constexpr char kDigit = 0x50;      // '0' .. '9'
constexpr char kLetter = 0x61;     // 'a' .. 'z'

Weight Letter(char base, bool accent, bool capital, char second = 0) {
    Weight w;
    w.base[0] = static_cast<char>(kLetter + (base - 'a'));
    w.base[1] = second == 0 ? 0 : static_cast<char>(kLetter + (second - 'a'));
    w.accent = accent;
    w.capital = capital;
    return w;
}

std::array<Weight, 256> MakeWeights() {
    std::array<Weight, 256> table{};
    for (int b = 0; b < 256; ++b) {
        Weight& w = table[static_cast<std::size_t>(b)];
        if (b >= 'a' && b <= 'z') {
            w = Letter(static_cast<char>(b), false, false);
        } else if (b >= 'A' && b <= 'Z') {
            w = Letter(static_cast<char>(b - 'A' + 'a'), false, true);
        } else if (b >= '0' && b <= '9') {
            w.base[0] = static_cast<char>(kDigit + (b - '0'));
        } else if (b < 0x30) {
            w.base[0] = static_cast<char>(b == 0 ? 1 : b);
        } else if (b < 0x41) {  // ':' .. '@'
            w.base[0] = static_cast<char>(0x30 + (b - 0x3A));
        } else if (b >= 0x5B && b <= 0x60) {
            w.base[0] = static_cast<char>(0x37 + (b - 0x5B));
        } else if (b >= 0x7B && b <= 0x7F) {
            w.base[0] = static_cast<char>(0x3D + (b - 0x7B));
        } else {
            w.base[0] = kOtherHigh;
        }
    }
    // The letters above 0x7F of Windows-1252, capital and small.
    const auto both = [&](int capital, int small, char base, char second = 0) {
        table[static_cast<std::size_t>(capital)] = Letter(base, true, true, second);
        table[static_cast<std::size_t>(small)] = Letter(base, true, false, second);
    };
    for (int i = 0; i < 6; ++i) {  // À Á Â Ã Ä Å
        both(0xC0 + i, 0xE0 + i, 'a');
    }
    both(0xC6, 0xE6, 'a', 'e');    // Æ
    both(0xC7, 0xE7, 'c');         // Ç
    for (int i = 0; i < 4; ++i) {  // È É Ê Ë
        both(0xC8 + i, 0xE8 + i, 'e');
    }
    for (int i = 0; i < 4; ++i) {  // Ì Í Î Ï
        both(0xCC + i, 0xEC + i, 'i');
    }
    both(0xD0, 0xF0, 'd');         // Ð
    both(0xD1, 0xF1, 'n');         // Ñ
    for (int i = 0; i < 5; ++i) {  // Ò Ó Ô Õ Ö
        both(0xD2 + i, 0xF2 + i, 'o');
    }
    both(0xD8, 0xF8, 'o');         // Ø
    for (int i = 0; i < 4; ++i) {  // Ù Ú Û Ü
        both(0xD9 + i, 0xF9 + i, 'u');
    }
    both(0xDD, 0xFD, 'y');                        // Ý
    both(0xDE, 0xFE, 't', 'h');                   // Þ
    both(0x8A, 0x9A, 's');                        // Š
    both(0x8C, 0x9C, 'o', 'e');                   // Œ
    both(0x8E, 0x9E, 'z');                        // Ž
    both(0x9F, 0xFF, 'y');                        // Ÿ ÿ
    table[0xDF] = Letter('s', true, false, 's');  // ß
    return table;
}

const std::array<Weight, 256>& Weights() {
    static const std::array<Weight, 256> table = MakeWeights();
    return table;
}

const Weight& WeightOf(char c) {
    return Weights()[static_cast<unsigned char>(c)];
}

}  // namespace

void AppendGermanKey(std::string_view word, std::string& key) {
    for (const char c : word) {
        const Weight& w = WeightOf(c);
        key += w.base[0];
        if (w.base[1] != 0) {
            key += w.base[1];
        }
    }
}

int CompareGermanTies(std::string_view a, std::string_view b) {
    for (const bool accents : {true, false}) {
        const std::size_t common = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < common; ++i) {
            const Weight& wa = WeightOf(a[i]);
            const Weight& wb = WeightOf(b[i]);
            const bool ma = accents ? wa.accent : wa.capital;
            const bool mb = accents ? wb.accent : wb.capital;
            if (ma != mb) {
                return ma ? 1 : -1;
            }
        }
    }
    return a.compare(b);
}

int CompareGerman(std::string_view a, std::string_view b) {
    std::string keyA;
    std::string keyB;
    AppendGermanKey(a, keyA);
    AppendGermanKey(b, keyB);
    const int byKey = keyA.compare(keyB);
    return byKey != 0 ? byKey : CompareGermanTies(a, b);
}
