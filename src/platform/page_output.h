#pragma once
// A recorded drawing on paper: as a one-page PDF document or on a printer,
// drawn at the device's resolution (see page_canvas.h).

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include "platform/canvas_recording.h"

class QPrinter;

// Fine enough that no place of the drawing moves by a visible amount.
inline constexpr int kPdfResolution = 1200;

// A4 upright, with a margin that any printer can print within.
QPageLayout DefaultPageLayout();

// The drawing as the bytes of a one-page PDF document on `layout`, titled
// with the drawing's title (cut to a length any viewer shows), by Paukomat.
QByteArray DrawingPdf(const CanvasRecording& drawing, const QPageLayout& layout);

// Writes the drawing as a PDF on A4, replacing the file as a whole (see
// WriteFileBytes): a failure keeps the old file and throws the create error.
void WriteDrawingPdf(const QString& path, const CanvasRecording& drawing);

// Prints the drawing with the printer's settings, on its page. A printer set
// to print into a PDF file gets that file written like every other file.
// Throws when the printer cannot be used.
void PrintDrawing(QPrinter& printer, const CanvasRecording& drawing);
