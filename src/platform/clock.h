#pragma once
// The time of day as the learner's regional settings write it in their long
// format, without a time zone: hours, minutes and seconds.

#include <QTime>

#include "platform/text_type.h"

Text TimeOfDayText();
Text TimeOfDayText(const QTime& time);
