#pragma once
// Dragging Edit7 onto a control: starts the drag once the mouse has moved
// far enough with the left button held, and routes Qt's drag events of the
// window to the DragOver and DragDrop handlers of the control under the
// mouse.
//
// Qt finds the widget under the mouse and passes over hidden and disabled
// ones to the widget behind; for the window that is its client area, whose
// handlers are FormDragOver and FormDragDrop. Every other widget of the
// client area claims the drag where it stands and refuses it, so a drop on
// a control that is no target does nothing. Drags from elsewhere pass by.

#include <QByteArray>
#include <QLineEdit>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

#include "relabel/drop_captions.h"

class Dialogs;
class QDrag;
class QDropEvent;
class QLineEdit;
class QMimeData;
class QWidget;
class TForm1;

class CaptionDrag : public QObject {
    Q_OBJECT
  public:
    // Edit7, the client area whose widgets the drag passes over, and the
    // boxes a failing drop handler reports to.
    CaptionDrag(TForm1& form, QLineEdit* edit7, QWidget* clientArea,
                const std::vector<DropTarget>& targets, Dialogs& dialogs);

    // Runs a drag to its end. Qt's own drag loop by default; tests, whose
    // headless platform has none, put one of their own here.
    std::function<void(QDrag&)> runDrag;

    // Called by Edit7MouseDown: a drag begins once the mouse has moved
    // beyond the platform's drag distance from the press.
    void BeginDelayedDrag();

    // True when the drag data come from this window's Edit7.
    bool FromEdit7(const QMimeData* data) const;
    // What a drag of Edit7 carries: a mark naming this window, no text, so
    // no other program or edit box takes it.
    QMimeData* NewDragData() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using DragOver = bool (TForm1::*)(QObject*);
    using DragDrop = void (TForm1::*)(QObject*);
    struct Handlers {
        DragOver over;
        DragDrop drop;
    };

    // The process and the window, so a drag of another Paukomat is foreign.
    QByteArray Mark() const;
    bool Edit7MouseEvent(QEvent* event);
    bool DragEvent(QWidget* widget, QEvent* event);
    void StartDrag();
    void RunPendingDrop();

    TForm1& form_;
    Dialogs& dialogs_;
    QLineEdit* edit7_;
    // Only compared with: while the window is destroyed, its widgets still
    // send events here after the form's and Edit7's own parts are gone.
    const QObject* edit7Object_;
    // Targets with their handlers; other widgets of the client area refuse.
    std::map<QWidget*, Handlers> targets_;
    QPoint pressedAt_;
    bool pressed_ = false;    // left button down on Edit7
    bool dragArmed_ = false;  // Edit7MouseDown asked for a drag
    bool dragging_ = false;
    // The drop of the running drag; it runs once the drag has ended, so a
    // box it shows is free of the drag's hold on the mouse.
    DragDrop pendingDrop_ = nullptr;
    QPointer<QObject> pendingSource_;
};
