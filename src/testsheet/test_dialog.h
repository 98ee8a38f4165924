#pragma once
// The dialog that collects the settings of a printable vocabulary test: the
// heading, the items of the sheet, points and words, and the grade scale.
// Hidden until the test flow shows it; hiding it keeps every value.

#include <QString>
#include <QWidget>
#include <array>

#include "platform/window_outer_size.h"
#include "testsheet/class_set.h"
#include "testsheet/sheet.h"

class Dialogs;
class QLineEdit;
class QTimer;
class SheetOutput;
class TForm2;

namespace Ui {
class TForm3;
}

class TForm3 : public QWidget {
    Q_OBJECT
  public:
    // `preview` shows the sheets; `listPath` is the path last chosen in the
    // main window's open dialog, read at every preview.
    TForm3(Dialogs& dialogs, TForm2& preview, const QString& listPath, QWidget* parent = nullptr);
    ~TForm3() override;

    Ui::TForm3* ui;
    QTimer* Timer1;  // total points and the automatic grade scale
    // Points per word times the number of words; 0 while either is no number.
    int TotalPoints = 0;

    void Timer1Timer();
    void Button1Click();  // "Vorschau"
    void Button2Click();  // "Abbrechen"
    void Button3Click();  // "Als Bitmap speichern"

    // The sheet as the dialog's values describe it, without words and size.
    Sheet SheetValues() const;
    // Versions, keys and pupils for paper; a count that is no number is 0.
    ClassSetOptions ClassSetValues() const;
    // What the last preview drew.
    const Sheet& DrawnSheet() const { return drawn_; }
    // Printing and saving as PDF what the preview shows.
    SheetOutput& Output() { return *output_; }

  private:
    void SetUpControls();
    // German names of the inputs for screen readers.
    void SetUpAccessibility();
    // The lower bounds of grades 1 to 6, the ones the sheet prints.
    std::array<QLineEdit*, 6> LowerBoundBoxes() const;
    void ConnectHandlers();
    void Run(void (TForm3::*handler)());

    OuterSize outerSize_;
    Dialogs& dialogs_;
    TForm2& preview_;
    const QString& listPath_;
    Sheet drawn_;
    SheetOutput* output_;
};
