// The test flow of the main window: test mode, opening a list for the test
// and going on to the test dialog.

#include "app/main_window.h"
#include "platform/finally.h"
#include "ui_main_window.h"

void TForm1::Button12Click() {
    Button7Click();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Button6, ui->Button3, ui->Edit1,
                                                      ui->Edit4, ui->ComboBox1, ui->ComboBox2}) {
        w->hide();
    }
    SetTestModeControlsVisible(true);
    ui->Button14->setEnabled(!state.FirstWords.empty());
}

void TForm1::Button13Click() {
    ui->Button14->setEnabled(!state.FirstWords.empty());
    state.RepeatCounts.clear();
    // "Weiter" follows the loaded words also after a cancel or a failure.
    const Finally updateNext([this] { ui->Button14->setEnabled(!state.FirstWords.empty()); });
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
