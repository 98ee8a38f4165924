#pragma once
// What tests reach of the main window beyond its public handlers: its
// controls, the state its handlers share, the timers, the path last opened,
// the alpha value, the outer size it keeps and the drag of Edit7.

#include "app/main_window.h"

class CaptionDrag;
class QAction;
class QMenu;
class QTimer;

struct TForm1TestAccess {
    static ::Ui::TForm1& Ui(TForm1& w) { return *w.ui; }
    static AppState& State(TForm1& w) { return w.state; }
    static QMenu* PopupMenu1(TForm1& w) { return w.PopupMenu1; }
    static QAction* Neu2(TForm1& w) { return w.Neu2; }
    static QAction* Laden2(TForm1& w) { return w.Laden2; }
    static QAction* Beenden2(TForm1& w) { return w.Beenden2; }
    static QTimer* Timer1(TForm1& w) { return w.Timer1; }
    static QTimer* Timer2(TForm1& w) { return w.Timer2; }
    static QTimer* Timer3(TForm1& w) { return w.Timer3; }
    static QTimer* Timer4(TForm1& w) { return w.Timer4; }
    static QString& OpenDialog1FileName(TForm1& w) { return w.OpenDialog1FileName; }
    static quint8 AlphaBlendValue(const TForm1& w) { return w.alphaBlend_; }
    static int OuterHeight(const TForm1& w) { return w.OuterHeight(); }
    static int OuterWidth(const TForm1& w) { return w.OuterWidth(); }
    static void SetOuterHeight(TForm1& w, int height) { w.SetOuterHeight(height); }
    static CaptionDrag& Drag(TForm1& w) { return *w.captionDrag_; }
};
