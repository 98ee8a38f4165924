// Wires relabelling into the window: the drags of Edit7 and labels that
// show access keys. The rename modes' buttons and menus are connected with
// every other handler.

#include <QLabel>

#include "app/main_window.h"
#include "app/widget_text.h"
#include "relabel/caption_drag.h"
#include "ui_main_window.h"

void TForm1::SetUpRelabelling() {
    captionDrag = new CaptionDrag(*this);

    // A label shows "&" before a letter as that letter underlined, and "&&"
    // as one "&", like every other caption. Qt does so only for a label
    // with a buddy; a label is its own, so its access key moves no focus.
    // The status line shows the learner's words as typed; a label that
    // already names another control keeps that buddy.
    for (QLabel* label : ui->ClientArea->findChildren<QLabel*>()) {
        if (label != ui->Label1 && label->buddy() == nullptr) {
            label->setBuddy(label);
            SetCaption(label, label->text());
        }
    }
}
