#pragma once
// Fixed facts of the settings file konfig.ini.

#include "app/window_geometry.h"
#include "platform/text_type.h"

constexpr int kSettingsLineCount = 46;
constexpr int kFirstCaptionLine = 7;
// Line 1: whether spaces are ignored in answers.
inline const Text kFilterOn = "Filtern";
inline const Text kFilterOff = "Nicht Filtern";
