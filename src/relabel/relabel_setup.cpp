// Wires relabelling into the window: the drags of Edit7, the two buttons
// and menus of the rename modes, and labels that show access keys.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "app/main_window.h"
#include "platform/guard.h"
#include "relabel/caption_drag.h"
#include "ui_main_window.h"

void TForm1::SetUpRelabelling() {
    captionDrag = new CaptionDrag(*this);

    auto run = [this](void (TForm1::*handler)()) {
        return [this, handler] { RunGuarded(dialogs, [this, handler] { (this->*handler)(); }); };
    };
    connect(ui->Button10, &QAbstractButton::clicked, this, run(&TForm1::Button10Click));
    connect(ui->Button11, &QAbstractButton::clicked, this, run(&TForm1::Button11Click));
    connect(ui->Datei1, &QMenu::aboutToShow, this, run(&TForm1::Datei1Click));
    connect(ui->Hilfe1, &QMenu::aboutToShow, this, run(&TForm1::Hilfe1Click));
    connect(ui->HilfebeidemUmbenenneneinesMens1, &QAction::triggered, this,
            run(&TForm1::HilfebeidemUmbenenneneinesMens1Click));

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
