// Building a new list: the new-list view, the add button and its rule, and
// Enter moving through the four boxes.

#include <QAction>
#include <QApplication>
#include <QComboBox>

#include "app/main_window.h"
#include "app/panel_steps.h"
#include "app/widget_text.h"
#include "lists/add_button_rule.h"
#include "lists/total_store.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "ui_main_window.h"

namespace {

// Locked boxes take the window's colour, unlocked ones the colour of an
// input field.
void SetLanguageBoxLocked(QComboBox* box, bool locked) {
    // The unlocked colour comes from the application's palette for the box, not from this copy, so
    // unlocking undoes the Window colour that an earlier lock stored in the box's own palette.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, locked ? palette.color(QPalette::Window)
                                            : QApplication::palette(box).color(QPalette::Base));
    box->setPalette(palette);
    // The enabled state doubles as the lock flag that Edit4KeyPress reads to decide where the
    // focus goes.
    box->setEnabled(!locked);
}

}  // namespace

// Reads the text and the selected item of both language boxes and the two word edits, lets
// AddButtonAllowed decide, and keeps the answer in CanAddPair so that the Enter handler can reuse
// it. The full form is asked for when a view opens; the change handlers pass false.
void TForm1::UpdateAddButton(bool fullForm) {
    const AddButtonInputs inputs{FromQString(ui_->ComboBox1->currentText()),
                                 FromQString(ui_->ComboBox2->currentText()),
                                 SelectedItem(ui_->ComboBox1),
                                 SelectedItem(ui_->ComboBox2),
                                 FromQString(ui_->Edit1->text()),
                                 FromQString(ui_->Edit4->text())};
    state_.CanAddPair = AddButtonAllowed(inputs, fullForm);
    ui_->Button3->setEnabled(state_.CanAddPair);
}

void TForm1::Button2Click() {
    SetOuterWidth(kOuterWidth);
    SetTestModeControlsVisible(false);
    ui_->RichEdit1->hide();
    UpdateAddButton(true);
    // A fresh list starts empty, and Button4Click refuses to save until its last first word is not
    // empty.
    state_.NewFirstWords.clear();
    state_.NewSecondWords.clear();
    SetCaption(ui_->Label1, QString());
    ui_->Button6->hide();
    SetNewListControlsVisible(true);
    ui_->Speichern1->setEnabled(true);
    ui_->Button2->hide();
    // The languages stay open until the first pair is added; Button3Click locks them again.
    SetLanguageBoxLocked(ui_->ComboBox1, false);
    SetLanguageBoxLocked(ui_->ComboBox2, false);
    ui_->ComboBox1->setFocus();
}

void TForm1::Neu1Click() {
    if (RenameArmedItem(ui_->Neu1)) {
        return;
    }
    Button2Click();
}

void TForm1::Button3Click() {
    try {
        const Text first = FromQString(ui_->Edit1->text());
        const Text second = FromQString(ui_->Edit4->text());
        // Duplicates are refused before the language names are checked, and neither refusal
        // changes the list or the flag.
        if (IsDuplicatePair(state_.NewFirstWords, state_.NewSecondWords, first, second)) {
            dialogs_.Message(QStringLiteral("Die Vokabel ist schon vorhanden."));
            return;
        }
        const Text firstLanguage = FromQString(ui_->ComboBox1->currentText());
        const Text secondLanguage = FromQString(ui_->ComboBox2->currentText());
        // Said while the languages can still be changed, not first when the
        // save finds no store for them.
        const QString refused = RefusedLanguagesText(firstLanguage, secondLanguage);
        if (!refused.isEmpty()) {
            dialogs_.Message(refused);
            return;
        }
        // The languages are taken only together with an accepted pair, so the list never holds
        // words under names that were refused.
        state_.FirstLanguage = firstLanguage;
        state_.SecondLanguage = secondLanguage;
        // Both words are pushed together, so the two lists keep the same length.
        state_.NewFirstWords.push_back(first);
        state_.NewSecondWords.push_back(second);
        SetCaption(ui_->Label1, QStringLiteral("Die Vokabel \"") + ui_->Edit1->text() +
                                    QStringLiteral("\" wurde mit der Übersetzung \"") +
                                    ui_->Edit4->text() + QStringLiteral("\" hinugefügt."));
        SetLanguageBoxLocked(ui_->ComboBox1, true);
        SetLanguageBoxLocked(ui_->ComboBox2, true);
        ui_->Edit1->setText(QString());
        ui_->Edit4->setText(QString());
        ui_->Edit1->setFocus();
    } catch (...) {
        // Any exception from reading the boxes or storing the pair ends in this one message.
        dialogs_.Message(QStringLiteral("Fehler!"));
    }
}

void TForm1::Edit1Change() {
    UpdateAddButton(false);
}
void TForm1::Edit4Change() {
    UpdateAddButton(false);
}
void TForm1::ComboBox1Change() {
    UpdateAddButton(false);
}
void TForm1::ComboBox2Change() {
    UpdateAddButton(false);
}

// Enter moves the focus from the first language box to the second, then to Edit1 and Edit4; Enter
// in Edit4 adds the pair.
void TForm1::ComboBox1KeyPress(char& key) {
    if (key == '\r') {
        ui_->ComboBox2->setFocus();
    }
}

void TForm1::ComboBox2KeyPress(char& key) {
    if (key == '\r') {
        ui_->Edit1->setFocus();
    }
}

void TForm1::Edit1KeyPress(char& key) {
    if (key == '\r') {
        ui_->Edit4->setFocus();
    }
}

void TForm1::Edit4KeyPress(char& key) {
    if (key != '\r') {
        return;
    }
    // Each test reads the flag afresh: a successful add clears it and locks
    // the language boxes, so the focus ends in Edit1.
    if (state_.CanAddPair) {
        Button3Click();
    }
    // After a refused add the flag is still set, so neither branch moves the focus and it stays in
    // Edit4.
    if (!state_.CanAddPair && ui_->ComboBox1->isEnabled()) {
        ui_->ComboBox1->setFocus();
    }
    if (!state_.CanAddPair && !ui_->ComboBox1->isEnabled()) {
        ui_->Edit1->setFocus();
    }
}
