#include "testsheet/sheet.h"

#include <QString>
#include <utility>

#include "platform/text.h"

namespace {

constexpr int kLineStep = 14;
constexpr int kBottomLineStep = 22;

Text Cp1252(const char16_t* text) {
    return FromQString(QString::fromUtf16(text));
}

// The row of lower bounds, each followed by one blank.
Text LowerBoundRow(const std::array<Text, 6>& lowerBounds) {
    Text row;
    for (const Text& bound : lowerBounds) {
        row += bound + " ";
    }
    return row;
}

// Left x of the grade numbers "1" to "6", each centred over its value in the
// row; "6" stands one blank further left than the others' rule would put it.
std::array<int, 6> GradeNumberPositions(Canvas& canvas, const std::array<Text, 6>& b) {
    std::array<int, 6> left{};
    int before = 0;  // width of the values before this one, each with its blank
    for (std::size_t g = 0; g < 5; ++g) {
        left[g] = kSheetMargin + before + canvas.TextWidth(b[g]) / 2;
        before += canvas.TextWidth(b[g] + " ");
    }
    // The first five joined by blanks, without the blank after the fifth.
    const Text firstFive = b[0] + " " + b[1] + " " + b[2] + " " + b[3] + " " + b[4];
    left[5] = kSheetMargin + canvas.TextWidth(firstFive) + canvas.TextWidth(b[5]) / 2;
    return left;
}

}  // namespace

Text WordLine(const Text& word) {
    return word + " - " + Text(word.size(), '_');
}

void DrawSheet(Canvas& canvas, const Sheet& s) {
    const int w = s.width;
    const int fw = s.outerWidth;

    canvas.Rectangle(0, 0, w, s.height);
    canvas.TextOut(kSheetMargin, 17, s.firstLanguage + " - " + s.secondLanguage);
    canvas.TextOut(w / 2 - canvas.TextWidth(s.heading) / 2, 17, s.heading);
    canvas.TextOut(w - kSheetMargin - canvas.TextWidth(s.time), 17, s.time);
    canvas.Line(kSheetMargin, 31, w - kSheetMargin, 31);
    canvas.TextOut(kSheetMargin, 56,
                   Cp1252(u"Bitte übersetze die folgenden Vokabeln von ") + s.firstLanguage +
                       " nach " + s.secondLanguage + ":");

    int y = 77;
    for (const Text& word : s.words) {
        canvas.TextOut(kSheetMargin, y, WordLine(word));
        y += kLineStep;
    }
    const int y0 = y;

    const Text points = "/" + IntToStr(s.totalPoints);
    canvas.TextOut(w - kSheetMargin - canvas.TextWidth(points) / 2, y0 + 2, points);
    // The grade box is placed from the window's outer width, not the image's.
    canvas.Rectangle(fw - 100, y0 + 20, fw - kSheetMargin, y0 + 122);
    canvas.TextOut(fw - 96, y0 + 22, "Note:");

    int bottom = y0 + 44;
    if (s.gradeTable) {
        canvas.TextOut(kSheetMargin, y0 + 22, "Hier kannst du ablesen, mit welcher Punktzahl,");
        canvas.TextOut(kSheetMargin, y0 + 36, "du welche Note erreichst:");
        const Text row = LowerBoundRow(s.lowerBounds);
        const int lineHeight = canvas.TextHeight(s.topBound);
        canvas.Rectangle(14, y0 + 54, canvas.TextWidth(row) + 20, y0 + 61 + 2 * lineHeight);
        const std::array<int, 6> left = GradeNumberPositions(canvas, s.lowerBounds);
        for (std::size_t g = 0; g < left.size(); ++g) {
            canvas.TextOut(left[g], y0 + 56, IntToStr(static_cast<long long>(g) + 1));
        }
        canvas.TextOut(kSheetMargin, y0 + 70, row);
        bottom = y0 + 92;
    }
    // The teacher's line comes before the guardian's.
    const std::array<std::pair<bool, const char*>, 3> bottomLines = {{
        {s.averageLine, "Der Durchschnitt ist: ___"},
        {s.teacherSignature, "Unterschrift des Lehrers: ___________________"},
        {s.guardianSignature, "Unterschrift des Erziehungsberechtigten: ___________________"},
    }};
    for (const auto& [wanted, text] : bottomLines) {
        if (wanted) {
            canvas.TextOut(kSheetMargin, bottom, text);
            bottom += kBottomLineStep;
        }
    }
}
