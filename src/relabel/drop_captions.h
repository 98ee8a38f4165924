#pragma once
// The controls that take a caption dropped from Edit7, and how each takes it.

#include <vector>

class QObject;
class QWidget;
class TForm1;

// How a target takes the dropped text.
enum class TakesCaption {
    Text,          // a button's or check box's caption
    LabelText,     // a label's caption; the label takes the size of its text
    SelectedItem,  // the text of the selected radio item, after a question
    WindowTitle,   // the window's title; the client area stands for it
};

struct DropTarget {
    QWidget* control;
    bool (TForm1::*dragOver)(QObject* Source);
    void (TForm1::*dragDrop)(QObject* Source);
};

// All targets of the window, made from PAUKOMAT_FOR_EACH_DROP_TARGET plus
// the radio group and the window.
std::vector<DropTarget> DropTargets(TForm1& form);
