/*
 * Builds result text: one pair's line from the two word lists, and many lines joined into one
 * text.
 */
#include "search/result_text.h"

#include "platform/text.h"

Text ResultLine(const TextList& firstWords, const TextList& secondWords, std::size_t pair) {
    // One shared empty text stands for a word past the end of either list; pair 3 with a
    // secondWords of two entries gives "word - ".
    static const Text missing;
    const Text& first = pair < firstWords.size() ? firstWords[pair] : missing;
    const Text& second = pair < secondWords.size() ? secondWords[pair] : missing;
    Text line;
    line.reserve(first.size() + 3 + second.size());
    line.append(first).append(" - ").append(second);
    return line;
}

QString ResultsText(const TextList& lines) {
    // n lines need n - 1 separators; no lines give 0 and an empty text.
    std::size_t total = lines.empty() ? 0 : lines.size() - 1;
    for (const Text& line : lines) {
        total += line.size();
    }
    Text joined;
    joined.reserve(total);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (n > 0) {
            joined += '\n';
        }
        joined += lines[n];
    }
    return ToQString(joined);
}
