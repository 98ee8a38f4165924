#pragma once
// The program's three windows, made in their order and wired to each other.
// main() and the window tests both start them here, so the tests see the
// windows as a learner does.

#include <QTranslator>
#include <memory>

#include "app/main_window.h"
#include "platform/qt_dialogs.h"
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

// What main() starts once the application is made: Qt's own texts in German
// where they are installed, the three windows wired to the desktop's dialogs
// (the test dialog's boxes belong to the test dialog), the main window
// shown. The start benchmark starts the same.
class ShownWindows {
  public:
    ShownWindows();
    ShownWindows(const ShownWindows&) = delete;
    ShownWindows& operator=(const ShownWindows&) = delete;
    TForm1& Main() const { return *windows_.form1; }

  private:
    QTranslator qtGerman_;
    QtDialogs dialogs_;
    QtDialogs testDialogs_;
    Windows windows_;
};
