#pragma once
// A document laid out for paper, in points (1/72 inch) from each page's
// top-left corner: texts at their natural width, lines and framed boxes.
// Plain data, made without a painter and drawn by any device (page_pdf.h).

#include <QString>
#include <vector>

#include "platform/text_type.h"

struct PaperText {
    double x = 0;         // left end
    double top = 0;       // top of the line the text stands in
    double baseline = 0;  // where the letters stand
    double width = 0;     // natural width, as measured
    double height = 0;    // ascent plus descent
    double size = 0;      // font size in points
    bool bold = false;
    ::Text text;
};

struct PaperLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

// A rectangle outlined, not filled: it never hides what lies beneath.
struct PaperBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct PaperPage {
    std::vector<PaperText> texts;  // in reading order
    std::vector<PaperLine> lines;
    std::vector<PaperBox> boxes;
};

// A page's size and the margins nothing is put into.
struct PaperFormat {
    double width = 0;
    double height = 0;
    double margin = 0;  // the same on every side
};

struct PaperDocument {
    PaperFormat format;
    QString title;
    std::vector<PaperPage> pages;
};

// The sizes of texts in the font a document is set in.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual double Width(const ::Text& text, double size, bool bold) = 0;
    // From a line's top to the baseline, and from there to its bottom.
    virtual double Ascent(double size) = 0;
    virtual double Descent(double size) = 0;
};

// `text` broken into lines no wider than `width`: between words where it
// can, inside a word that alone is wider. Never an empty list for a text
// that is not empty; an empty text gives no line.
TextList WrapText(TextMeasure& measure, const ::Text& text, double width, double size, bool bold);

// Points per millimetre.
inline constexpr double kPointsPerMm = 72.0 / 25.4;

enum class PaperSize { A4, Letter };

// A4 or Letter upright, with `minimumMargin` points or 15 mm, whichever is
// larger, on every side.
PaperFormat FormatOf(PaperSize size, double minimumMargin = 0);

// The paper of a locale: Letter where its paper is 216 mm wide (LC_PAPER of
// the United States and Canada) or where it measures in US units, else A4.
PaperSize PaperForLocale(int paperWidthMm, bool usMeasurement);

// The paper of this system's locale (LC_PAPER, else its measurement system).
PaperSize SystemPaper();
