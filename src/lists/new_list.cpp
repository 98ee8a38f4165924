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
#include "ui_main_window.h"

namespace {

// Locked boxes take the window's colour, unlocked ones the colour of an
// input field.
void SetLanguageBoxLocked(QComboBox* box, bool locked) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, locked ? palette.color(QPalette::Window)
                                            : QApplication::palette(box).color(QPalette::Base));
    box->setPalette(palette);
    box->setEnabled(!locked);
}

}  // namespace

void TForm1::UpdateAddButton(bool fullForm) {
    const AddButtonInputs inputs{FromQString(ui->ComboBox1->currentText()),
                                 FromQString(ui->ComboBox2->currentText()),
                                 SelectedItem(ui->ComboBox1),
                                 SelectedItem(ui->ComboBox2),
                                 FromQString(ui->Edit1->text()),
                                 FromQString(ui->Edit4->text())};
    state.CanAddPair = AddButtonAllowed(inputs, fullForm);
    ui->Button3->setEnabled(state.CanAddPair);
}

void TForm1::Button2Click() {
    SetOuterWidth(kOuterWidth);
    SetTestModeControlsVisible(false);
    ui->RichEdit1->hide();
    UpdateAddButton(true);
    state.NewFirstWords.clear();
    state.NewSecondWords.clear();
    SetCaption(ui->Label1, QString());
    ui->Button6->hide();
    SetNewListControlsVisible(true);
    ui->Speichern1->setEnabled(true);
    ui->Button2->hide();
    SetLanguageBoxLocked(ui->ComboBox1, false);
    SetLanguageBoxLocked(ui->ComboBox2, false);
    ui->ComboBox1->setFocus();
}

void TForm1::Neu1Click() {
    if (RenameArmedItem(ui->Neu1)) {
        return;
    }
    Button2Click();
}

void TForm1::Button3Click() {
    try {
        const Text first = FromQString(ui->Edit1->text());
        const Text second = FromQString(ui->Edit4->text());
        if (IsDuplicatePair(state.NewFirstWords, state.NewSecondWords, first, second)) {
            dialogs.Message(QStringLiteral("Die Vokabel ist schon vorhanden."));
            return;
        }
        const Text firstLanguage = FromQString(ui->ComboBox1->currentText());
        const Text secondLanguage = FromQString(ui->ComboBox2->currentText());
        // Said while the languages can still be changed, not first when the
        // save finds no store for them.
        const QString refused = RefusedLanguagesText(firstLanguage, secondLanguage);
        if (!refused.isEmpty()) {
            dialogs.Message(refused);
            return;
        }
        state.FirstLanguage = firstLanguage;
        state.SecondLanguage = secondLanguage;
        state.NewFirstWords.push_back(first);
        state.NewSecondWords.push_back(second);
        SetCaption(ui->Label1, QStringLiteral("Die Vokabel \"") + ui->Edit1->text() +
                                   QStringLiteral("\" wurde mit der Übersetzung \"") +
                                   ui->Edit4->text() + QStringLiteral("\" hinugefügt."));
        SetLanguageBoxLocked(ui->ComboBox1, true);
        SetLanguageBoxLocked(ui->ComboBox2, true);
        ui->Edit1->setText(QString());
        ui->Edit4->setText(QString());
        ui->Edit1->setFocus();
    } catch (...) {
        dialogs.Message(QStringLiteral("Fehler!"));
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

void TForm1::ComboBox1KeyPress(char& key) {
    if (key == '\r') {
        ui->ComboBox2->setFocus();
    }
}

void TForm1::ComboBox2KeyPress(char& key) {
    if (key == '\r') {
        ui->Edit1->setFocus();
    }
}

void TForm1::Edit1KeyPress(char& key) {
    if (key == '\r') {
        ui->Edit4->setFocus();
    }
}

void TForm1::Edit4KeyPress(char& key) {
    if (key != '\r') {
        return;
    }
    // Each test reads the flag afresh: a successful add clears it and locks
    // the language boxes, so the focus ends in Edit1.
    if (state.CanAddPair) {
        Button3Click();
    }
    if (!state.CanAddPair && ui->ComboBox1->isEnabled()) {
        ui->ComboBox1->setFocus();
    }
    if (!state.CanAddPair && !ui->ComboBox1->isEnabled()) {
        ui->Edit1->setFocus();
    }
}
