// Program start: the application object, Qt's own texts in German, the three
// windows in their order, then the message loop until the main window closes.

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/main_window.h"
#include "platform/qt_dialogs.h"
#include "testsheet/preview_window.h"
#include "testsheet/test_dialog.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Paukomat"));

    QTranslator qtGerman;
    if (qtGerman.load(QStringLiteral("qtbase_de"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtGerman);
    }

    QtDialogs dialogs;
    TForm1 form1(dialogs);
    dialogs.SetParent(&form1);
    TForm2 form2;
    // The test dialog's boxes belong to the test dialog.
    QtDialogs testDialogs;
    TForm3 form3(testDialogs, form2, form1.OpenDialog1FileName);
    testDialogs.SetParent(&form3);
    form1.TestDialog = &form3;
    form1.show();
    return QApplication::exec();
}
