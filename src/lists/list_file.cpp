#include "lists/list_file.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "platform/text_file.h"

namespace {

// No line says how long the blocks are: the line count alone decides, and
// surplus lines fall to the counts.
std::size_t PairCount(std::size_t lineCount) {
    return lineCount < 3 ? 0 : (lineCount - 3) / 3;
}

// Appends lines [from, to) of `lines`; `Iterator` decides between copying and
// moving, so reading a file can hand its lines over without copies.
template <typename Iterator>
void AppendRange(TextList& target, Iterator first, std::size_t from, std::size_t to) {
    target.insert(target.end(), first + static_cast<std::ptrdiff_t>(from),
                  first + static_cast<std::ptrdiff_t>(to));
}

// Room for `extra` more entries without giving up geometric growth, so that
// many small files read into the same list stay linear.
void GrowFor(TextList& list, std::size_t extra) {
    const std::size_t needed = list.size() + extra;
    if (needed > list.capacity()) {
        list.reserve(std::max(needed, 2 * list.capacity()));
    }
}

template <typename Iterator>
void AppendBlocks(Iterator first, std::size_t lineCount, TextList& firstBlock,
                  TextList& secondBlock) {
    const std::size_t n = PairCount(lineCount);
    if (n == 0) {
        // first + 3 would lie past the end of a list of fewer than 3 lines.
        return;
    }
    AppendRange(firstBlock, first, 3, 3 + n);
    AppendRange(secondBlock, first, 3 + n, 3 + 2 * n);
}

void ReadCurrentFormat(TextList& lines, Text& firstLanguage, Text& secondLanguage,
                       TextList& firstWords, TextList& secondWords, TextList& repeatCounts) {
    // One after the other, so a short file fails at its first missing line
    // with the names before it already taken.
    At(lines, 0);
    firstLanguage = At(lines, 1);
    secondLanguage = At(lines, 2);

    // Range inserts grow the lists once each; the lines are ours to move.
    const std::size_t count = lines.size();
    const std::size_t n = PairCount(count);
    const auto moving = std::make_move_iterator(lines.begin());
    AppendBlocks(moving, count, firstWords, secondWords);
    AppendRange(repeatCounts, moving, 3 + 2 * n, count);
}

void ReadOldFormat(TextList& lines, Text& firstLanguage, Text& secondLanguage, TextList& firstWords,
                   TextList& secondWords, TextList& repeatCounts) {
    firstLanguage = At(lines, 0);
    secondLanguage = At(lines, 1);

    const std::size_t count = lines.size();
    GrowFor(firstWords, (count - 1) / 2);
    GrowFor(secondWords, (count - 2) / 2);
    for (std::size_t i = 2; i < count; ++i) {
        (i % 2 == 0 ? firstWords : secondWords).push_back(std::move(lines[i]));
    }
    // The old format has no counts: every word of the list as it now stands
    // is to be asked three times, also those loaded before.
    repeatCounts.insert(repeatCounts.end(), firstWords.size(), Text("3"));
}

}  // namespace

bool IsOldFormatPath(const QString& path) {
    return path.size() >= 6 && path.at(path.size() - 6) == QLatin1Char('.');
}

void ReadListFile(const QString& path, Text& firstLanguage, Text& secondLanguage,
                  TextList& firstWords, TextList& secondWords, TextList& repeatCounts) {
    TextList lines = ReadTextFile(path);
    if (IsOldFormatPath(path)) {
        ReadOldFormat(lines, firstLanguage, secondLanguage, firstWords, secondWords, repeatCounts);
    } else {
        ReadCurrentFormat(lines, firstLanguage, secondLanguage, firstWords, secondWords,
                          repeatCounts);
    }
}

void WriteListFile(const QString& path, const Text& timeStamp, const Text& firstLanguage,
                   const Text& secondLanguage, const TextList& firstWords,
                   const TextList& secondWords) {
    TextList lines;
    lines.reserve(3 + firstWords.size() * 2 + secondWords.size());
    lines.push_back(timeStamp);
    lines.push_back(firstLanguage);
    lines.push_back(secondLanguage);
    lines.insert(lines.end(), firstWords.begin(), firstWords.end());
    lines.insert(lines.end(), secondWords.begin(), secondWords.end());
    lines.insert(lines.end(), firstWords.size(), Text("3"));
    WriteTextFile(path, lines);
}

void AppendWordBlocks(const TextList& lines, TextList& firstBlock, TextList& secondBlock) {
    AppendBlocks(lines.begin(), lines.size(), firstBlock, secondBlock);
}
