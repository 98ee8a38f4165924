#include "platform/page_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <cstdlib>

#include "platform/page_fit.h"

namespace {

// Maps the recording's pixels onto the page.
struct PageMap {
    PageFit fit;

    double X(double x) const { return fit.left + x * fit.factor; }
    double Y(double y) const { return fit.top + y * fit.factor; }
    QRectF Box(int x1, int y1, int x2, int y2) const {
        return QRectF(QPointF(X(x1), Y(y1)), QPointF(X(x2), Y(y2)));
    }
    // The middle of the recording's pixel (x, y).
    QPointF PixelMiddle(int x, int y) const { return {X(x + 0.5), Y(y + 0.5)}; }
};

QFont PageFont(const CanvasFont& recorded, double factor, const QPaintDevice& device) {
    QFont font;
    font.fromString(recorded.description);
    font.setStyleStrategy(QFont::PreferDefault);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Points, not pixels: a whole number of device pixels would round.
    const double pixels = recorded.pixels * factor;
    font.setPointSizeF(pixels * 72.0 / device.logicalDpiY());
    return font;
}

void DrawRectangle(QPainter& painter, const PageMap& map, const CanvasStep& s) {
    if (s.x2 <= s.x1 || s.y2 <= s.y1) {
        return;
    }
    painter.fillRect(map.Box(s.x1, s.y1, s.x2, s.y2), Qt::white);
    // The outline covers the outermost pixels of the rectangle, as on screen.
    painter.drawRect(QRectF(map.PixelMiddle(s.x1, s.y1), map.PixelMiddle(s.x2 - 1, s.y2 - 1)));
}

void DrawLine(QPainter& painter, const PageMap& map, const CanvasStep& s) {
    if (s.x1 == s.x2 && s.y1 == s.y2) {
        return;
    }
    // The last pixel is one step before the end point, as on screen; square
    // caps cover the first and last pixel whole.
    int x2 = s.x2;
    int y2 = s.y2;
    const int dx = x2 - s.x1;
    const int dy = y2 - s.y1;
    if (std::abs(dx) >= std::abs(dy)) {
        x2 -= dx > 0 ? 1 : -1;
    } else {
        y2 -= dy > 0 ? 1 : -1;
    }
    painter.drawLine(map.PixelMiddle(s.x1, s.y1), map.PixelMiddle(x2, y2));
}

void DrawText(QPainter& painter, const PageMap& map, const QFontMetricsF& metrics, int ascent,
              const CanvasStep& s) {
    const QString text = ToQString(s.text);
    const QRectF box = map.Box(s.x1, s.y1, s.x2, s.y2);
    painter.fillRect(box, Qt::white);
    const double advance = metrics.horizontalAdvance(text);
    if (advance <= 0 || box.width() <= 0) {
        return;
    }
    painter.save();
    painter.translate(box.left(), map.Y(s.y1 + ascent));
    painter.scale(box.width() / advance, 1);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

}  // namespace

void DrawOnPage(QPainter& painter, const CanvasRecording& drawing, const QRectF& printable) {
    const PageMap map{FitToPage(QSize(drawing.width, drawing.height), printable)};
    if (map.fit.factor <= 0 || painter.device() == nullptr) {
        return;
    }
    const QFont font = PageFont(drawing.font, map.fit.factor, *painter.device());
    const QFontMetricsF metrics(font, painter.device());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // One pixel of the recording wide, however large the page.
    painter.setPen(QPen(Qt::black, map.fit.factor, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(font);
    // The screen shows no more than the drawing area: what lies beyond it
    // (the words of a list too long for the sheet) is not on paper either.
    const QRect area(0, 0, drawing.width, drawing.height);
    painter.setClipRect(map.Box(0, 0, drawing.width, drawing.height));
    for (const CanvasStep& step : drawing.steps) {
        if (!area.intersects(
                QRect(QPoint(step.x1, step.y1), QPoint(step.x2, step.y2)).normalized())) {
            continue;
        }
        switch (step.kind) {
            case CanvasStep::Rectangle:
                DrawRectangle(painter, map, step);
                break;
            case CanvasStep::Text:
                DrawText(painter, map, metrics, drawing.font.ascent, step);
                break;
            case CanvasStep::Line:
                DrawLine(painter, map, step);
                break;
        }
    }
    painter.restore();
}
