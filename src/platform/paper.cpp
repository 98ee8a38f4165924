/*
 * Breaks text into lines that fit a width and picks the page format in points. WrapText fills each
 * line greedily, word by word, through a TextMeasure. It cuts a word wider than a line with the
 * binary search in FittingFront. SystemPaper reads the locale's paper width and lets
 * PaperForLocale decide.
 */
#include "platform/paper.h"

#include <langinfo.h>
#include <locale.h>

#include <QLocale>
#include <algorithm>
#include <cstdint>

namespace {

// The longest front of `word` (at least one character) no wider than `width`.
std::size_t FittingFront(TextMeasure& measure, const Text& word, double width, double size,
                         bool bold) {
    // low starts at 1, so one character comes back even if it does not fit, and the caller's loop
    // always moves on. For a 10-character word where 6 fit: middle 6 fits, middle 8 fails, middle
    // 7 fails, giving 6.
    std::size_t low = 1;
    std::size_t high = word.size();
    while (low < high) {
        // Rounding up keeps middle above low, so the loop ends when high is low + 1.
        const std::size_t middle = (low + high + 1) / 2;
        if (measure.Width(word.substr(0, middle), size, bold) <= width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

}  // namespace

TextList WrapText(TextMeasure& measure, const Text& text, double width, double size, bool bold) {
    TextList lines;
    Text line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = text.find(' ', at);
        const std::size_t end = blank == Text::npos ? text.size() : blank;
        Text word = text.substr(at, end - at);
        at = end == text.size() ? end : end + 1;
        const Text joined = line.empty() ? word : line + " " + word;
        if (measure.Width(joined, size, bold) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        // A word wider than the line is cut where it fills one.
        while (!word.empty() && measure.Width(word, size, bold) > width) {
            const std::size_t front = FittingFront(measure, word, width, size, bold);
            lines.push_back(word.substr(0, front));
            word.erase(0, front);
        }
        line = word;
    }
    // A text of only blanks, such as " ", leaves line empty and lines empty, and still gives one
    // empty line.
    if (!line.empty() || (lines.empty() && !text.empty())) {
        lines.push_back(line);
    }
    return lines;
}

PaperFormat FormatOf(PaperSize size, double minimumMargin) {
    const double margin = std::max(15 * kPointsPerMm, minimumMargin);
    if (size == PaperSize::Letter) {
        // Letter is 8.5 x 11 inches; A4 comes to about 595.3 x 841.9 points.
        return {612, 792, margin};
    }
    return {210 * kPointsPerMm, 297 * kPointsPerMm, margin};
}

PaperSize PaperForLocale(int paperWidthMm, bool usMeasurement) {
    if (paperWidthMm > 0) {
        // Letter is 215.9 mm wide, which rounds to 216. Zero means the locale gave no width.
        return paperWidthMm == 216 ? PaperSize::Letter : PaperSize::A4;
    }
    return usMeasurement ? PaperSize::Letter : PaperSize::A4;
}

PaperSize SystemPaper() {
    int paperWidth = 0;
    // A locale of the paper alone, so the program's own stays as it is.
    const locale_t paper = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
    if (paper != static_cast<locale_t>(nullptr)) {
        // glibc hands the number over in place of the pointer.
        paperWidth = static_cast<int>(static_cast<std::uint32_t>(
            reinterpret_cast<std::uintptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, paper))));
        freelocale(paper);
    }
    return PaperForLocale(paperWidth,
                          QLocale::system().measurementSystem() == QLocale::ImperialUSSystem);
}
