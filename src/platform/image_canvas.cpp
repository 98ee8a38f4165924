#include "platform/image_canvas.h"

#include <QFontInfo>
#include <cstdlib>

#include "platform/text.h"

namespace {

// Pure black on white. Without smoothing, glyphs placed at fractional
// advances open gaps inside words ("Deuts ch"); full hinting keeps every
// glyph on whole pixels.
QFont Unsmoothed(QFont font) {
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace

ImageCanvas::ImageCanvas(QImage& image, const QFont& font)
    : font_(Unsmoothed(font)), metrics_(font_, &image), painter_(&image) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    painter_.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter_.setBrush(Qt::NoBrush);
    painter_.setFont(font_);
}

void ImageCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) {
        return;
    }
    painter_.fillRect(x1, y1, x2 - x1, y2 - y1, Qt::white);
    // A 1-pixel pen outlines x .. x + w, so the last pixel is x2 - 1.
    painter_.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void ImageCanvas::TextOut(int x, int y, const Text& text) {
    if (text.empty()) {
        return;
    }
    const QString s = ToQString(text);
    painter_.fillRect(x, y, metrics_.horizontalAdvance(s), metrics_.height(), Qt::white);
    painter_.drawText(x, y + metrics_.ascent(), s);
}

void ImageCanvas::Line(int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) {
        return;
    }
    // QPainter includes the end point; the line stops one step before it.
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    if (std::abs(dx) >= std::abs(dy)) {
        x2 -= dx > 0 ? 1 : -1;
    } else {
        y2 -= dy > 0 ? 1 : -1;
    }
    painter_.drawLine(x1, y1, x2, y2);
}

int ImageCanvas::TextWidth(const Text& text) {
    return metrics_.horizontalAdvance(ToQString(text));
}

int ImageCanvas::TextHeight(const Text& /*text*/) {
    // One line of the font, whatever the text holds.
    return metrics_.height();
}

CanvasFont ImageCanvas::Font() const {
    return {font_.toString(), static_cast<double>(QFontInfo(font_).pixelSize()), metrics_.ascent()};
}
