#pragma once
// The preview window of a test sheet; hidden until a sheet is shown.

#include <QWidget>

class TForm2 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm2(QWidget* parent = nullptr);
};
