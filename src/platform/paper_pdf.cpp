/*
 * Turns paper documents into PDF, and measures texts for their layout in the same font and at the
 * same resolution. PaperFontMeasure asks QFontMetricsF on a QPdfWriter that is never painted and
 * divides the device pixels back into points. PaperPdf opens a writer whose page has the
 * document's size and no margins, and has DrawPaperPage scale each page's points into pixels.
 * Because measuring and painting share PaperFont and kResolution, the widths the layout relied on
 * are the widths drawn.
 */
#include "platform/paper_pdf.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/errors.h"
#include "platform/shown_text.h"
#include "platform/text.h"

namespace {

// Fine enough that no place moves by a visible amount.
constexpr int kResolution = 1200;
// About 16.67 device pixels per point.
constexpr double kDotsPerPoint = kResolution / 72.0;
// At 1200 dpi this is a pen 12.5 pixels wide.
constexpr double kPenWidth = 0.75;  // points

// A PDF writer that only measures: it never paints, so it writes nothing.
class MeasuringDevice : public QPdfWriter {
  public:
    MeasuringDevice() : QPdfWriter(&buffer_) { setResolution(kResolution); }

  private:
    QBuffer buffer_;
};

}  // namespace

QString PaperFontFamily() {
    return QStringLiteral("DejaVu Sans");
}

bool PaperFontInstalled() {
    return QFontDatabase::hasFamily(PaperFontFamily());
}

QFont PaperFont(double size, bool bold) {
    QFont font(PaperFontFamily());
    // Latin text set letter by letter: no ligatures, so the PDF's text reads
    // "Kaffee" and not "Ka\uFB00ee" for searching and copying.
    font.setStyleHint(QFont::SansSerif,
                      QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferNoShaping));
    // Unhinted glyphs are not adjusted to a pixel grid, so measured and drawn widths stay the same
    // at every size.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

PaperFontMeasure::PaperFontMeasure() : device_(std::make_unique<MeasuringDevice>()) {}

PaperFontMeasure::~PaperFontMeasure() = default;

double PaperFontMeasure::Width(const Text& text, double size, bool bold) {
    const QFontMetricsF metrics(PaperFont(size, bold), device_.get());
    // A word 100 points wide measures about 1667 pixels here.
    return metrics.horizontalAdvance(ToQString(text)) / kDotsPerPoint;
}

double PaperFontMeasure::Ascent(double size) {
    // Ascent and descent always come from the regular weight, bold or not.
    return QFontMetricsF(PaperFont(size, false), device_.get()).ascent() / kDotsPerPoint;
}

double PaperFontMeasure::Descent(double size) {
    return QFontMetricsF(PaperFont(size, false), device_.get()).descent() / kDotsPerPoint;
}

void DrawPaperPage(QPainter& painter, const PaperPage& page, double dotsPerPoint) {
    // Maps points to device pixels: at 1200 dpi, (10, 20) becomes about (166.7, 333.3).
    const auto at = [dotsPerPoint](double x, double y) {
        return QPointF(x * dotsPerPoint, y * dotsPerPoint);
    };
    // save and restore keep the pen, brush, font and hint from reaching the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(
        QPen(Qt::black, kPenWidth * dotsPerPoint, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    // Without a brush the boxes are outlines and hide nothing beneath them.
    painter.setBrush(Qt::NoBrush);
    for (const PaperBox& box : page.boxes) {
        // Boxes, then lines, then texts, so the texts lie on top.
        painter.drawRect(QRectF(at(box.left, box.top), at(box.right, box.bottom)));
    }
    for (const PaperLine& line : page.lines) {
        painter.drawLine(at(line.x1, line.y1), at(line.x2, line.y2));
    }
    for (const PaperText& text : page.texts) {
        painter.setFont(PaperFont(text.size, text.bold));
        painter.drawText(at(text.x, text.baseline), ToQString(text.text));
    }
    painter.restore();
}

QByteArray PaperPdf(const PaperDocument& document) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    // A4 and Letter keep their names; the document places everything itself.
    const QPageSize size(QSizeF(document.format.width, document.format.height), QPageSize::Point,
                         QString(), QPageSize::FuzzyMatch);
    // With no margins the painter's origin is the page's corner, as DrawPaperPage expects.
    writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(ShownText(document.title));
    writer.setCreator(QStringLiteral("Paukomat"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw AppError(QStringLiteral("Das PDF-Dokument kann nicht angelegt werden."));
    }
    for (std::size_t n = 0; n < document.pages.size(); ++n) {
        if (n > 0) {
            writer.newPage();
        }
        DrawPaperPage(painter, document.pages[n], kDotsPerPoint);
    }
    // end completes the PDF in the buffer; only after that are the bytes whole.
    if (!painter.end()) {
        throw AppError(QStringLiteral("Das PDF-Dokument kann nicht angelegt werden."));
    }
    return bytes;
}
