#include "testsheet/sheet_output.h"

#include <QAction>
#include <QEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/data_folder.h"
#include "platform/busy_cursor.h"
#include "platform/cups_print.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/file_write.h"
#include "platform/guard.h"
#include "platform/page_fit.h"
#include "platform/paper_pdf.h"
#include "platform/shown_text.h"
#include "platform/text.h"
#include "testsheet/paper_sheet.h"
#include "testsheet/part_window.h"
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

// The printer and paper of the last print, where they still exist. The
// copies are those of the pupils, or one: a proof stays a proof.
void ApplyChoice(QPrinter& printer, const PrinterChoice& choice, int pupils) {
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
    printer.setCopyCount(pupils > 0 ? pupils : 1);
    printer.setCollateCopies(true);
    printer.setPrintRange(QPrinter::AllPages);
}

// The dialog's choices as the job's options.
PrintOptions OptionsOf(const QPrinter& printer) {
    PrintOptions options;
    options.copies = printer.copyCount();
    options.collate = printer.collateCopies();
    switch (printer.duplex()) {
        case QPrinter::DuplexNone:
            options.sides = QStringLiteral("one-sided");
            break;
        case QPrinter::DuplexShortSide:
            options.sides = QStringLiteral("two-sided-short-edge");
            break;
        case QPrinter::DuplexAuto:
        case QPrinter::DuplexLongSide:
            options.sides = QStringLiteral("two-sided-long-edge");
            break;
    }
    if (printer.printRange() == QPrinter::PageRange && !printer.pageRanges().isEmpty()) {
        options.pageRanges = printer.pageRanges().toString();
    }
    options.reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    // What Qt's dialog keeps for CUPS beyond QPrinter's own settings, under
    // the key its print engine reads them from.
    constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    if (const QPrintEngine* engine = printer.printEngine()) {
        options.more = engine->property(kCupsOptions).toStringList();
    }
    return options;
}

// How long a job is followed after it was sent.
constexpr int kFollowMs = 3000;

}  // namespace

SheetOutput::SheetOutput(Dialogs& dialogs, TForm2& preview, QObject* parent)
    : QObject(parent),
      Drucken1(new QAction(QStringLiteral("Drucken..."), &preview)),
      AlsPDFspeichern1(new QAction(QStringLiteral("Als PDF speichern..."), &preview)),
      dialogs_(dialogs),
      preview_(preview),
      partSeparator_(new QAction(&preview)),
      queues_([] { return QPrinterInfo::availablePrinterNames(); }) {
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
    // The parts follow the dialog's options as they are when the menu opens.
    partSeparator_->setSeparator(true);
    preview.installEventFilter(this);

    auto handle = [this](QAction* action, void (SheetOutput::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { RunGuarded(dialogs_, [this, handler] { (this->*handler)(); }); });
    };
    handle(Drucken1, &SheetOutput::Drucken1Click);
    handle(AlsPDFspeichern1, &SheetOutput::AlsPDFspeichern1Click);
}

SheetOutput::~SheetOutput() = default;

bool SheetOutput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &preview_ && event->type() == QEvent::ContextMenu) {
        RefreshParts();
    }
    return QObject::eventFilter(watched, event);
}

void SheetOutput::RefreshParts() {
    for (QAction* action : std::as_const(partActions_)) {
        preview_.removeAction(action);
        action->deleteLater();
    }
    partActions_.clear();
    preview_.removeAction(partSeparator_);
    const ClassSetOptions options = options_ ? options_() : ClassSetOptions();
    if (!drawing_.steps.empty() && IsClassSet(options)) {
        preview_.addAction(partSeparator_);
        // Only the names: nothing is laid out until a part is shown.
        for (const Text& partName : ClassSetPartNames(content_, options)) {
            auto* action = new QAction(ToQString(partName), &preview_);
            const QString name = action->text();
            connect(action, &QAction::triggered, this,
                    [this, name] { RunGuarded(dialogs_, [this, name] { ShowPart(name); }); });
            preview_.addAction(action);
            partActions_.append(action);
        }
    }
}

void SheetOutput::ShowPart(const QString& name) {
    NoteMissingFont();
    const ClassSetPaper set = ClassSetOnPaper(FormatOf(SystemPaper()));
    for (const PaperPart& part : set.parts) {
        if (ToQString(part.name) == name) {
            if (partWindow_ == nullptr) {
                partWindow_ = new PartWindow(&preview_);
            }
            partWindow_->ShowPart(name, set.document, part.firstPage, part.pageCount);
            return;
        }
    }
}

ClassSetPaper SheetOutput::ClassSetOnPaper(const PaperFormat& format) const {
    PaperFontMeasure measure;
    return LayOutClassSet(content_, options_ ? options_() : ClassSetOptions(), format, measure);
}

PaperDocument SheetOutput::OnPaper(const PaperFormat& format) const {
    return ClassSetOnPaper(format).document;
}

bool SheetOutput::WritePdf(const QString& path, const PaperDocument& document, bool ask) {
    if (ask && FileExists(path) && !dialogs_.ConfirmReplace(path)) {
        return false;
    }
    WriteFileBytes(path, PaperPdf(document).toStdString());
    return true;
}

void SheetOutput::Drucken1Click() {
    if (drawing_.steps.empty()) {
        return;  // nothing shown yet
    }
    // Without a queue the dialog could only print into a file; the learner
    // hears why and chooses the file.
    if (queues_().isEmpty()) {
        if (dialogs_.Confirm(QStringLiteral(
                "Es ist kein Drucker eingerichtet, oder das Drucksystem (CUPS) ist nicht "
                "erreichbar. Soll der Test stattdessen als PDF-Datei gespeichert werden?"))) {
            AlsPDFspeichern1Click();
        }
        return;
    }
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    const ClassSetOptions options = options_ ? options_() : ClassSetOptions();
    const QString choicePath = PrinterChoicePath(DataFolderPath());
    PrinterChoice choice = ReadPrinterChoice(choicePath);
    ApplyChoice(*printer_, choice, options.pupils);
    if (!dialogs_.Print(*printer_)) {
        return;
    }
    choice.paper = QPageSize::key(printer_->pageLayout().pageSize().id());
    choice.copies = printer_->copyCount();
    NoteMissingFont();
    const ClassSetPaper set = ClassSetOnPaper(FormatOfPrinter(*printer_));
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
        // Printing into a file keeps the printer chosen before.
        PrintToFile(PrintedPages(set, printer_->copyCount()));
        KeepChoice(choicePath, choice);
    } else {
        choice.printer = printer_->printerName();
        PrintOnQueue(set, IsClassSet(options));
        KeepChoice(choicePath, choice);
    }
}

void SheetOutput::PrintOnQueue(const ClassSetPaper& set, bool classSet) {
    const QString name = printer_->printerName();
    CheckPrinter(name);
    PrintOptions job = OptionsOf(*printer_);
    QByteArray pdf;
    if (classSet) {
        // Versions by turns and the keys once: the copies are laid out here,
        // each whole, and the job holds them all.
        pdf = PaperPdf(PrintedPages(set, job.copies));
        job.copies = 1;
        job.collate = true;
    } else {
        pdf = PaperPdf(set.document);
    }
    const int id = SendPdfToPrinter(name, ToQString(content_.heading), pdf, job);
    const JobState state = [&] {
        BusyCursor busy;
        return FollowJob(id, kFollowMs);
    }();
    dialogs_.Message(JobReport(name, id, state));
}

void SheetOutput::NoteMissingFont() {
    if (fontNoted_ || PaperFontInstalled()) {
        return;
    }
    fontNoted_ = true;
    dialogs_.Message(QStringLiteral("Die Schrift „%1“ fehlt, der Test wird in einer Ersatzschrift "
                                    "gesetzt. Sie ist im Paket fonts-dejavu-core enthalten.")
                         .arg(PaperFontFamily()));
}

void SheetOutput::KeepChoice(const QString& path, const PrinterChoice& choice) {
    try {
        WritePrinterChoice(path, choice);
    } catch (const AppError& error) {
        dialogs_.Message(
            QStringLiteral("Die Druckerwahl kann nicht für das nächste Mal gespeichert werden. %1")
                .arg(error.message()));
    }
}

void SheetOutput::PrintToFile(const PaperDocument& document) {
    const QString chosen = printer_->outputFileName();
    if (chosen.isEmpty()) {
        // Qt gives a printer it cannot reach no name: nothing was printed.
        throw AppError(QStringLiteral(
            "Der Test wurde nicht gedruckt: Es ist kein Drucker erreichbar, und es wurde keine "
            "Datei angegeben."));
    }
    // The same name the save dialog would give. The print dialog asked
    // before replacing the name it showed; only another name is asked here.
    const QString path = WithPdfExtension(chosen);
    if (WritePdf(path, document, path != chosen)) {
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
    NoteMissingFont();
    WritePdf(WithPdfExtension(*path), OnPaper(FormatOf(SystemPaper())), true);
}
