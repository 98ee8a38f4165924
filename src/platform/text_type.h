#pragma once
// Text as the program keeps it: Windows-1252 bytes, one byte per character.
// The types alone, for headers that only name them; what works on them
// (conversion to QString, folding, numbers, checked access) is in text.h.

#include <string>
#include <vector>

using Text = std::string;
using TextList = std::vector<Text>;
