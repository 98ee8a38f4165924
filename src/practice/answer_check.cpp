#include "practice/answer_check.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <vector>

#include "platform/text.h"

namespace {

bool SameLetter(char a, char b) {
    return FoldLetter(a) == FoldLetter(b);
}

int ClampToInt(std::size_t value) {
    return value > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

}  // namespace

void SplitAlternatives(Text text, bool ignoreSpaces, TextList& alternatives) {
    if (ignoreSpaces) {
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    }
    Text piece;
    for (char c : text) {
        if (c == ',' || c == ';') {
            alternatives.push_back(piece);
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    alternatives.push_back(piece);
}

void CountLetterErrors(const Text& expected, const Text& typed, int& count) {
    // Equal letters at both ends cost nothing; cutting them off first keeps the
    // table small for the usual answer with one slip somewhere.
    std::size_t begin = 0;
    std::size_t endA = expected.size();
    std::size_t endB = typed.size();
    while (begin < endA && begin < endB && SameLetter(expected[begin], typed[begin])) {
        ++begin;
    }
    while (endA > begin && endB > begin && SameLetter(expected[endA - 1], typed[endB - 1])) {
        --endA;
        --endB;
    }
    // The distance is symmetric, so the shorter text spans the one kept row.
    const char* longer = expected.data() + begin;
    const char* shorter = typed.data() + begin;
    std::size_t longLen = endA - begin;
    std::size_t shortLen = endB - begin;
    if (shortLen > longLen) {
        std::swap(longer, shorter);
        std::swap(longLen, shortLen);
    }
    if (shortLen == 0) {
        count = ClampToInt(longLen);
        return;
    }
    // row[j]: distance between the first i letters of `longer` and the first j
    // of `shorter`, for the row i being filled.
    std::vector<std::size_t> row(shortLen + 1);
    for (std::size_t j = 0; j <= shortLen; ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= longLen; ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= shortLen; ++j) {
            const std::size_t above = row[j];
            const std::size_t replace =
                diagonal + (SameLetter(longer[i - 1], shorter[j - 1]) ? 0 : 1);
            row[j] = std::min({replace, above + 1, row[j - 1] + 1});
            diagonal = above;
        }
    }
    count = ClampToInt(row[shortLen]);
}

void CheckAnswer(const Text& typed, const Text& expected, bool ignoreSpaces, int& count,
                 bool& sameNumber) {
    TextList typedAlternatives;
    TextList expectedAlternatives;
    SplitAlternatives(typed, ignoreSpaces, typedAlternatives);
    SplitAlternatives(expected, ignoreSpaces, expectedAlternatives);
    sameNumber = typedAlternatives.size() == expectedAlternatives.size();
    if (!sameNumber) {
        count = 0;
        return;
    }
    // Row i holds expected alternative i against every typed one; only the
    // row's best match counts, so the typed alternatives may come in any order.
    std::size_t sum = 0;
    for (const Text& want : expectedAlternatives) {
        int best = INT_MAX;
        for (const Text& got : typedAlternatives) {
            int pair = 0;
            CountLetterErrors(want, got, pair);
            best = std::min(best, pair);
        }
        sum += static_cast<std::size_t>(best);
    }
    count = ClampToInt(sum);
}
