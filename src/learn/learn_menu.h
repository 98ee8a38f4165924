#pragma once
// The item "Lernen..." of the menu Extras (TForm1::Extras1Click and
// TForm1::Lernen1Click are defined here): enabled once words are loaded, it
// opens the learning window over the loaded words.

#include "learn/learn_session.h"

class TForm1;
namespace Ui {
class TForm1;
}

// Runs Extras1Click before a shortcut of the window is matched, so Ctrl+L
// finds "Lernen..." enabled as soon as words are loaded.
void WatchLearnShortcut(TForm1& form);
// The directions asked, from the quiz's direction items (RadioGroup1): the
// learning window and the progress window count the same cards.
DirectionsAsked SelectedDirections(const Ui::TForm1& ui);
