#pragma once
// The sheet on paper: the preview window's menu prints the sheet it shows or
// saves it as a PDF document. Paper gets a layout of its own (paper_sheet.h)
// made from what the last preview drew, so it holds the same words, time and
// options as the screen, on as many pages as they need.

#include <QObject>
#include <memory>

#include "platform/canvas_recording.h"
#include "platform/paper.h"
#include "testsheet/sheet.h"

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
    // What the last preview drew, as content: the words, heading, time,
    // points, scale and options.
    Sheet& Content() { return content_; }

    // The sheet shown, laid out on `format`.
    PaperDocument OnPaper(const PaperFormat& format) const;

    QAction* Drucken1;          // "Drucken..."
    QAction* AlsPDFspeichern1;  // "Als PDF speichern..."

    void Drucken1Click();
    void AlsPDFspeichern1Click();

  private:
    // The PDF of the sheet on `format` written to `path` after asking
    // before an existing file is replaced; false when the learner declined.
    bool WritePdf(const QString& path, const PaperFormat& format);
    void PrintToFile();

    Dialogs& dialogs_;
    CanvasRecording drawing_;
    Sheet content_;
    // Kept, so the next print starts with the printer and paper chosen.
    std::unique_ptr<QPrinter> printer_;
};
