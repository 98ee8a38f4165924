#pragma once
// The text of single controls: a combo box's selected item, a label's
// caption, and the grey placeholder of an edit box. They need the control
// only, not the window.

#include <QRgb>

class QComboBox;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

// The item whose text equals the box's text exactly, otherwise -1.
int SelectedItem(const QComboBox* box);
// Sets a label's text, shown as typed, and lets it take the size of the
// text (SetControlCaption).
void SetCaption(QLabel* label, const QString& text);

// Text colours of the boxes that show a placeholder: grey while the box is
// left, black while it has the focus.
inline constexpr QRgb kGreyText = 0x808080;
inline constexpr QRgb kBlackText = 0x000000;
void SetTextColour(QWidget* widget, QRgb colour);
// A box that shows a grey placeholder while it is empty and left: entering
// clears the placeholder and turns the text black, leaving puts it back.
void EnterPlaceholderBox(QLineEdit* edit, const QString& placeholder);
void LeavePlaceholderBox(QLineEdit* edit, const QString& placeholder);
