#pragma once
// Where the parts of a current-format list file lie: three header lines (time
// stamp, the two language names), then the first words, the second words and
// the repeat counts. No line says how long the blocks are: the line count
// alone decides, each block taking a third of the lines after the header, and
// surplus lines fall to the counts.

#include <cstddef>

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
