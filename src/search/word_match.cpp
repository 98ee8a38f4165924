#include "search/word_match.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        table[static_cast<std::size_t>(b)] =
            static_cast<unsigned char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
    }
    return table;
}

constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

// Both matchers take the needle as given to MatchingPairs, never empty. The
// folding one folds the words byte by byte while comparing, so a keystroke
// allocates nothing per word.
class ExactMatcher {
  public:
    explicit ExactMatcher(const Text& needle) : needle_(needle) {}
    bool In(const Text& word) const {
        return std::string_view(word).find(needle_) != std::string_view::npos;
    }

  private:
    std::string_view needle_;
};

class FoldedMatcher {
  public:
    explicit FoldedMatcher(const Text& needle) : needle_(FoldAtoZ(needle)) {}
    bool In(const Text& word) const {
        const std::size_t length = needle_.size();
        if (word.size() < length) {
            return false;
        }
        const auto* hay = reinterpret_cast<const unsigned char*>(word.data());
        const auto* want = reinterpret_cast<const unsigned char*>(needle_.data());
        const std::size_t lastStart = word.size() - length;
        for (std::size_t start = 0; start <= lastStart; ++start) {
            if (kFold[hay[start]] != want[0]) {
                continue;
            }
            std::size_t k = 1;
            while (k < length && kFold[hay[start + k]] == want[k]) {
                ++k;
            }
            if (k == length) {
                return true;
            }
        }
        return false;
    }

  private:
    Text needle_;
};

template <class Matcher>
std::vector<std::size_t> Collect(const TextList& firstWords, const TextList& secondWords,
                                 const Matcher& matcher) {
    std::vector<std::size_t> found;
    const std::size_t withPartner = std::min(firstWords.size(), secondWords.size());
    for (std::size_t i = 0; i < withPartner; ++i) {
        if (matcher.In(firstWords[i]) || matcher.In(secondWords[i])) {
            found.push_back(i);
        }
    }
    // The empty partner never holds a non-empty needle.
    for (std::size_t i = withPartner; i < firstWords.size(); ++i) {
        if (matcher.In(firstWords[i])) {
            found.push_back(i);
        }
    }
    return found;
}

// ToQString's mapping of every byte, taken from it once so both agree.
const std::array<char16_t, 256>& ByteToUtf16() {
    static const std::array<char16_t, 256> table = [] {
        Text all(256, '\0');
        for (std::size_t b = 0; b < all.size(); ++b) {
            all[b] = static_cast<char>(b);
        }
        const QString wide = ToQString(all);
        std::array<char16_t, 256> result{};
        for (std::size_t b = 0; b < result.size(); ++b) {
            result[b] = wide.at(static_cast<qsizetype>(b)).unicode();
        }
        return result;
    }();
    return table;
}

}  // namespace

std::vector<std::size_t> MatchingPairs(const TextList& firstWords, const TextList& secondWords,
                                       const Text& needle, MatchCase mode) {
    if (needle.empty()) {
        std::vector<std::size_t> all(firstWords.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i] = i;
        }
        return all;
    }
    if (mode == MatchCase::Exact) {
        return Collect(firstWords, secondWords, ExactMatcher(needle));
    }
    return Collect(firstWords, secondWords, FoldedMatcher(needle));
}

TextList ResultLines(const Text& firstLanguage, const Text& secondLanguage,
                     const TextList& firstWords, const TextList& secondWords,
                     const std::vector<std::size_t>& pairs) {
    static const Text noPartner;
    TextList lines;
    lines.reserve(pairs.size() + 1);
    lines.push_back(firstLanguage + " - " + secondLanguage);
    for (std::size_t i : pairs) {
        const Text& first = At(firstWords, i);
        const Text& second = i < secondWords.size() ? secondWords[i] : noPartner;
        Text line;
        line.reserve(first.size() + 3 + second.size());
        line.append(first).append(" - ").append(second);
        lines.push_back(std::move(line));
    }
    return lines;
}

QString ResultsText(const TextList& lines) {
    std::size_t total = lines.empty() ? 0 : lines.size() - 1;
    for (const Text& line : lines) {
        total += line.size();
    }
    // One allocation for the whole text instead of one QString per line.
    QString text(static_cast<qsizetype>(total), Qt::Uninitialized);
    QChar* out = text.data();
    const auto& map = ByteToUtf16();
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (n > 0) {
            *out++ = QLatin1Char('\n');
        }
        for (unsigned char b : lines[n]) {
            *out++ = QChar(map[b]);
        }
    }
    return text;
}
