#pragma once
// "Liste bearbeiten..." in the main window's menu "Extras": a list file
// chosen in the open dialog opens in an editor window of its own. Several
// may be open, one file each; closing the main window asks each one with
// unsaved changes first.

#include <QString>

class ListEditor;
class TForm1;

void WireListEditing(TForm1& form);

// The editor of the file at `path`: the one already open for it, brought
// to the front, or a new one. Throws the German errors of reading.
ListEditor* OpenListEditor(TForm1& form, const QString& path);
