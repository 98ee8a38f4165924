#include "testsheet/sheet_output.h"

#include <QAction>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/data_folder.h"
#include "platform/cups_print.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/file_write.h"
#include "platform/guard.h"
#include "platform/page_fit.h"
#include "platform/paper_pdf.h"
#include "platform/shown_text.h"
#include "testsheet/paper_sheet.h"
#include "testsheet/preview_window.h"
#include "testsheet/printer_choice.h"

namespace {

const QString kPdfFilter = QStringLiteral("PDF-Dokument (*.pdf)|*.pdf");

QPageSize::PageSizeId PageSizeOfKey(const QString& key) {
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto size = static_cast<QPageSize::PageSizeId>(id);
        if (QPageSize::key(size) == key) {
            return size;
        }
    }
    return QPageSize::Custom;
}

QPageSize::PageSizeId PageSizeOf(PaperSize size) {
    return size == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4;
}

// The printer's paper upright, with 15 mm or the printer's least margin.
PaperFormat FormatOfPrinter(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF least = layout.minimumMargins();
    const double margin = std::max({least.left(), least.top(), least.right(), least.bottom(), 0.0});
    const QSizeF size = layout.pageSize().size(QPageSize::Point);
    PaperFormat format = FormatOf(PaperSize::A4, margin);
    format.width = std::min(size.width(), size.height());
    format.height = std::max(size.width(), size.height());
    return format;
}

// The printer, paper and copies of the last print, where they still exist.
void ApplyChoice(QPrinter& printer, const PrinterChoice& choice) {
    printer.setOutputFormat(QPrinter::NativeFormat);
    if (!choice.printer.isEmpty() &&
        QPrinterInfo::availablePrinterNames().contains(choice.printer)) {
        printer.setPrinterName(choice.printer);
    }
    const QPageSize::PageSizeId paper =
        choice.paper.isEmpty() ? PageSizeOf(SystemPaper()) : PageSizeOfKey(choice.paper);
    if (paper != QPageSize::Custom) {
        printer.setPageSize(QPageSize(paper));
    }
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setCopyCount(choice.copies);
}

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

PaperDocument SheetOutput::OnPaper(const PaperFormat& format) const {
    PaperFontMeasure measure;
    return LayOutPaperSheet(content_, format, measure);
}

bool SheetOutput::WritePdf(const QString& path, const PaperFormat& format) {
    if (FileExists(path) && !dialogs_.ConfirmReplace(path)) {
        return false;
    }
    WriteFileBytes(path, PaperPdf(OnPaper(format)).toStdString());
    return true;
}

void SheetOutput::Drucken1Click() {
    if (drawing_.steps.empty()) {
        return;  // nothing shown yet
    }
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    const QString choicePath = PrinterChoicePath(DataFolderPath());
    PrinterChoice choice = ReadPrinterChoice(choicePath);
    ApplyChoice(*printer_, choice);
    if (!dialogs_.Print(*printer_)) {
        return;
    }
    choice.paper = QPageSize::key(printer_->pageLayout().pageSize().id());
    choice.copies = printer_->copyCount();
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
        // Printing into a file keeps the printer chosen before.
        PrintToFile();
    } else {
        const QString name = printer_->printerName();
        CheckPrinter(name);
        const QByteArray pdf = PaperPdf(OnPaper(FormatOfPrinter(*printer_)));
        SendPdfToPrinter(name, ToQString(content_.heading), pdf, printer_->copyCount());
        choice.printer = name;
    }
    WritePrinterChoice(choicePath, choice);
}

void SheetOutput::PrintToFile() {
    const QString chosen = printer_->outputFileName();
    if (chosen.isEmpty()) {
        // Qt gives a printer it cannot reach no name: nothing was printed.
        throw AppError(QStringLiteral(
            "Der Test wurde nicht gedruckt: Es ist kein Drucker erreichbar, und es wurde keine "
            "Datei angegeben."));
    }
    // The same name the save dialog would give.
    const QString path = WithPdfExtension(chosen);
    if (WritePdf(path, FormatOfPrinter(*printer_))) {
        dialogs_.Message(
            QStringLiteral("Der Test wurde als PDF-Datei gespeichert: %1").arg(ShownText(path)));
    }
}

void SheetOutput::AlsPDFspeichern1Click() {
    if (drawing_.steps.empty()) {
        return;
    }
    const std::optional<QString> path = dialogs_.SavePdfFile(kPdfFilter);
    if (!path) {
        return;
    }
    WritePdf(WithPdfExtension(*path), FormatOf(SystemPaper()));
}
