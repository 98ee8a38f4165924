#pragma once
// Draws a recorded drawing again with QPainter on any device (a printer, a
// PDF page), at the device's resolution and one scale: rectangles and lines
// as vector paths, texts as text in the recorded font at the scaled size.

#include <QRectF>

#include "platform/canvas_recording.h"

class QPainter;

// Fits the drawing into `printable` (device pixels, see FitToPage) and draws
// it there. Each text is set in the recorded font and made exactly as wide
// as it was where it was recorded: a printer's unhinted glyphs run a little
// wider or narrower than the screen's, and so the blanks, points and grade
// table stand where the recording has them.
void DrawOnPage(QPainter& painter, const CanvasRecording& drawing, const QRectF& printable);
