/*
 * A pair of arrow buttons that step a position kept within a range and write it into a buddy text
 * box when one is set. Each click starts from the number the buddy shows, so a value typed by hand
 * is honoured. The step is clamped, the position is stored and shown, and Clicked is emitted.
 */
#include "app/up_down.h"

#include <QToolButton>
#include <algorithm>

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        // NoFocus keeps the keyboard focus in the buddy box while the arrows are clicked.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDown::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    // Clamps the current position into the new range and shows it again.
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
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}
