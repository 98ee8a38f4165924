// Wires relabelling into the window: the drags of Edit7 and labels that
// show access keys. The rename modes' buttons and menus are connected with
// every other handler.

#include <QLabel>

#include "app/captions.h"
#include "app/main_window.h"
#include "app/widget_text.h"
#include "relabel/caption_drag.h"
#include "ui_main_window.h"

void TForm1::SetUpRelabelling() {
    captionDrag_ = new CaptionDrag(*this, ui_->Edit7, ui_->ClientArea, DropTargets(*ui_), dialogs_);

    // A label shows "&" before a letter as that letter underlined, and "&&"
    // as one "&", like every other caption, and leaves the Alt+letter to
    // the controls. The status line shows the learner's words as typed; a
    // label that names an input box keeps that buddy.
    for (QLabel* label : ui_->ClientArea->findChildren<QLabel*>()) {
        if (label != ui_->Label1 && label->buddy() == nullptr) {
            ShowAccessKey(label);
        }
    }
}
