/*
 * Small helpers that each act on one control: finding a combo item by its exact text, setting a
 * caption, recolouring text, and swapping a placeholder in and out of an edit box.
 */
#include "app/widget_text.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/captions.h"

int SelectedItem(const QComboBox* box) {
    const QString text = box->currentText();
    // Whole texts are compared, so with duplicate item texts the first index wins, and an edited
    // text that matches no item gives -1.
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) == text) {
            return i;
        }
    }
    return -1;
}

void SetCaption(QLabel* label, const QString& text) {
    SetControlCaption(label, text);
}

void SetTextColour(QWidget* widget, QRgb colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, QColor(colour));
    widget->setPalette(palette);
}

void EnterPlaceholderBox(QLineEdit* edit, const QString& placeholder) {
    if (edit->text() == placeholder) {
        edit->setText(QString());
    }
    SetTextColour(edit, kBlackText);
}

void LeavePlaceholderBox(QLineEdit* edit, const QString& placeholder) {
    if (edit->text().isEmpty()) {
        edit->setText(placeholder);
    }
    SetTextColour(edit, kGreyText);
}
