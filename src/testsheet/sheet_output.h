#pragma once
// The sheet on paper: the preview window's menu prints the sheet it shows or
// saves it as a PDF document. Both draw what the last preview recorded, so
// the paper holds the same words, time and options as the screen.

#include <QObject>
#include <memory>

#include "platform/canvas_recording.h"

class Dialogs;
class QAction;
class QPrinter;
class TForm2;

class SheetOutput : public QObject {
    Q_OBJECT
  public:
    // Puts the menu on `preview` (right click, and Ctrl+P for printing).
    SheetOutput(Dialogs& dialogs, TForm2& preview, QObject* parent = nullptr);
    ~SheetOutput() override;

    // What the preview shows, as it was drawn; each preview records anew.
    CanvasRecording& Drawing() { return drawing_; }

    QAction* Drucken1;          // "Drucken..."
    QAction* AlsPDFspeichern1;  // "Als PDF speichern..."

    void Drucken1Click();
    void AlsPDFspeichern1Click();

  private:
    Dialogs& dialogs_;
    CanvasRecording drawing_;
    // Kept, so the next print starts with the printer and paper chosen.
    std::unique_ptr<QPrinter> printer_;
};
