/*
 * Turns a recorded drawing into one PDF page held in memory, or sends it to a printer. DrawingPdf
 * paints through a QPdfWriter into a QBuffer. WriteDrawingPdf passes those bytes to WriteFileBytes
 * on the default A4 layout. PrintDrawing sends a printer that writes a PDF file down that same
 * byte path and paints directly on any other printer. Each path ends in DrawOnPage, given the
 * printable area in the device's own pixels.
 */
#include "platform/page_output.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/errors.h"
#include "platform/file_write.h"
#include "platform/page_canvas.h"
#include "platform/shown_text.h"

namespace {

const QString kCreator = QStringLiteral("Paukomat");

// Painting starts at the top-left corner of the printable area.
QRectF PrintableArea(const QPageLayout& layout, int resolution) {
    // Only the size of paintRectPixels is kept, because its offset is the margin. For A4 with 10
    // mm margins at 1200 dpi that is 190 x 277 mm, about 8976 x 13087 pixels.
    return QRectF(QPointF(0, 0), layout.paintRectPixels(resolution).size());
}

}  // namespace

QPageLayout DefaultPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

QByteArray DrawingPdf(const CanvasRecording& drawing, const QPageLayout& layout) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter live in an inner scope so that both are destroyed, and the PDF is
        // finished into the buffer, before the bytes are returned.
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(layout);
        writer.setTitle(ShownText(drawing.title));
        writer.setCreator(kCreator);
        QPainter painter(&writer);
        DrawOnPage(painter, drawing, PrintableArea(writer.pageLayout(), writer.resolution()));
    }
    return bytes;
}

void WriteDrawingPdf(const QString& path, const CanvasRecording& drawing) {
    const QByteArray pdf = DrawingPdf(drawing, DefaultPageLayout());
    WriteFileBytes(path, pdf.toStdString());
}

void PrintDrawing(QPrinter& printer, const CanvasRecording& drawing) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // Qt would write the file itself, and a full disk could leave half
        // of it; this way it is replaced whole or not at all.
        QPageLayout layout = printer.pageLayout();
        // The layout comes from the printer, so the page chosen in the print dialog is kept.
        WriteFileBytes(printer.outputFileName(), DrawingPdf(drawing, layout).toStdString());
        return;
    }
    printer.setDocName(ShownText(drawing.title));
    printer.setCreator(kCreator);
    QPainter painter;
    // begin fails when the printer cannot be used, and nothing is printed then.
    if (!painter.begin(&printer)) {
        throw AppError(QStringLiteral("Der Drucker \"%1\" kann nicht verwendet werden.")
                           .arg(ShownText(printer.printerName())));
    }
    DrawOnPage(painter, drawing, PrintableArea(printer.pageLayout(), printer.resolution()));
    painter.end();
}
