/*
 * Two arrow buttons and an optional line edit step one bounded integer position. The arrows and
 * the Up and Down keys in the box all go through Step, which writes the result into the box via
 * SetPosition and then emits Clicked. buddy_ is a QPointer, so a destroyed box reads as null.
 */
#include "platform/up_down.h"

#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        // The arrows never take focus, so typing stays in the box. Auto-repeat keeps stepping
        // while an arrow is held down.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDown::SetBuddy(QLineEdit* buddy) {
    // The filter leaves the old box, so its keys no longer step this control.
    if (buddy_) {
        buddy_->removeEventFilter(this);
    }
    buddy_ = buddy;
    if (buddy_) {
        buddy_->installEventFilter(this);
    }
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are looked at: a box being destroyed still sends its
    // last events here, and it is no line edit any more by then.
    if (event->type() == QEvent::KeyPress && watched == buddy_.data()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    SetPosition(position_);
}

void UpDown::SetPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
    if (buddy_) {
        buddy_->setText(QString::number(position_));
    }
}

void UpDown::Step(int direction) {
    int from = position_;
    if (buddy_) {
        bool ok = false;
        const int shown = buddy_->text().toInt(&ok);
        if (ok) {
            from = shown;
        }
    }
    // Clamped before the step: a box showing 2147483647 must not overflow.
    const long long next = static_cast<long long>(std::clamp(from, minimum_, maximum_)) + direction;
    SetPosition(static_cast<int>(std::clamp<long long>(next, minimum_, maximum_)));
    emit Clicked();
}

void UpDown::resizeEvent(QResizeEvent* /*event*/) {
    // An odd height gives the spare pixel to the lower arrow: 21 splits into 10 and 11.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}
