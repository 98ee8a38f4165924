#pragma once
// The sheet on paper: the preview window's menu prints the sheet it shows or
// saves it as a PDF document; for a class set it also shows each part (a
// version or a key) in a window of its own as it comes out on paper. Paper gets a layout of its own
// (paper_sheet.h) made from what the last preview drew, so it holds the same words, time and
// options as the screen, on as many pages as they need.

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/canvas_recording.h"
#include "platform/paper.h"
#include "testsheet/class_set.h"
#include "testsheet/sheet.h"

class Dialogs;
class QAction;
class PartWindow;
class QPrinter;
class TForm2;
struct PrinterChoice;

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

    // Where the versions, the keys and the number of pupils come from; read
    // at every print, so what the dialog says now counts.
    void SetClassSetOptions(std::function<ClassSetOptions()> options) {
        options_ = std::move(options);
    }

    // The print queues there are: Qt's list, unless a test gives its own.
    void SetQueues(std::function<QStringList()> queues) { queues_ = std::move(queues); }

    // The sheet shown as a class set on `format`: the versions, then the keys.
    ClassSetPaper ClassSetOnPaper(const PaperFormat& format) const;
    // Its pages as one document, as "Als PDF speichern" writes them.
    PaperDocument OnPaper(const PaperFormat& format) const;

    QAction* Drucken1;          // "Drucken..."
    QAction* AlsPDFspeichern1;  // "Als PDF speichern..."

    void Drucken1Click();
    void AlsPDFspeichern1Click();

    // The menu's entries for the parts, named as the parts ("Version A",
    // "Lösungsbogen Version B", ...): there when the dialog asks for
    // versions or a key and a sheet was shown, made anew before each menu.
    QList<QAction*> PartActions() const { return partActions_; }
    void RefreshParts();
    // The part called `name` on the system's paper in its own window.
    void ShowPart(const QString& name);
    // That window, once a part was shown.
    PartWindow* Parts() const { return partWindow_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // `document` written to `path` as PDF, after asking before an existing
    // file is replaced where `ask`; false when the learner declined.
    bool WritePdf(const QString& path, const PaperDocument& document, bool ask);
    void PrintToFile(const PaperDocument& document);
    void PrintOnQueue(const ClassSetPaper& set, bool classSet);
    // Once a run: the paper font is missing and another one stands in.
    void NoteMissingFont();
    // Keeps the printer for next time; a failure is a note of its own.
    void KeepChoice(const QString& path, const PrinterChoice& choice);

    Dialogs& dialogs_;
    TForm2& preview_;
    QAction* partSeparator_;
    QList<QAction*> partActions_;
    PartWindow* partWindow_ = nullptr;
    std::function<ClassSetOptions()> options_;
    std::function<QStringList()> queues_;
    bool fontNoted_ = false;
    CanvasRecording drawing_;
    Sheet content_;
    // Kept, so the next print starts with the printer and paper chosen.
    std::unique_ptr<QPrinter> printer_;
};
