#pragma once
// Where the parts of a current-format list file lie: three header lines (time
// stamp, the two language names), then the first words, the second words and
// the repeat counts. No line says how long the blocks are: the line count
// alone decides, each block taking a third of the lines after the header, and
// surplus lines fall to the counts.

#include <cstddef>

#include "platform/line_scan.h"

struct ListLayout {
    static constexpr std::size_t kHeaderLines = 3;

    explicit constexpr ListLayout(std::size_t lineCount)
        : lines(lineCount), pairs(lineCount < kHeaderLines ? 0 : (lineCount - kHeaderLines) / 3) {}

    // The first line of each block.
    constexpr std::size_t FirstWords() const { return kHeaderLines; }
    constexpr std::size_t SecondWords() const { return kHeaderLines + pairs; }
    constexpr std::size_t Counts() const { return kHeaderLines + 2 * pairs; }
    // The lines of the counts block, surplus lines included.
    constexpr std::size_t CountsLength() const { return lines < Counts() ? 0 : lines - Counts(); }

    // Line `index` lies in one of the two word blocks.
    constexpr bool InWordBlocks(std::size_t index) const {
        return index >= FirstWords() && index < Counts();
    }
    constexpr bool InFirstWords(std::size_t index) const {
        return index >= FirstWords() && index < SecondWords();
    }

    std::size_t lines;
    std::size_t pairs;  // lines in each block
};

// The part of a list file a line belongs to.
enum class ListPart { Header, FirstWord, SecondWord, Count };

// Calls `visit(part, index, line, length)` for each line of the text of a
// current-format list (`size` its TextLength, `count` its CountLines): the
// header's three lines, the two word blocks, and the counts after them.
template <typename Visit>
void ForEachListLine(const char* data, std::size_t size, std::size_t count, Visit&& visit) {
    const ListLayout layout(count);
    std::size_t index = 0;
    ForEachLine(data, size, [&](const char* line, std::size_t length) {
        const ListPart part =
            layout.InWordBlocks(index)
                ? (layout.InFirstWords(index) ? ListPart::FirstWord : ListPart::SecondWord)
                : (index < ListLayout::kHeaderLines ? ListPart::Header : ListPart::Count);
        visit(part, index, line, length);
        ++index;
    });
}

// The same for the old format: the two language names (Header), then the
// pairs line by line, first word and second word by turns. It has no counts.
template <typename Visit>
void ForEachOldListLine(const char* data, std::size_t size, Visit&& visit) {
    std::size_t index = 0;
    ForEachLine(data, size, [&](const char* line, std::size_t length) {
        const ListPart part = index < 2        ? ListPart::Header
                              : index % 2 == 0 ? ListPart::FirstWord
                                               : ListPart::SecondWord;
        visit(part, index, line, length);
        ++index;
    });
}
