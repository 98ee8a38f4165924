// Renaming menus: Button10 arms the mode for the two menus of the menu bar,
// Button11 the mode for the items under them; the next menu opened or item
// chosen takes Edit7's text.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "app/captions.h"
#include "app/main_window.h"
#include "platform/dialogs.h"
#include "relabel/new_caption.h"
#include "ui_main_window.h"

namespace {

// Runs when the menu opens, before it drops down. While the item mode is
// armed it comes first, and the menu keeps its caption.
void RenameArmedMenu(AppState& state, QLineEdit* edit7, QMenuBar* bar, QMenu* menu) {
    if (!state.MenuRenameArmed || state.ItemRenameArmed || !HoldsNewCaption(edit7->text())) {
        return;
    }
    SetControlCaption(menu, edit7->text());
    edit7->setText(QString());
    state.MenuRenameArmed = false;
    // A new title makes the menu bar lay its titles out anew, and it forgets
    // which one is open: opened from the keyboard, the menu closes again
    // and the highlight moves to the first title. Once the opening is over,
    // the renamed menu drops down with its title highlighted, as it does
    // when opened with the mouse.
    QTimer::singleShot(0, bar, [bar, menu] {
        // Still in the menu bar, which now marks another title.
        if (!menu->isVisible() && bar->activeAction() != nullptr) {
            bar->setActiveAction(menu->menuAction());
        }
    });
}

}  // namespace

void TForm1::Button10Click() {
    state_.MenuRenameArmed = !state_.MenuRenameArmed;
}

void TForm1::Button11Click() {
    state_.ItemRenameArmed = !state_.ItemRenameArmed;
    if (state_.ItemRenameArmed && !HoldsNewCaption(ui_->Edit7->text())) {
        state_.ItemRenameArmed = false;
    }
}

void TForm1::Datei1Click() {
    RenameArmedMenu(state_, ui_->Edit7, ui_->MainMenu1, ui_->Datei1);
}

void TForm1::Hilfe1Click() {
    RenameArmedMenu(state_, ui_->Edit7, ui_->MainMenu1, ui_->Hilfe1);
}

bool TForm1::RenameArmedItem(QAction* item) {
    if (!state_.ItemRenameArmed) {
        return false;
    }
    // Edit7 was looked at when the mode was armed; whatever it holds now,
    // the placeholder or nothing included, becomes the caption.
    SetControlCaption(item, ui_->Edit7->text());
    ui_->Edit7->setText(QString());
    state_.ItemRenameArmed = false;
    return true;
}

void TForm1::HilfebeidemUmbenenneneinesMens1Click() {
    if (RenameArmedItem(ui_->HilfebeidemUmbenenneneinesMens1)) {
        return;
    }
    dialogs_.Message(MenuRenameHelp(ControlCaption(ui_->Button10), ControlCaption(ui_->Button11)));
}
