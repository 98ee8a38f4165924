#pragma once
// The few ways a test reaches the main window beyond what a learner does
// with its controls (found by name, control.h): run a handler by its name,
// read the state the handlers share, arrange a starting state, the outer
// size, the fade, the path the open dialog gave and the drag of Edit7.

#include <QDrag>
#include <QMetaObject>
#include <functional>

#include "app/main_window.h"
#include "relabel/caption_drag.h"

struct MainWindowSeams {
    // Runs the handler `handler` (e.g. "Button2Click") directly, as its
    // control does but without the guard that reports failures; a name
    // that is not a handler stops the test program.
    static void Run(TForm1& w, const char* handler) {
        if (!QMetaObject::invokeMethod(&w, handler, Qt::DirectConnection)) {
            qFatal("the main window has no handler %s", handler);
        }
    }
    // The close request of the window: true when it may close.
    static bool CloseQuery(TForm1& w) { return w.FormCloseQuery(); }
    // What the handlers share, to check what they did.
    static const AppState& State(const TForm1& w) { return w.state_; }
    // The same, to arrange where a test starts: the loaded words, a flag a
    // handler earlier in the learner's way would have set.
    static AppState& Arrange(TForm1& w) { return w.state_; }
    // As if the open dialog had last given `path`.
    static void ChooseInOpenDialog(TForm1& w, const QString& path) { w.OpenDialog1FileName = path; }
    static int OuterHeight(const TForm1& w) { return w.OuterHeight(); }
    static int OuterWidth(const TForm1& w) { return w.OuterWidth(); }
    static void SetOuterHeight(TForm1& w, int height) { w.SetOuterHeight(height); }
    // Alpha blending of the window, 0 transparent to 255 opaque.
    static quint8 AlphaBlend(const TForm1& w) { return w.alphaBlend_; }
    // What starts the platform's drag loop for Edit7; the offscreen
    // platform has none, so a test puts its own in.
    static std::function<void(QDrag&)>& DragRunner(TForm1& w) { return w.captionDrag_->runDrag; }
};
