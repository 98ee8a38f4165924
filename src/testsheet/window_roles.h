#pragma once
// Screen readers learn from a window's role that it is one: the test dialog
// is a dialog, the preview a window of its own. A plain QWidget made a
// window is told to them as a mere filler.

// Installs the roles once; every later call does nothing.
void AnnounceTestWindows();
