#pragma once
// What tests read and set of the main window beyond its handlers and
// controls: the outer size it keeps and the drag of Edit7.

#include "app/main_window.h"

class CaptionDrag;

struct TForm1TestAccess {
    static int OuterHeight(const TForm1& w) { return w.OuterHeight(); }
    static int OuterWidth(const TForm1& w) { return w.OuterWidth(); }
    static void SetOuterHeight(TForm1& w, int height) { w.SetOuterHeight(height); }
    static CaptionDrag& Drag(TForm1& w) { return *w.captionDrag; }
};
