#pragma once
// The item "Lernen..." of the menu Extras: enabled once words are loaded, it
// opens the learning window over the loaded words.

class TForm1;

void WireLearnMenu(TForm1& form);
// What the item does; nothing while no words are loaded.
void Lernen1Click(TForm1& form);
