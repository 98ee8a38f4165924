#pragma once
// The answer key of a test on paper: the heading as on the test, marked
// "Lösungsbogen" (with its version), each word in the test's order beside
// its answer, then the points and the grade scale.

#include "platform/paper.h"
#include "testsheet/sheet.h"

PaperDocument LayOutAnswerKey(const Sheet& sheet, const PaperFormat& format, TextMeasure& measure);
