#pragma once
// The test sheet: what is drawn where, on any canvas.

#include <array>

#include "platform/canvas.h"
#include "platform/text_type.h"

struct Sheet {
    int width = 0;       // W: the image
    int height = 0;      // H
    int outerWidth = 0;  // FW: the preview window, frame included
    Text firstLanguage;
    Text secondLanguage;
    Text heading;
    Text time;
    TextList words;    // the drawn words, in order
    TextList answers;  // each word's translation, for paper's answer key
    Text version;      // "Version A" or "Version B" on paper; empty: the one test
    int totalPoints = 0;
    bool gradeTable = false;
    bool averageLine = false;
    bool teacherSignature = false;
    bool guardianSignature = false;
    std::array<Text, 6> lowerBounds;  // grades 1 to 6, as typed
    Text topBound;                    // the highest points; only its line height is used
};

// The left margin of nearly every item.
inline constexpr int kSheetMargin = 17;

// "Haus" gives "Haus - ____": one underscore per character.
Text WordLine(const Text& word);

// Draws the whole sheet, item by item, starting with clearing the image.
void DrawSheet(Canvas& canvas, const Sheet& sheet);
