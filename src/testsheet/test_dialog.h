#pragma once
// The dialog that collects the settings of a printable vocabulary test;
// hidden until the test flow shows it.

#include <QWidget>

class TForm3 : public QWidget {
    Q_OBJECT
  public:
    explicit TForm3(QWidget* parent = nullptr);
};
