/*
 * Builds a PaperDocument page by page: each placing method moves the shared cursor y_ down, and
 * Room starts a new page when a block would pass bottom_, which stays above the footer line kept
 * for page numbers. NewPage writes the header and, once NameLine has run, the name line again;
 * both set pageStart_, where the page's content begins. Text is measured through TextMeasure,
 * wrapped with WrapText and stored by Put with its measures, while rules and boxes go straight
 * into the page's lists. Finish comes last, since it counts the pages and moves the document out.
 */
#include "testsheet/paper_writer.h"

#include <QString>
#include <algorithm>
#include <utility>

#include "platform/text.h"
#include "testsheet/paper_parts.h"

PaperWriter::PaperWriter(const Sheet& sheet, const PaperFormat& format, TextMeasure& measure)
    : sheet_(sheet), measure_(measure) {
    doc_.format = format;
    doc_.title = ToQString(sheet.heading);
    left_ = format.margin;
    right_ = format.width - format.margin;
    // The page numbers stand in the bottom margin's last line.
    footerTop_ = format.height - format.margin - Height(kPaperTextSize);
    // Content stops a gap above the footer line on every page, numbered or not.
    bottom_ = footerTop_ - kPaperGap;
}

PaperDocument PaperWriter::Finish() {
    const std::size_t count = doc_.pages.size();
    // A one-page test stays unnumbered.
    if (count > 1) {
        for (std::size_t n = 0; n < count; ++n) {
            const Text number = "Seite " + IntToStr(static_cast<long long>(n) + 1) + " von " +
                                IntToStr(static_cast<long long>(count));
            Put(doc_.pages[n], right_ - Width(number), footerTop_, number, kPaperTextSize, false);
        }
    }
    // doc_ is moved out, so Finish runs once, after all content.
    return std::move(doc_);
}

void PaperWriter::NewPage() {
    doc_.pages.emplace_back();
    // y_ starts at the top margin; Header moves it below its rule.
    y_ = doc_.format.margin;
    Header();
    if (nameLine_) {
        NameLine();
    }
}

void PaperWriter::Room(double height) {
    // The second test lets a block taller than a page stand at the top of a fresh page instead of
    // opening empty pages without end.
    if (y_ + height > bottom_ && y_ > pageStart_) {
        NewPage();
    }
}

void PaperWriter::Header() {
    PaperPage& page = Page();
    const Text languages = sheet_.firstLanguage + " - " + sheet_.secondLanguage;
    // The version stands before the time, so a pupil's sheet says which it is.
    const Text time = sheet_.version.empty() ? sheet_.time : sheet_.version + ", " + sheet_.time;
    const double timeWidth = Width(time);
    const double lineHeight = Height(kPaperTextSize);
    // Languages get the line minus the time and the gap, but at least half the line: with a
    // 500-point line and a 300-point time, 250 instead of 188.
    const double languagesWidth = std::max(Width() - timeWidth - kPaperGap, Width() / 2);
    double rowTop = y_;
    double languagesBottom = y_;
    for (const Text& line : Wrap(languages, languagesWidth, kPaperTextSize, false)) {
        Put(page, left_, languagesBottom, line, kPaperTextSize, false);
        languagesBottom += kPaperLineStep;
    }
    // A time too long for the line's end gets a line of its own.
    if (timeWidth + kPaperGap + Width(languages) > Width() && languagesBottom > rowTop) {
        // E.g. languages 200 points wide: 300 + 12 + 200 > 500, so the time starts below the last
        // language line.
        rowTop = languagesBottom;
    }
    double timeBottom = rowTop;
    for (const Text& line : Wrap(time, Width(), kPaperTextSize, false)) {
        Put(page, right_ - Width(line), timeBottom, line, kPaperTextSize, false);
        timeBottom += kPaperLineStep;
    }
    // The last line's step is swapped for the text's real height, then 6 points: with one line
    // each, y_ ends lineHeight + 6 below the row's top.
    y_ = std::max(languagesBottom, timeBottom) - kPaperLineStep + lineHeight + 6;
    for (const Text& line : Wrap(sheet_.heading, Width(), kPaperHeadingSize, true)) {
        const double w = measure_.Width(line, kPaperHeadingSize, true);
        Put(page, left_ + (Width() - w) / 2, y_, line, kPaperHeadingSize, true);
        // Heading lines stand 1.3 times its size apart, 20.8 points at 16.
        y_ += 1.3 * kPaperHeadingSize;
    }
    y_ += 4;
    page.lines.push_back({left_, y_, right_, y_});
    y_ += 12;
    // So Room never breaks a page that holds only the header.
    pageStart_ = y_;
}

void PaperWriter::NameLine() {
    // Set before drawing, so each later NewPage repeats this line.
    nameLine_ = true;
    PaperPage& page = Page();
    // The three shares add up to the full line width.
    const std::pair<const char*, double> fields[] = {
        {"Name:", 0.5}, {"Klasse:", 0.2}, {"Datum:", 0.3}};
    double x = left_;
    const double baseline = y_ + measure_.Ascent(kPaperTextSize);
    for (const auto& [label, share] : fields) {
        const double end = x + share * Width();
        Put(page, x, y_, label, kPaperTextSize, false);
        const double from = x + Width(label) + 4;
        // Each answer line runs from 4 points after its label to a gap before the field's end, 2
        // points below the baseline.
        page.lines.push_back({from, baseline + 2, end - kPaperGap, baseline + 2});
        x = end;
    }
    y_ += kPaperNameLineStep;
    // Moved below the name line, so a page holding only header and name line is not broken again.
    pageStart_ = y_;
}

void PaperWriter::Paragraph(const Text& text, double width) {
    for (const Text& line : Wrap(text, width, kPaperTextSize, false)) {
        // Room is asked per line, so a paragraph may break between its lines.
        Room(kPaperLineStep);
        Put(Page(), left_, y_, line, kPaperTextSize, false);
        y_ += kPaperLineStep;
    }
}

double PaperWriter::GradeTableHeight(double width) {
    // Six equal cells; the lower bound that wraps to the most lines sets the height of the bounds
    // row.
    const double cell = width / 6;
    std::size_t boundLines = 1;
    for (const Text& bound : sheet_.lowerBounds) {
        boundLines = std::max(
            boundLines, Wrap(bound, cell - 2 * kPaperCellPadding, kPaperTextSize, false).size());
    }
    const double lineHeight = Height(kPaperTextSize);
    // Two rows, each padded above and below: the numbers row one text height, the bounds row one
    // text height plus a step per further line. Single-line bounds give 16 points plus twice the
    // text height.
    return 2 * (2 * kPaperCellPadding) + lineHeight + (boundLines - 1) * kPaperLineStep +
           lineHeight;
}

double PaperWriter::GradeTable(double top, double width, bool explain) {
    PaperPage& page = Page();
    double y = top;
    if (explain) {
        // The explanation takes the full table width, then 6 points before the box.
        for (const Text& line : Wrap(FromQString(QString::fromUtf16(kGradeTableExplanation)), width,
                                     kPaperTextSize, false)) {
            Put(page, left_, y, line, kPaperTextSize, false);
            y += kPaperLineStep;
        }
        y += 6;
    }
    const double cell = width / 6;
    const double lineHeight = Height(kPaperTextSize);
    const double numbersBottom = y + 2 * kPaperCellPadding + lineHeight;
    // Measured from below the explanation, so the returned bottom includes it.
    const double boundsBottom = y + GradeTableHeight(width);
    page.boxes.push_back({left_, y, left_ + 6 * cell, boundsBottom});
    page.lines.push_back({left_, numbersBottom, left_ + 6 * cell, numbersBottom});
    // The grade numbers first, then the bounds, row by row as read.
    for (std::size_t g = 0; g < 6; ++g) {
        const double cellLeft = left_ + g * cell;
        const Text number = IntToStr(static_cast<long long>(g) + 1);
        Put(page, cellLeft + (cell - Width(number)) / 2, y + kPaperCellPadding, number,
            kPaperTextSize, false);
        // No divider at the first cell, where the box's own edge stands.
        if (g > 0) {
            page.lines.push_back({cellLeft, y, cellLeft, boundsBottom});
        }
    }
    for (std::size_t g = 0; g < 6; ++g) {
        const double cellLeft = left_ + g * cell;
        double lineTop = numbersBottom + kPaperCellPadding;
        // Only the lower bounds are shown, read at indexes 0 to 5, so sheet_.lowerBounds must hold
        // six.
        for (const Text& line :
             Wrap(sheet_.lowerBounds[g], cell - 2 * kPaperCellPadding, kPaperTextSize, false)) {
            Put(page, cellLeft + (cell - Width(line)) / 2, lineTop, line, kPaperTextSize, false);
            lineTop += kPaperLineStep;
        }
    }
    return boundsBottom;
}

double PaperWriter::Width(const Text& text) {
    // Body text only: regular weight at kPaperTextSize.
    return measure_.Width(text, kPaperTextSize, false);
}

double PaperWriter::Height(double size) {
    return measure_.Ascent(size) + measure_.Descent(size);
}

TextList PaperWriter::Wrap(const Text& text, double width, double size, bool bold) {
    return WrapText(measure_, text, width, size, bold);
}

void PaperWriter::Put(PaperPage& page, double x, double top, const Text& text, double size,
                      bool bold) {
    // Empty lines place nothing, though callers still move y_ past them.
    if (text.empty()) {
        return;
    }
    // The baseline is stored as top plus ascent, beside the measured width and height.
    page.texts.push_back({x, top, top + measure_.Ascent(size), measure_.Width(text, size, bold),
                          Height(size), size, bold, text});
}
