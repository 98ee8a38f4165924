#pragma once
// A canvas that keeps what is drawn, with every character 6 pixels wide and
// every line 13 high, so a layout's coordinates can be checked by hand.

#include <vector>

#include "platform/canvas.h"

struct DrawnItem {
    enum Kind { Rectangle, Text, Line } kind;
    int x1, y1, x2, y2;  // a text's top-left corner in x1, y1
    ::Text text;
};

class RecordingCanvas : public Canvas {
  public:
    static constexpr int kCharWidth = 6;
    static constexpr int kLineHeight = 13;

    std::vector<DrawnItem> items;

    void Rectangle(int x1, int y1, int x2, int y2) override {
        items.push_back({DrawnItem::Rectangle, x1, y1, x2, y2, {}});
    }
    void TextOut(int x, int y, const ::Text& text) override {
        items.push_back({DrawnItem::Text, x, y, x, y, text});
    }
    void Line(int x1, int y1, int x2, int y2) override {
        items.push_back({DrawnItem::Line, x1, y1, x2, y2, {}});
    }
    int TextWidth(const ::Text& text) override { return kCharWidth * int(text.size()); }
    int TextHeight(const ::Text& /*text*/) override { return kLineHeight; }

    // The first item that drew `text`; nullptr when it was not drawn.
    const DrawnItem* FindText(const ::Text& text) const {
        for (const DrawnItem& item : items) {
            if (item.kind == DrawnItem::Text && item.text == text) {
                return &item;
            }
        }
        return nullptr;
    }
};
