/*
 * Scales a drawing into a printable rectangle at one factor, centred across and placed at the top,
 * and gives a path a ".pdf" ending.
 */
#include "platform/page_fit.h"

#include <algorithm>

PageFit FitToPage(const QSize& drawing, const QRectF& printable) {
    if (drawing.isEmpty() || printable.isEmpty()) {
        // A factor of 0 tells the caller there is nothing to draw.
        return {0, printable.left(), printable.top()};
    }
    const double across = printable.width() / drawing.width();
    const double down = printable.height() / drawing.height();
    // The smaller factor keeps both sides inside: 800x600 into 1600x900 gives 2 and 1.5, so 1.5,
    // leaving 400 spare and a left offset of 200.
    const double factor = std::min(across, down);
    const double spare = printable.width() - factor * drawing.width();
    return {factor, printable.left() + spare / 2, printable.top()};
}

QString WithPdfExtension(const QString& path) {
    const QString extension = QStringLiteral(".pdf");
    // A path ending in ".PDF" is kept as it is.
    return path.endsWith(extension, Qt::CaseInsensitive) ? path : path + extension;
}
