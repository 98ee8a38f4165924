#pragma once
// The test sheet laid out for paper: the content of the sheet a preview
// drew (its words, heading, time, points, scale and options), set anew in
// points on as many pages as it needs, whatever the screen was.

#include "platform/paper.h"
#include "testsheet/sheet.h"

// Text sizes in points and the distance of the word lines.
inline constexpr double kPaperTextSize = 12;
inline constexpr double kPaperHeadingSize = 16;
inline constexpr double kPaperWordStep = 9 * kPointsPerMm;

// Header with name line and instruction, the words each with an answer line
// of one length for all, then points and grade box, the grade table, the
// average and the signatures as the sheet asks; every page after the first
// repeats the header, and with more than one page each says "Seite n von m".
PaperDocument LayOutPaperSheet(const Sheet& sheet, const PaperFormat& format, TextMeasure& measure);
