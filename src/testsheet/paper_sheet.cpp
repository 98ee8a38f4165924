/*
 * Lays out a test sheet for paper through PaperWriter: LayOutPaperSheet opens the first page and
 * adds the name line and the instruction, then the words, the results block and the bottom lines,
 * and Finish numbers the pages. Words must run before Results and BottomLines because it alone
 * settles tight_, which ResultsHeight, Results and BottomLines read to place the average and pick
 * the signature distance. ResultsHeight adds up the same heights that Results and BottomLines move
 * y_ by, so Room can keep that whole block on one page.
 */
#include "testsheet/paper_sheet.h"

#include <QString>
#include <algorithm>
#include <utility>

#include "platform/text.h"
#include "testsheet/paper_parts.h"

namespace {

// Turns a UTF-16 literal into Text by way of QString.
Text Cp1252(const char16_t* text) {
    return FromQString(QString::fromUtf16(text));
}

}  // namespace

// With averageLine, teacherSignature and guardianSignature all set, this is 3 on a normal page and
// 2 on a tight one.
int PaperWriter::BottomLineCount() const {
    // On a tight page the average stands beside the points.
    return int(sheet_.averageLine && !tight_) + int(sheet_.teacherSignature) +
           int(sheet_.guardianSignature);
}

double PaperWriter::BottomLinesHeight() const {
    return BottomLineCount() * (tight_ ? kPaperTightSignatureStep : kPaperSignatureStep);
}

double PaperWriter::ResultsHeight() {
    // The table gets the line's width left of the grade box and the gap, as in Results.
    const double tableWidth = right_ - kPaperGradeBoxWidth - kPaperGap - left_;
    double tableHeight = 0;
    if (sheet_.gradeTable) {
        // Explanation lines, the 6 points after them and the table box: what GradeTable draws with
        // explain set.
        tableHeight =
            Wrap(Cp1252(kGradeTableExplanation), tableWidth, kPaperTextSize, false).size() *
                kPaperLineStep +
            6 + GradeTableHeight(tableWidth);
    }
    // The points row, as Results moves y_ past it.
    const double pointsHeight = kPaperLineStep + 6;
    // Box and table stand side by side, so only the taller one counts; the gap is the one Results
    // adds below them.
    return pointsHeight + std::max(kPaperGradeBoxHeight, tableHeight) + kPaperGap +
           BottomLinesHeight();
}

double PaperWriter::WordColumn() {
    double column = 0;
    for (const Text& word : sheet_.words) {
        column = std::max(column, Width(word));
    }
    // Words wider than this cap wrap inside the column in the loop of Words.
    return std::min(column, kPaperWordShare * Width());
}

void PaperWriter::Words() {
    if (sheet_.words.empty()) {
        return;
    }
    const double column = WordColumn();
    const double answerFrom = left_ + column + kPaperGap;
    y_ += kPaperLineStep / 2;

    // The lines the words take beyond one each, and what is left for the
    // word lines on this page at either distance.
    std::vector<TextList> lines;
    lines.reserve(sheet_.words.size());
    double extra = 0;
    for (const Text& word : sheet_.words) {
        lines.push_back(Wrap(word, column, kPaperTextSize, false));
        // A word that wraps to three lines adds 2 × kPaperLineStep here.
        extra += (lines.back().size() - 1) * kPaperLineStep;
    }
    const double count = static_cast<double>(sheet_.words.size());
    // A hair less, so the sums of the steps never tip the results over.
    const auto stepFitting = [&] {
        return (bottom_ - y_ - extra - ResultsHeight()) / count - 0.01;
    };
    // Tried only while the sheet is still on its first page.
    if (OnFirstPage() && stepFitting() < kPaperWordStep) {
        // tight_ is set before the step is measured again, so ResultsHeight counts the compact
        // block: the average beside the points and the shorter signature steps. Say that block
        // leaves 140 mm for 20 words: 7 mm each, not below 6.5 mm, so wordStep_ becomes 7 mm less
        // 0.01 points.
        tight_ = true;
        const double step = stepFitting();
        if (step >= kPaperTightWordStep) {
            wordStep_ = std::min(step, kPaperWordStep);
        } else {
            tight_ = false;  // more than a page even so: the usual distances
        }
    }

    for (const TextList& wordLines : lines) {
        // Room gets the word's whole height, so a wrapped word is never split across pages.
        const double height = (wordLines.size() - 1) * kPaperLineStep + Height(kPaperTextSize);
        Room(height);
        // The word's last line carries the answer line, on its baseline.
        double top = y_;
        for (const Text& line : wordLines) {
            Put(Page(), left_, top, line, kPaperTextSize, false);
            top += kPaperLineStep;
        }
        // top has gone one step past the last line, so step back, then down by the ascent and one
        // point more.
        const double baseline = top - kPaperLineStep + measure_.Ascent(kPaperTextSize) + 1;
        Page().lines.push_back({answerFrom, baseline, right_, baseline});
        // The extra wrapped lines plus wordStep_; the last word's step stays in y_, before the
        // results.
        y_ += (wordLines.size() - 1) * kPaperLineStep + wordStep_;
    }
}

// The total points and the grade box beside the grade table.
void PaperWriter::Results() {
    // The total as a slash and the number, e.g. "/40" for 40 points.
    const Text points = "/" + IntToStr(sheet_.totalPoints);
    const double boxLeft = right_ - kPaperGradeBoxWidth;
    const double tableWidth = boxLeft - kPaperGap - left_;
    // The results and the lines below them stay together.
    Room(ResultsHeight());

    // The reference stays valid, since nothing after Room in this method adds a page.
    PaperPage& page = Page();
    // The points reached go on the line before the total.
    const double pointsWidth = Width(points);
    const double baseline = y_ + measure_.Ascent(kPaperTextSize);
    Put(page, right_ - pointsWidth, y_, points, kPaperTextSize, false);
    // A 50-point line ending 4 points left of the total, 2 points below the baseline.
    page.lines.push_back(
        {right_ - pointsWidth - 4 - 50, baseline + 2, right_ - pointsWidth - 4, baseline + 2});
    // On a tight page the average goes on the points row, and BottomLines leaves it out.
    if (tight_ && sheet_.averageLine) {
        const Text label = "Der Durchschnitt ist:";
        const double from = left_ + Width(label) + 6;
        Put(page, left_, y_, label, kPaperTextSize, false);
        page.lines.push_back({from, baseline + 2, from + 60, baseline + 2});
    }
    y_ += kPaperLineStep + 6;

    const double top = y_;
    page.boxes.push_back({boxLeft, top, right_, top + kPaperGradeBoxHeight});
    Put(page, boxLeft + 6, top + 4, "Note:", kPaperTextSize, false);
    const double tableBottom = sheet_.gradeTable ? GradeTable(top, tableWidth, true) : top;
    // Below whichever of box and table ends lower, as ResultsHeight counts.
    y_ = std::max(tableBottom, top + kPaperGradeBoxHeight) + kPaperGap;
}

// The average and the signatures, each a text followed by a line.
void PaperWriter::BottomLines() {
    const std::pair<bool, const char*> wanted[] = {
        {sheet_.averageLine && !tight_, "Der Durchschnitt ist:"},
        {sheet_.teacherSignature, "Unterschrift des Lehrers:"},
        {sheet_.guardianSignature, "Unterschrift des Erziehungsberechtigten:"},
    };
    const double step = tight_ ? kPaperTightSignatureStep : kPaperSignatureStep;
    for (const auto& [on, label] : wanted) {
        if (!on) {
            continue;
        }
        // The average gets a 60-point line, the signatures 180, each cut at the right margin.
        const double lineLength = Text(label) == "Der Durchschnitt ist:" ? 60 : 180;
        // With the kPaperLineStep added after the text, each entry moves y_ by one full step, as
        // BottomLinesHeight counts.
        y_ += step - kPaperLineStep;
        // Results reserved room for these lines, so this starts a page only when the text still
        // passes bottom_.
        Room(Height(kPaperTextSize));
        const double baseline = y_ + measure_.Ascent(kPaperTextSize);
        const double from = left_ + Width(label) + 6;
        Put(Page(), left_, y_, label, kPaperTextSize, false);
        Page().lines.push_back(
            {from, baseline + 2, std::min(from + lineLength, right_), baseline + 2});
        y_ += kPaperLineStep;
    }
}

PaperDocument LayOutPaperSheet(const Sheet& sheet, const PaperFormat& format,
                               TextMeasure& measure) {
    PaperWriter writer(sheet, format, measure);
    // NameLine runs after the first NewPage and sets the flag that makes every later page repeat
    // it.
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
