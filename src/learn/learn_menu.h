#pragma once
// The item "Lernen..." of the menu Extras: enabled once words are loaded, it
// opens the learning window over the loaded words.

#include "learn/learn_session.h"

class TForm1;
namespace Ui {
class TForm1;
}

void WireLearnMenu(TForm1& form);
// What the item does; nothing while no words are loaded.
void Lernen1Click(TForm1& form);
// The directions asked, from the quiz's direction items (RadioGroup1): the
// learning window and the progress window count the same cards.
DirectionsAsked SelectedDirections(const Ui::TForm1& ui);
