/*
 * Builds the three windows in the order their references need and shows the main one.
 */
#include "app/windows.h"

#include <QApplication>
#include <QLibraryInfo>

Windows WireWindows(Dialogs& dialogs, Dialogs& testDialogs) {
    Windows windows;
    windows.form1 = std::make_unique<TForm1>(dialogs);
    windows.form2 = std::make_unique<TForm2>();
    // The test dialog takes references to the preview and to the main window's last-opened path,
    // so both must exist before it is made.
    windows.form3 =
        std::make_unique<TForm3>(testDialogs, *windows.form2, windows.form1->LastOpenedPath());
    windows.form1->SetTestDialog(windows.form3.get());
    return windows;
}

ShownWindows::ShownWindows() {
    if (qtGerman_.load(QStringLiteral("qtbase_de"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtGerman_);
    }
    windows_ = WireWindows(dialogs_, testDialogs_);
    // Each set of dialogs opens its boxes over its own window.
    dialogs_.SetParent(windows_.form1.get());
    testDialogs_.SetParent(windows_.form3.get());
    windows_.form1->show();
}
