#pragma once
// The controls that take a caption dropped from Edit7, with their handlers.

#include <vector>

class QObject;
class QWidget;
class TForm1;
namespace Ui {
class TForm1;
}

struct DropTarget {
    QWidget* control;
    bool (TForm1::*dragOver)(QObject* Source);
    void (TForm1::*dragDrop)(QObject* Source);
};

// All targets of the window, made from PAUKOMAT_FOR_EACH_DROP_TARGET plus
// the radio group and the window.
std::vector<DropTarget> DropTargets(Ui::TForm1& u);
