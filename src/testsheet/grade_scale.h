#pragma once
// The total points of a test and the grade scale computed from them.

#include <QLocale>
#include <array>

#include "platform/text_type.h"

// Points per word times the number of words, in 32-bit arithmetic that wraps
// around. Throws the integer error for a text that is not a whole number.
int MultiplyPoints(const Text& pointsPerWord, const Text& wordCount);

// The general number format: at most 15 significant digits, no trailing
// zeros, no thousands separator, the digits 0 to 9 and "-", and the locale's
// decimal separator (a point where Windows-1252 has no such character).
Text GeneralNumber(double value, const QLocale& locale);

// The six columns of grades 1 to 6: the highest and the lowest points.
struct GradeScale {
    std::array<Text, 6> upper;
    std::array<Text, 6> lower;
};

// Grade 1 from 100 % down to 96 %, 2 from 95 % to 88 %, 3 from 87 % to 75 %,
// 4 from 74 % to 61 %, 5 from 60 % to 35 %, 6 from 34 % to 0.
GradeScale AutomaticGradeScale(int totalPoints, const QLocale& locale);
