// The test flow of the main window: test mode, opening a list for the test
// and going on to the test dialog.

#include "app/main_window.h"
#include "platform/finally.h"
#include "ui_main_window.h"

void TForm1::Button12Click() {
    Button7Click();
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Button6, ui_->Button3, ui_->Edit1,
                                                      ui_->Edit4, ui_->ComboBox1, ui_->ComboBox2}) {
        w->hide();
    }
    SetTestModeControlsVisible(true);
    ui_->Button14->setEnabled(!state_.FirstWords.empty());
}

void TForm1::Button13Click() {
    ui_->Button14->setEnabled(!state_.FirstWords.empty());
    state_.RepeatCounts.clear();
    // "Weiter" follows the loaded words also after a cancel or a failure.
    const Finally updateNext([this] { ui_->Button14->setEnabled(!state_.FirstWords.empty()); });
    ReadListFromOpenDialog();
}

void TForm1::Button14Click() {
    if (testDialog_ != nullptr) {
        testDialog_->show();
        testDialog_->raise();
        testDialog_->activateWindow();
    }
    SetTestModeControlsVisible(false);
}
