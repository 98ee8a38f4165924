#pragma once
// The canvas drawn with QPainter on an image, in one font.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "platform/canvas.h"
#include "platform/canvas_recording.h"

class ImageCanvas : public Canvas {
  public:
    // Draws on `image` (kept by the caller) in `font`, without smoothing, so
    // the sheet is black on white only.
    ImageCanvas(QImage& image, const QFont& font);

    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const Text& text) override;
    void Line(int x1, int y1, int x2, int y2) override;
    int TextWidth(const Text& text) override;
    int TextHeight(const Text& text) override;

    // The font as the texts are measured in it, for a recording.
    CanvasFont Font() const;

  private:
    QFont font_;
    QFontMetrics metrics_;
    QPainter painter_;
};
