#pragma once
// The items "Lernstand..." and "Lernverlauf exportieren..." of the menu
// Extras: the progress window over the loaded words, and the review log
// saved as CSV.

class TForm1;
class ProgressWindow;

void WireProgressMenu(TForm1& form);
// What the items do. The progress window is returned for tests; it deletes
// itself when closed.
ProgressWindow* Lernstand1Click(TForm1& form);
void LernverlaufExportieren1Click(TForm1& form);
