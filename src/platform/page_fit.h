#pragma once
// Where a drawing stands on a page: one factor for both directions, so it
// keeps its proportions, as large as the printable area allows.

#include <QRectF>
#include <QSize>
#include <QString>

struct PageFit {
    double factor = 0;  // page units per pixel of the drawing
    double left = 0;    // the drawing's top-left corner on the page
    double top = 0;
};

// Fills the width of `printable`; only a drawing taller than the page allows
// at that factor (a landscape page) is made smaller, to the page's height,
// and then stands in the middle across. An empty drawing or page gives 0.
PageFit FitToPage(const QSize& drawing, const QRectF& printable);

// The name a PDF is written to: ".pdf" appended unless it ends in it
// already, in whatever case.
QString WithPdfExtension(const QString& path);
