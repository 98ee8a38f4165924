#pragma once
// "Liste bearbeiten..." in the main window's menu "Extras"
// (TForm1::ListeBearbeiten1Click and TForm1::OpenListEditor are defined
// here): a list file chosen in the open dialog opens in an editor window of
// its own. Several may be open, one file each.

class TForm1;

// Closing the main window asks each editor with unsaved changes first;
// Abbrechen there keeps everything open.
void WatchEditorsOnClose(TForm1& form);
