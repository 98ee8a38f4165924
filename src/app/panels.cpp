// The settings area below the everyday controls, the fade-in at start and
// the boxes that show a grey placeholder while empty.

#include <QLineEdit>
#include <QTimer>

#include "app/main_window.h"
#include "app/panel_steps.h"
#include "app/widget_text.h"
#include "relabel/new_caption.h"
#include "ui_main_window.h"

namespace {

const QString kLanguagePlaceholder = QStringLiteral("Sprache");

}  // namespace

void TForm1::Button9Click() {
    SetOuterWidth(kOuterWidth);
    // The steps run one after another within the click; the track bar cannot
    // move in between, so one reading serves them all.
    for (int height :
         SettingsAreaHeights(OuterHeight(), ui_->CheckBox2->isChecked(), ui_->TrackBar1->value())) {
        SetOuterHeight(height);
    }
}

void TForm1::Timer1Timer() {
    bool done = false;
    alphaBlend_ = NextFadeAlpha(alphaBlend_, ui_->TrackBar1->value(), done);
    if (done) {
        Timer1->stop();
    }
    setWindowOpacity(alphaBlend_ / 255.0);
}

void TForm1::CheckBox2Click() {
    const bool effects = ui_->CheckBox2->isChecked();
    ui_->Label5->setEnabled(effects);
    ui_->TrackBar1->setEnabled(effects);
}

void TForm1::Edit5Enter() {
    EnterPlaceholderBox(ui_->Edit5, kLanguagePlaceholder);
}
void TForm1::Edit5Exit() {
    LeavePlaceholderBox(ui_->Edit5, kLanguagePlaceholder);
}
void TForm1::Edit6Enter() {
    EnterPlaceholderBox(ui_->Edit6, kLanguagePlaceholder);
}
void TForm1::Edit6Exit() {
    LeavePlaceholderBox(ui_->Edit6, kLanguagePlaceholder);
}
void TForm1::Edit7Enter() {
    EnterPlaceholderBox(ui_->Edit7, kEdit7Placeholder);
}
void TForm1::Edit7Exit() {
    LeavePlaceholderBox(ui_->Edit7, kEdit7Placeholder);
}
