#pragma once
// The test sheet laid out for paper: the content of the sheet a preview
// drew (its words, heading, time, points, scale and options), set anew in
// points on as many pages as it needs, whatever the screen was.

#include "platform/paper.h"
#include "testsheet/paper_writer.h"
#include "testsheet/sheet.h"

// Header with name line and instruction, the words each with an answer line
// of one length for all, then points and grade box, the grade table, the
// average and the signatures as the sheet asks. A test that fits one page
// with the word lines set closer (down to kPaperTightWordStep) and a
// compact results block is set so; otherwise every page after the first
// repeats the header and the name line, and each says "Seite n von m".
PaperDocument LayOutPaperSheet(const Sheet& sheet, const PaperFormat& format, TextMeasure& measure);
