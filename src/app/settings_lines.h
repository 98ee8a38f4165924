#pragma once
// Fixed facts of the settings file konfig.ini.

#include "platform/text.h"

constexpr int kSettingsLineCount = 46;
constexpr int kFirstCaptionLine = 7;
// Outer height of the window when there is no settings file: a closed
// settings area.
constexpr int kDefaultHeight = 209;
// Line 1: whether spaces are ignored in answers.
inline const Text kFilterOn = "Filtern";
inline const Text kFilterOff = "Nicht Filtern";
