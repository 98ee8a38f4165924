#pragma once
// The one way to read and set the caption of a control a learner can
// relabel: a button, check box or radio item, a label, a menu item, a menu
// of the menu bar, a window's title.
//
// A caption is kept whole, however long: the control hands back exactly
// what it was given, for the settings file. Only what the screen shows is
// cut (ShownText), and it shows as plain text: markup in a caption is
// drawn as typed, a title's "[*]" stands as "[*]".

#include <QString>

class QLabel;
class QObject;

// The caption last given through SetControlCaption, whole; the text the
// control shows when something else has set it since.
QString ControlCaption(const QObject* control);
void SetControlCaption(QObject* control, const QString& caption);

// Lets a label show "&" before a letter as that letter underlined, and "&&"
// as one "&", like the captions of buttons, without claiming the Alt+letter
// for itself: a label of this window has no input box to jump to, so the
// key stays with the button or menu that has the same letter.
void ShowAccessKey(QLabel* label);
