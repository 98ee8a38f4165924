#include "relabel/caption_drag.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

#include "app/main_window.h"
#include "platform/guard.h"

namespace {

const QString kDragFormat = QStringLiteral("application/x-paukomat-new-caption");

}  // namespace

CaptionDrag::CaptionDrag(TForm1& form, QLineEdit* edit7, QWidget* clientArea,
                         const std::vector<DropTarget>& targets, Dialogs& dialogs)
    : QObject(&form), form_(form), dialogs_(dialogs), edit7_(edit7), edit7Object_(edit7_) {
    runDrag = [](QDrag& drag) { drag.exec(Qt::CopyAction); };

    for (const DropTarget& target : targets) {
        targets_[target.control] = {target.dragOver, target.dragDrop};
    }
    QList<QWidget*> widgets = clientArea->findChildren<QWidget*>();
    widgets.append(clientArea);
    // Edit7 is among them: it starts the drag and refuses it.
    for (QWidget* widget : widgets) {
        // Claiming the drag keeps it from falling through to the window.
        widget->setAcceptDrops(true);
        widget->installEventFilter(this);
    }
}

void CaptionDrag::BeginDelayedDrag() {
    dragArmed_ = true;
}

QByteArray CaptionDrag::Mark() const {
    return QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
           QByteArray::number(reinterpret_cast<quintptr>(&form_));
}

QMimeData* CaptionDrag::NewDragData() const {
    auto* data = new QMimeData;
    data->setData(kDragFormat, Mark());
    return data;
}

bool CaptionDrag::FromEdit7(const QMimeData* data) const {
    return data != nullptr && data->hasFormat(kDragFormat) && data->data(kDragFormat) == Mark();
}

bool CaptionDrag::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit7Object_ && Edit7MouseEvent(event)) {
        return true;
    }
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            return DragEvent(static_cast<QWidget*>(watched), event);
        default:
            return false;
    }
}

bool CaptionDrag::Edit7MouseEvent(QEvent* event) {
    switch (event->type()) {
        // The second press of a double-click comes as a double-click; held
        // and moved, it drags like any press.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            dragArmed_ = false;
            pressed_ = mouse->button() == Qt::LeftButton;
            pressedAt_ = mouse->position().toPoint();
            form_.Edit7MouseDown(mouse->button());
            // The press still places the cursor: a click stays a click.
            return false;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (!dragArmed_ || !pressed_ || !(mouse->buttons() & Qt::LeftButton)) {
                return false;
            }
            if ((mouse->position().toPoint() - pressedAt_).manhattanLength() <
                QApplication::startDragDistance()) {
                return false;
            }
            dragArmed_ = false;
            pressed_ = false;
            StartDrag();
            return true;
        }
        case QEvent::MouseButtonRelease:
            pressed_ = false;
            dragArmed_ = false;
            return false;
        default:
            return false;
    }
}

void CaptionDrag::StartDrag() {
    // Parented to Edit7, the drag names it as its source.
    auto* drag = new QDrag(edit7_);
    drag->setMimeData(NewDragData());
    pendingDrop_ = nullptr;
    pendingSource_ = nullptr;
    dragging_ = true;
    runDrag(*drag);
    dragging_ = false;
    drag->deleteLater();
    RunPendingDrop();
}

void CaptionDrag::RunPendingDrop() {
    const DragDrop handler = pendingDrop_;
    QObject* source = pendingSource_;
    pendingDrop_ = nullptr;
    pendingSource_ = nullptr;
    if (handler != nullptr) {
        TForm1* form = &form_;
        RunGuarded(dialogs_, [form, handler, source] { (form->*handler)(source); });
    }
}

bool CaptionDrag::DragEvent(QWidget* widget, QEvent* event) {
    if (event->type() == QEvent::DragLeave) {
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    // Drags from elsewhere are the widgets' own business: an edit box takes
    // dropped text as any box on the desktop does, the rest refuse.
    if (!FromEdit7(drop->mimeData())) {
        return false;
    }
    const auto target = targets_.find(widget);
    if (event->type() == QEvent::DragEnter) {
        // Whatever stands here answers for this spot, target or not.
        drop->acceptProposedAction();
        return true;
    }
    QObject* source = edit7_;
    if (target == targets_.end() || !(form_.*(target->second.over))(source)) {
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (event->type() == QEvent::Drop) {
        pendingDrop_ = target->second.drop;
        pendingSource_ = source;
        if (!dragging_) {
            RunPendingDrop();
        }
    }
    return true;
}
