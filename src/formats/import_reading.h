#pragma once
// Reading a list from another program's file once its format is known:
// the cells of a table, the list the presets take from it, and the list
// appended to the loaded words.

#include <QString>
#include <optional>
#include <string>

#include "formats/imported_list.h"
#include "formats/list_formats.h"
#include "formats/table_import.h"
#include "lists/count_list.h"
#include "platform/text_type.h"

// The cells of a table file (as text or a spreadsheet) or of a document of
// more than two languages, as its row reads them; none for the other
// formats. A table as text has its cells parted by `separator` unless that
// is null (ReadDelimitedTable), and keeps Anki's markup with `keepMarkup`;
// it can be read again while `bytes` live.
std::optional<ImportTable> ReadImportTable(const QString& path, const std::string& bytes,
                                           const ListFormatRow& format, QChar separator = QChar(),
                                           bool keepMarkup = false);

// The list in a file of another program (any format but the own two),
// taken as the presets say (PresetTableChoice), with `loadedFirst` and
// `loadedSecond` the languages where a table names none. A language named
// by its code gets the program's name for it, one named by nobody "Erste
// Sprache" or "Zweite Sprache". Throws the German
// refusals: a word Windows-1252 cannot hold, a word with a line break, a
// broken KVTML file, a table with no pair. `bytes` may be spent afterwards
// (see ReadKvtml).
TablePlan ReadImportedList(const QString& path, std::string& bytes, const ListFormatRow& format,
                           const QString& loadedFirst, const QString& loadedSecond);

// The name a list read from another program's file gives a language the
// file names `name`: the program's name for a code ("en" gives "Englisch"),
// "Erste Sprache" or "Zweite Sprache" (`first` or not) for none.
Text ImportedLanguageName(const Text& name, bool first);

// Hands an imported list to the loaded words as ReadListFile does: the names
// replaced, the words appended, and one "3" per entry of `firstWords` as it
// then stands, as for a list without counts.
void AppendImportedList(ImportedList list, Text& firstLanguage, Text& secondLanguage,
                        TextList& firstWords, TextList& secondWords, CountList& repeatCounts);
