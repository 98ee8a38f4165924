#pragma once
// A list read from another program's file, before it joins the loaded words.

#include "platform/text_type.h"

// The two names and the pairs, both word lists of the same length.
struct ImportedList {
    Text firstLanguage;
    Text secondLanguage;
    TextList firstWords;
    TextList secondWords;
};
