#include "testsheet/sheet_output.h"

#include <QAction>
#include <QPrinter>

#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/page_fit.h"
#include "platform/page_output.h"
#include "testsheet/preview_window.h"

namespace {

const QString kPdfFilter = QStringLiteral("PDF-Dokument (*.pdf)|*.pdf");

}  // namespace

SheetOutput::SheetOutput(Dialogs& dialogs, TForm2& preview, QObject* parent)
    : QObject(parent),
      Drucken1(new QAction(QStringLiteral("Drucken..."), &preview)),
      AlsPDFspeichern1(new QAction(QStringLiteral("Als PDF speichern..."), &preview)),
      dialogs_(dialogs) {
    Drucken1->setObjectName(QStringLiteral("Drucken1"));
    AlsPDFspeichern1->setObjectName(QStringLiteral("AlsPDFspeichern1"));
    // The shortcut belongs to the preview window only.
    Drucken1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Drucken1->setShortcutContext(Qt::WindowShortcut);
    preview.addAction(Drucken1);
    preview.addAction(AlsPDFspeichern1);
    // The image covers the whole window and has no menu of its own, so a
    // right click anywhere on the sheet opens this one.
    preview.setContextMenuPolicy(Qt::ActionsContextMenu);

    auto handle = [this](QAction* action, void (SheetOutput::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { RunGuarded(dialogs_, [this, handler] { (this->*handler)(); }); });
    };
    handle(Drucken1, &SheetOutput::Drucken1Click);
    handle(AlsPDFspeichern1, &SheetOutput::AlsPDFspeichern1Click);
}

SheetOutput::~SheetOutput() = default;

void SheetOutput::Drucken1Click() {
    if (drawing_.steps.empty()) {
        return;  // nothing shown yet
    }
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    if (!dialogs_.Print(*printer_)) {
        return;
    }
    PrintDrawing(*printer_, drawing_);
}

void SheetOutput::AlsPDFspeichern1Click() {
    if (drawing_.steps.empty()) {
        return;
    }
    const std::optional<QString> path = dialogs_.SavePdfFile(kPdfFilter);
    if (!path) {
        return;
    }
    WriteDrawingPdf(WithPdfExtension(*path), drawing_);
}
