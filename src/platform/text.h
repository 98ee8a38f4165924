#pragma once
// Text as the program keeps it: Windows-1252 bytes, one byte per character.
// QString appears only at the widget and file-name edge, converted here.

#include <QString>
#include <cstddef>

#include "platform/text_type.h"

// Every byte maps to one character and back; the five bytes Windows-1252
// leaves undefined map to the control characters of the same number.
QString ToQString(const Text& text);

// True when every character of `s` has a Windows-1252 byte.
bool IsCp1252(const QString& s);

// Characters without a Windows-1252 byte become '?'. Callers that take user
// input make sure it cannot hold such characters (see Cp1252Validator).
Text FromQString(const QString& s);

// Lower-cases the letters A to Z only; umlauts and everything else stay.
constexpr char FoldLetter(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
Text FoldAtoZ(Text text);
bool EqualFoldAtoZ(const Text& a, const Text& b);

// Whole-number text in decimal, a leading '-' for negative numbers.
Text IntToStr(long long value);

// Reads an optional sign followed by decimal digits, nothing else, into a
// 32-bit integer; throws the integer error for anything else or an overflow.
int StrToInt(const Text& text);

// Checked access to a line; throws the list-index error beyond the end.
const Text& At(const TextList& list, std::size_t index);
