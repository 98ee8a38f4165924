#pragma once
// A paper document (paper.h) as a PDF: texts as text in an outline font at
// their natural width, lines and boxes as vector paths, one PDF page per page.

#include <QByteArray>
#include <QFont>
#include <QPaintDevice>
#include <map>
#include <memory>

#include "platform/paper.h"

class QPainter;

// Sizes of texts in the paper font, measured at a fixed fine resolution, so
// the layout is the same whatever screen the program runs on.
class PaperFontMeasure : public TextMeasure {
  public:
    PaperFontMeasure();
    ~PaperFontMeasure() override;

    double Width(const ::Text& text, double size, bool bold) override;
    double Ascent(double size) override;
    double Descent(double size) override;

  private:
    std::unique_ptr<QPaintDevice> device_;
};

// The font texts are set in on paper: "DejaVu Sans", an outline font, set
// without ligatures.
QFont PaperFont(double size, bool bold);

// Whether that font is installed; without it Qt falls back to another
// sans-serif font, and the layout is measured with that one.
bool PaperFontInstalled();
// "DejaVu Sans"
QString PaperFontFamily();

// Draws one page on a device whose origin is the page's top-left corner,
// `dotsPerPoint` device pixels to the point.
void DrawPaperPage(QPainter& painter, const PaperPage& page, double dotsPerPoint);

// The document as the bytes of a PDF, titled with its title (cut to a
// length any viewer shows), by Paukomat.
QByteArray PaperPdf(const PaperDocument& document);
