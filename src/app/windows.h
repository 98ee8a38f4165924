#pragma once
// The program's three windows, made in their order and wired to each other.
// main() and the window tests both start them here, so the tests see the
// windows as a learner does.

#include <memory>

#include "app/main_window.h"
#include "testsheet/preview_window.h"
#include "testsheet/test_dialog.h"

class Dialogs;

struct Windows {
    std::unique_ptr<TForm1> form1;
    // The preview of a test sheet.
    std::unique_ptr<TForm2> form2;
    // The test dialog.
    std::unique_ptr<TForm3> form3;
};

// `testDialogs` answer for the test dialog; the test dialog draws on the
// preview, starts in the folder last chosen in the main window and is what
// the main window shows as its test dialog.
Windows WireWindows(Dialogs& dialogs, Dialogs& testDialogs);
