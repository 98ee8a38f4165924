#pragma once
// The controls of the main window that take a caption dropped from Edit7,
// each with how it takes it (a TakesCaption of relabel/drop_captions.h).
// One line here gives a control its DragOver and DragDrop handlers and its
// row among the drop targets. The radio group, which asks first, and the
// window itself, whose client area stands for it, have their own handlers.

// clang-format off
#define PAUKOMAT_FOR_EACH_DROP_TARGET(X) \
    X(Button1, Text)                     \
    X(Button2, Text)                     \
    X(Button3, Text)                     \
    X(Button4, Text)                     \
    X(Button5, Text)                     \
    X(Button6, Text)                     \
    X(Button7, Text)                     \
    X(Button8, Text)                     \
    X(Button9, Text)                     \
    X(Button10, Text)                    \
    X(Button11, Text)                    \
    X(Label2, LabelText)                 \
    X(Label5, LabelText)                 \
    X(Label6, LabelText)                 \
    X(Label7, LabelText)                 \
    X(Label8, LabelText)                 \
    X(Label9, LabelText)                 \
    X(CheckBox1, Text)                   \
    X(CheckBox2, Text)                   \
    X(Button12, Text)                    \
    X(Button13, Text)                    \
    X(Label10, LabelText)                \
    X(Label11, LabelText)                \
    X(Button14, Text)
// clang-format on
