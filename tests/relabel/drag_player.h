#pragma once
// The headless platform has no drag loop of its own. DragPlayer plays its
// part: it hands the window the events a desktop would, so Qt's own routing
// decides which widget hears them.

#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <vector>

#include "app/main_window.h"
#include "control.h"
#include "main_window_seams.h"
#include "relabel/caption_drag.h"

struct DragPlayer {
    TForm1& form;
    QPoint to;  // where the mouse is released, in the window's coordinates
    int runs = 0;
    bool dropped = false;
    std::function<void(QDrag&)> platformDrag;

    // Installs itself as the window's drag loop.
    explicit DragPlayer(TForm1& f) : form(f), platformDrag(MainWindowSeams::DragRunner(f)) {
        MainWindowSeams::DragRunner(form) = [this](QDrag& drag) { Play(drag.mimeData()); };
    }
    ~DragPlayer() { MainWindowSeams::DragRunner(form) = platformDrag; }
    DragPlayer(const DragPlayer&) = delete;
    DragPlayer& operator=(const DragPlayer&) = delete;

    // The drag leaves Edit7, crosses to `to` and ends there.
    void Play(const QMimeData* data) {
        ++runs;
        QWindow* window = form.windowHandle();
        const QPoint from = Centre(Control<QLineEdit>(form, "Edit7"));
        const Qt::DropActions actions = Qt::CopyAction;
        QDragEnterEvent enter(from, actions, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        bool accepted = false;
        for (const QPoint& p : {from, (from + to) / 2, to}) {
            QDragMoveEvent move(p, actions, data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &move);
            accepted = move.isAccepted();
        }
        if (accepted) {
            QDropEvent drop(QPointF(to), actions, data, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &drop);
            dropped = drop.isAccepted();
        } else {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(window, &leave);
        }
    }

    // Presses the left button on Edit7 and moves it past the drag distance,
    // as a learner starts a drag; the drag then ends at `target`.
    void DragEdit7To(QPoint target) {
        to = target;
        QLineEdit* edit7 = Control<QLineEdit>(form, "Edit7");
        const QPoint press = edit7->rect().center();
        QTest::mousePress(edit7, Qt::LeftButton, Qt::NoModifier, press);
        QTest::mouseMove(edit7, press + QPoint(QApplication::startDragDistance() + 1, 0));
        QTest::mouseRelease(edit7, Qt::LeftButton, Qt::NoModifier,
                            press + QPoint(QApplication::startDragDistance() + 1, 0));
    }
    void DragEdit7To(const QWidget* target) { DragEdit7To(Centre(target)); }

    // The middle of a widget in the window's coordinates.
    QPoint Centre(const QWidget* widget) const {
        return widget->mapTo(&form, widget->rect().center());
    }
};
