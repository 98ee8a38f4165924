#pragma once
// What drawing a sheet needs from a toolkit: a white rectangle with a black
// outline, text at a point, a line, and the size of a text. The layout works
// against this interface only, so it is tested without a display.

#include "platform/text_type.h"

class Canvas {
  public:
    virtual ~Canvas() = default;

    // Fills the pixels x1 .. x2 - 1, y1 .. y2 - 1 white and outlines them in
    // black, one pixel wide.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    // Black text on an opaque white background; (x, y) is its top-left corner.
    virtual void TextOut(int x, int y, const Text& text) = 0;
    // A black line from (x1, y1) up to but not including (x2, y2).
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual int TextWidth(const Text& text) = 0;
    virtual int TextHeight(const Text& text) = 0;
};
