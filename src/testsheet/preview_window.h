#pragma once
// The preview window of a test sheet: one image over the whole client area,
// hidden until a sheet is shown.

#include <QImage>
#include <QWidget>

#include "platform/window_outer_size.h"

class QLabel;

class TForm2 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent = nullptr);

    // The sheet; it keeps its content between previews.
    QImage& Image() { return image_; }
    // Places the window in the screen's top-left corner at the size the
    // screen's height gives, and the image at the client size.
    void SizeToScreen();
    // The outer width the window was given, with the designed frame.
    int OuterWidth() const { return outerSize_.Width(); }
    // Shows the image as it now is and brings the window to the front.
    void ShowSheet();

    QLabel* Image1;

  private:
    OuterSize outerSize_;
    QImage image_;
};
