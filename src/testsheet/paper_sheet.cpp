#include "testsheet/paper_sheet.h"

#include <QString>
#include <algorithm>
#include <utility>

namespace {

constexpr double kLineStep = 1.5 * kPaperTextSize;  // lines of one paragraph
constexpr double kGap = 12;                         // between things side by side
constexpr double kGradeBoxWidth = 110;
constexpr double kGradeBoxHeight = 80;
constexpr double kCellPadding = 4;
constexpr double kSignatureStep = 14 * kPointsPerMm;  // room to sign
constexpr double kWordShare = 0.45;                   // the word column's most of the width

Text Cp1252(const char16_t* text) {
    return FromQString(QString::fromUtf16(text));
}

class PaperWriter {
  public:
    PaperWriter(const Sheet& sheet, const PaperFormat& format, TextMeasure& measure)
        : sheet_(sheet), measure_(measure) {
        doc_.format = format;
        doc_.title = ToQString(sheet.heading);
        left_ = format.margin;
        right_ = format.width - format.margin;
        // The page numbers stand in the bottom margin's last line.
        footerTop_ = format.height - format.margin - Height(kPaperTextSize);
        bottom_ = footerTop_ - kGap;
    }

    PaperDocument Finish() {
        const std::size_t count = doc_.pages.size();
        if (count > 1) {
            for (std::size_t n = 0; n < count; ++n) {
                const Text number = "Seite " + IntToStr(static_cast<long long>(n) + 1) + " von " +
                                    IntToStr(static_cast<long long>(count));
                Put(doc_.pages[n], right_ - Width(number), footerTop_, number, kPaperTextSize,
                    false);
            }
        }
        return std::move(doc_);
    }

    void NewPage() {
        doc_.pages.emplace_back();
        y_ = doc_.format.margin;
        Header();
    }

    // Starts a new page unless `height` fits below what stands on this one.
    void Room(double height) {
        if (y_ + height > bottom_ && y_ > pageStart_) {
            NewPage();
        }
    }

    void Header() {
        PaperPage& page = Page();
        const Text languages = sheet_.firstLanguage + " - " + sheet_.secondLanguage;
        const double timeWidth = Width(sheet_.time);
        const double lineHeight = Height(kPaperTextSize);
        const double languagesWidth = std::max(Width() - timeWidth - kGap, Width() / 2);
        double rowTop = y_;
        double languagesBottom = y_;
        for (const Text& line : Wrap(languages, languagesWidth, kPaperTextSize, false)) {
            Put(page, left_, languagesBottom, line, kPaperTextSize, false);
            languagesBottom += kLineStep;
        }
        // A time too long for the line's end gets a line of its own.
        if (timeWidth + kGap + Width(languages) > Width() && languagesBottom > rowTop) {
            rowTop = languagesBottom;
        }
        double timeBottom = rowTop;
        for (const Text& line : Wrap(sheet_.time, Width(), kPaperTextSize, false)) {
            Put(page, right_ - Width(line), timeBottom, line, kPaperTextSize, false);
            timeBottom += kLineStep;
        }
        y_ = std::max(languagesBottom, timeBottom) - kLineStep + lineHeight + 6;
        for (const Text& line : Wrap(sheet_.heading, Width(), kPaperHeadingSize, true)) {
            const double w = measure_.Width(line, kPaperHeadingSize, true);
            Put(page, left_ + (Width() - w) / 2, y_, line, kPaperHeadingSize, true);
            y_ += 1.3 * kPaperHeadingSize;
        }
        y_ += 4;
        page.lines.push_back({left_, y_, right_, y_});
        y_ += 12;
        pageStart_ = y_;
    }

    // "Name: ____ Klasse: ____ Datum: ____" across the line.
    void NameLine() {
        PaperPage& page = Page();
        const std::pair<const char*, double> fields[] = {
            {"Name:", 0.5}, {"Klasse:", 0.2}, {"Datum:", 0.3}};
        double x = left_;
        const double baseline = y_ + measure_.Ascent(kPaperTextSize);
        for (const auto& [label, share] : fields) {
            const double end = x + share * Width();
            Put(page, x, y_, label, kPaperTextSize, false);
            const double from = x + Width(label) + 4;
            page.lines.push_back({from, baseline + 2, end - kGap, baseline + 2});
            x = end;
        }
        y_ += 2 * kLineStep;
        pageStart_ = y_;
    }

    void Paragraph(const Text& text, double width) {
        for (const Text& line : Wrap(text, width, kPaperTextSize, false)) {
            Room(kLineStep);
            Put(Page(), left_, y_, line, kPaperTextSize, false);
            y_ += kLineStep;
        }
    }

    void Words() {
        if (sheet_.words.empty()) {
            return;
        }
        double column = 0;
        for (const Text& word : sheet_.words) {
            column = std::max(column, Width(word));
        }
        column = std::min(column, kWordShare * Width());
        const double answerFrom = left_ + column + kGap;
        y_ += kLineStep / 2;
        for (const Text& word : sheet_.words) {
            const TextList lines = Wrap(word, column, kPaperTextSize, false);
            const double height = (lines.size() - 1) * kLineStep + Height(kPaperTextSize);
            Room(height);
            // The word's last line carries the answer line, on its baseline.
            double top = y_;
            for (const Text& line : lines) {
                Put(Page(), left_, top, line, kPaperTextSize, false);
                top += kLineStep;
            }
            const double baseline = top - kLineStep + measure_.Ascent(kPaperTextSize) + 1;
            Page().lines.push_back({answerFrom, baseline, right_, baseline});
            y_ += (lines.size() - 1) * kLineStep + kPaperWordStep;
        }
    }

    // The total points and the grade box beside the grade table.
    void Results() {
        const Text points = "/" + IntToStr(sheet_.totalPoints);
        const double boxLeft = right_ - kGradeBoxWidth;
        const double tableWidth = boxLeft - kGap - left_;
        TextList explanation;
        std::vector<TextList> numbers;
        std::vector<TextList> bounds;
        const double cell = tableWidth / 6;
        std::size_t boundLines = 1;
        if (sheet_.gradeTable) {
            explanation = Wrap(Cp1252(u"Hier kannst du ablesen, mit welcher Punktzahl, du welche "
                                      u"Note erreichst:"),
                               tableWidth, kPaperTextSize, false);
            for (std::size_t g = 0; g < 6; ++g) {
                bounds.push_back(
                    Wrap(sheet_.lowerBounds[g], cell - 2 * kCellPadding, kPaperTextSize, false));
                boundLines = std::max(boundLines, bounds.back().size());
            }
        }
        const double lineHeight = Height(kPaperTextSize);
        const double tableHeight = sheet_.gradeTable ? explanation.size() * kLineStep + 6 +
                                                           2 * (2 * kCellPadding) + lineHeight +
                                                           (boundLines - 1) * kLineStep + lineHeight
                                                     : 0;
        const double pointsHeight = kLineStep + 6;
        // The results and the lines below them stay together.
        Room(pointsHeight + std::max(kGradeBoxHeight, tableHeight) + kGap +
             BottomLineCount() * kSignatureStep);

        PaperPage& page = Page();
        // The points reached go on the line before the total.
        const double pointsWidth = Width(points);
        const double baseline = y_ + measure_.Ascent(kPaperTextSize);
        Put(page, right_ - pointsWidth, y_, points, kPaperTextSize, false);
        page.lines.push_back(
            {right_ - pointsWidth - 4 - 50, baseline + 2, right_ - pointsWidth - 4, baseline + 2});
        y_ += pointsHeight;

        const double top = y_;
        page.boxes.push_back({boxLeft, top, right_, top + kGradeBoxHeight});
        Put(page, boxLeft + 6, top + 4, "Note:", kPaperTextSize, false);

        double y = top;
        if (sheet_.gradeTable) {
            for (const Text& line : explanation) {
                Put(page, left_, y, line, kPaperTextSize, false);
                y += kLineStep;
            }
            y += 6;
            const double numbersBottom = y + 2 * kCellPadding + lineHeight;
            const double boundsBottom =
                numbersBottom + 2 * kCellPadding + (boundLines - 1) * kLineStep + lineHeight;
            page.boxes.push_back({left_, y, left_ + 6 * cell, boundsBottom});
            page.lines.push_back({left_, numbersBottom, left_ + 6 * cell, numbersBottom});
            // The grade numbers first, then the bounds, row by row as read.
            for (std::size_t g = 0; g < 6; ++g) {
                const double cellLeft = left_ + g * cell;
                const Text number = IntToStr(static_cast<long long>(g) + 1);
                Put(page, cellLeft + (cell - Width(number)) / 2, y + kCellPadding, number,
                    kPaperTextSize, false);
                if (g > 0) {
                    page.lines.push_back({cellLeft, y, cellLeft, boundsBottom});
                }
            }
            for (std::size_t g = 0; g < 6; ++g) {
                const double cellLeft = left_ + g * cell;
                double lineTop = numbersBottom + kCellPadding;
                for (const Text& line : bounds[g]) {
                    Put(page, cellLeft + (cell - Width(line)) / 2, lineTop, line, kPaperTextSize,
                        false);
                    lineTop += kLineStep;
                }
            }
            y = boundsBottom;
        }
        y_ = std::max(y, top + kGradeBoxHeight) + kGap;
    }

    // The average and the signatures, each a text followed by a line.
    void BottomLines() {
        const std::pair<bool, const char*> wanted[] = {
            {sheet_.averageLine, "Der Durchschnitt ist:"},
            {sheet_.teacherSignature, "Unterschrift des Lehrers:"},
            {sheet_.guardianSignature, "Unterschrift des Erziehungsberechtigten:"},
        };
        for (const auto& [on, label] : wanted) {
            if (!on) {
                continue;
            }
            const double lineLength = Text(label) == "Der Durchschnitt ist:" ? 60 : 180;
            y_ += kSignatureStep - kLineStep;
            Room(Height(kPaperTextSize));
            const double baseline = y_ + measure_.Ascent(kPaperTextSize);
            const double from = left_ + Width(label) + 6;
            Put(Page(), left_, y_, label, kPaperTextSize, false);
            Page().lines.push_back(
                {from, baseline + 2, std::min(from + lineLength, right_), baseline + 2});
            y_ += kLineStep;
        }
    }

    double Width() const { return right_ - left_; }

    int BottomLineCount() const {
        return int(sheet_.averageLine) + int(sheet_.teacherSignature) +
               int(sheet_.guardianSignature);
    }

  private:
    PaperPage& Page() { return doc_.pages.back(); }
    double Width(const Text& text) { return measure_.Width(text, kPaperTextSize, false); }
    double Height(double size) { return measure_.Ascent(size) + measure_.Descent(size); }
    TextList Wrap(const Text& text, double width, double size, bool bold) {
        return WrapText(measure_, text, width, size, bold);
    }
    void Put(PaperPage& page, double x, double top, const Text& text, double size, bool bold) {
        if (text.empty()) {
            return;
        }
        page.texts.push_back({x, top, top + measure_.Ascent(size), measure_.Width(text, size, bold),
                              Height(size), size, bold, text});
    }

    const Sheet& sheet_;
    TextMeasure& measure_;
    PaperDocument doc_;
    double left_ = 0;
    double right_ = 0;
    double bottom_ = 0;     // where the content ends
    double footerTop_ = 0;  // the page number's line
    double y_ = 0;          // the top of the next line
    double pageStart_ = 0;  // below the header of this page
};

}  // namespace

PaperDocument LayOutPaperSheet(const Sheet& sheet, const PaperFormat& format,
                               TextMeasure& measure) {
    PaperWriter writer(sheet, format, measure);
    writer.NewPage();
    writer.NameLine();
    writer.Paragraph(Cp1252(u"Bitte übersetze die folgenden Vokabeln von ") + sheet.firstLanguage +
                         " nach " + sheet.secondLanguage + ":",
                     writer.Width());
    writer.Words();
    writer.Results();
    writer.BottomLines();
    return writer.Finish();
}
