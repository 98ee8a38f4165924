#pragma once
// The text of the search results: one line per matching pair.

#include <QString>
#include <cstddef>

#include "platform/text_type.h"

// The result line of one pair: firstWords[pair] + " - " + secondWords[pair],
// a missing word being empty.
Text ResultLine(const TextList& firstWords, const TextList& secondWords, std::size_t pair);

// The lines joined with '\n' into one text, as the results box puts its
// selected lines on the clipboard; each byte converted as ToQString does.
QString ResultsText(const TextList& lines);
