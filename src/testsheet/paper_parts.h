#pragma once
// Distances shared by the parts of a test on paper, in points.

#include "testsheet/paper_writer.h"

inline constexpr double kPaperLineStep = 1.5 * kPaperTextSize;  // lines of one paragraph
inline constexpr double kPaperNameLineStep = 2 * kPaperLineStep;
inline constexpr double kPaperGap = 12;  // between things side by side
inline constexpr double kPaperGradeBoxWidth = 110;
inline constexpr double kPaperGradeBoxHeight = 80;
inline constexpr double kPaperCellPadding = 4;
inline constexpr double kPaperSignatureStep = 14 * kPointsPerMm;      // room to sign
inline constexpr double kPaperTightSignatureStep = 9 * kPointsPerMm;  // on a tight page
inline constexpr double kPaperWordShare = 0.45;  // the word column's most of the width

inline constexpr char16_t kGradeTableExplanation[] =
    u"Hier kannst du ablesen, mit welcher Punktzahl, du welche Note erreichst:";
