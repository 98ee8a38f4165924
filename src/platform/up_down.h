#pragma once
// Spin arrows bound to an edit box that shows their position, as a pair of
// small arrow buttons. A click steps from the number the box shows (or the
// last position when the box holds no number), writes the new number into
// the box and then reports the click.

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
  public:
    explicit UpDown(QWidget* parent = nullptr);

    // The box that shows the position; Up and Down in it step like the
    // arrows, so the number can be set without a mouse.
    void SetBuddy(QLineEdit* buddy);
    void SetRange(int minimum, int maximum);
    // Clamped to the range; the buddy shows the new position.
    void SetPosition(int position);
    // What a click on an arrow does: +1 up, -1 down.
    void Step(int direction);

  signals:
    void Clicked();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QToolButton* up_;
    QToolButton* down_;
    QPointer<QLineEdit> buddy_;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};
