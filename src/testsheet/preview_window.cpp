#include "testsheet/preview_window.h"

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Form2"));
    // Closing the main window ends the program, whatever else is open.
    setAttribute(Qt::WA_QuitOnClose, false);
}
