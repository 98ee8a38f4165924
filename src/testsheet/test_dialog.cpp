#include "testsheet/test_dialog.h"

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Einen Vokabeltest erzeugen..."));
    setAttribute(Qt::WA_QuitOnClose, false);
}
