#include "app/windows.h"

Windows WireWindows(Dialogs& dialogs, Dialogs& testDialogs) {
    Windows windows;
    windows.form1 = std::make_unique<TForm1>(dialogs);
    windows.form2 = std::make_unique<TForm2>();
    windows.form3 =
        std::make_unique<TForm3>(testDialogs, *windows.form2, windows.form1->LastOpenedPath());
    windows.form1->SetTestDialog(windows.form3.get());
    return windows;
}
