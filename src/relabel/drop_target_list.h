#pragma once
// The controls of the main window that take a caption dropped from Edit7;
// each takes it as SetControlCaption sets its kind of control. One line
// here gives a control its DragOver and DragDrop handlers and its row among
// the drop targets. The radio group, which asks first, and the
// window itself, whose client area stands for it, have their own handlers.

// clang-format off
#define PAUKOMAT_FOR_EACH_DROP_TARGET(X) \
    X(Button1)                           \
    X(Button2)                           \
    X(Button3)                           \
    X(Button4)                           \
    X(Button5)                           \
    X(Button6)                           \
    X(Button7)                           \
    X(Button8)                           \
    X(Button9)                           \
    X(Button10)                          \
    X(Button11)                          \
    X(Label2)                            \
    X(Label5)                            \
    X(Label6)                            \
    X(Label7)                            \
    X(Label8)                            \
    X(Label9)                            \
    X(CheckBox1)                         \
    X(CheckBox2)                         \
    X(Button12)                          \
    X(Button13)                          \
    X(Label10)                           \
    X(Label11)                           \
    X(Button14)
// clang-format on
