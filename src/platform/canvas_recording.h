#pragma once
// A drawing kept as the canvas calls that made it, with the places and sizes
// they had where it was first drawn, so it can be drawn again on another
// device (a printer, a PDF page) exactly as it was shown, only at another
// scale. Plain data: no painter needed to keep or inspect it.

#include <QString>
#include <vector>

#include "platform/canvas.h"

struct CanvasStep {
    enum Kind { Rectangle, Text, Line } kind = Rectangle;
    // A rectangle's corners, a line's ends, or the box a text covered: its
    // top-left corner and its width and line height added.
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    ::Text text;  // texts only
};

// The font the texts were measured and drawn in.
struct CanvasFont {
    QString description;  // QFont::toString()
    double pixels = 0;    // its size in pixels of the drawing
    int ascent = 0;       // from a text's top to its baseline
};

struct CanvasRecording {
    int width = 0;  // the drawing area
    int height = 0;
    CanvasFont font;
    QString title;  // what a document made of it is called
    std::vector<CanvasStep> steps;
};

// Draws on `inner` and keeps every call in `into`, whose steps it starts
// afresh. Text sizes come from `inner`, so the layout is the inner one's.
class CanvasRecorder : public Canvas {
  public:
    CanvasRecorder(Canvas& inner, CanvasRecording& into);

    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const ::Text& text) override;
    void Line(int x1, int y1, int x2, int y2) override;
    int TextWidth(const ::Text& text) override;
    int TextHeight(const ::Text& text) override;

  private:
    Canvas& inner_;
    CanvasRecording& into_;
};
