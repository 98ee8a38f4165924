#pragma once
// KVTML 1.0, the XML lists of the older KDE trainers (KVocTrain, KWordQuiz
// before KDE 4), which the newer ones still open: entries <e> holding the
// original <o> and its translations <t>.

#include <QString>
#include <string_view>

#include "formats/table_import.h"

// The root element <kvtml> does not say version 2.
bool IsKvtml1(std::string_view bytes);

// The original and the first translation of every entry with both as a
// pair. The languages are the "l" attributes of the first <o> and <t> that
// carry one (KWordQuiz writes the column titles there), otherwise the
// <kvtml> element's own; empty when the file names none. An entry lacking
// either word, or with a word the program cannot hold, is skipped and listed
// by its number. Throws the German refusals of import_text, one for a file
// that is no well-formed XML, and one for entries of which none gives a
// pair.
TablePlan ReadKvtml1(const QString& path, std::string_view bytes);
