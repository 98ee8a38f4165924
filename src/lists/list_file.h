#pragma once
// List files: the current format (time stamp, two language names, the first
// words, the second words, one repeat count per pair) and the old format (two
// names, then the pairs line by line), which is still read but never written.

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/table_import.h"
#include "lists/count_list.h"
#include "platform/text_type.h"

// Only the path tells the formats apart: the old format exactly when the sixth
// character from the end is a full stop (".pauko", but not ".pauko1").
bool IsOldFormatPath(const QString& path);

// Reads a list file and appends its words and repeat counts behind what the
// lists already hold; the names are replaced. A KVTML file or spreadsheet
// rows, told by their content, are read as list_formats.h says. The old
// format gives one "3" per entry of `firstWords` as it stands afterwards,
// older entries included. Throws the file-open error, or the list-index
// error for a file too short for its header; whatever was taken before the
// missing line stays.
void ReadListFile(const QString& path, Text& firstLanguage, Text& secondLanguage,
                  TextList& firstWords, TextList& secondWords, CountList& repeatCounts);
// As above; the rows of a table that gave no pair are added to `skipped`. A
// table without a row of languages keeps `firstLanguage` and
// `secondLanguage` as they are.
void ReadListFile(const QString& path, Text& firstLanguage, Text& secondLanguage,
                  TextList& firstWords, TextList& secondWords, CountList& repeatCounts,
                  std::vector<SkippedRow>* skipped);

// Asked before a table's words are appended, with the table and the choice
// its presets make: the choice to load, or nothing to load nothing.
using TableChooser =
    std::function<std::optional<TableChoice>(const ImportTable& table, const TableChoice& preset)>;
// As above, a table (CSV, TSV, text, Anki's export, .ods, .xlsx) passing
// `choose` first. False when it chose nothing: then nothing has changed. A
// table as text has its cells parted by `separator` unless that is null.
bool ReadListFile(const QString& path, Text& firstLanguage, Text& secondLanguage,
                  TextList& firstWords, TextList& secondWords, CountList& repeatCounts,
                  std::vector<SkippedRow>* skipped, const TableChooser& choose,
                  QChar separator = QChar());

// A list file read on its own, as ReadListFile gives it into empty lists.
struct ListFileContents {
    Text firstLanguage;
    Text secondLanguage;
    TextList firstWords;
    TextList secondWords;
    CountList repeatCounts;
};
// Throws what ReadListFile throws.
ListFileContents ReadListContents(const QString& path);
// The same for the file's bytes already read from `path`: the file is not
// read a second time.
ListFileContents ReadListContents(const QString& path, std::string bytes);

// Writes a list in the current format, one "3" per pair, replacing any file at
// the path. Throws the file-create error.
void WriteListFile(const QString& path, const Text& timeStamp, const Text& firstLanguage,
                   const Text& secondLanguage, const TextList& firstWords,
                   const TextList& secondWords);

// The two word blocks of a list file as they are written: each block's lines
// followed by CR LF. Words that are only passed on to another file need not
// become a Text each: the blocks stay in the file's bytes where they can.
struct WordBlockBytes {
    std::size_t pairs = 0;  // lines in each block
    std::string bytes;      // what the blocks are taken from
    std::size_t firstBegin = 0, firstEnd = 0, secondBegin = 0, secondEnd = 0;

    std::string_view First() const { return View(firstBegin, firstEnd); }
    std::string_view Second() const { return View(secondBegin, secondEnd); }
    // The blocks change places: the file was read under its other name.
    void Swap();

  private:
    std::string_view View(std::size_t begin, std::size_t end) const {
        return std::string_view(bytes).substr(begin, end - begin);
    }
};

// The word blocks of the current-format file at `path`, where ListLayout
// puts them. Throws the file-open error.
WordBlockBytes ReadWordBlockBytes(const QString& path);

// WriteListFile for the list of `firstWords` followed by the first blocks of
// `more` in their order, and `secondWords` followed by their second blocks.
void WriteListFile(const QString& path, const Text& timeStamp, const Text& firstLanguage,
                   const Text& secondLanguage, const TextList& firstWords,
                   const TextList& secondWords, const std::vector<WordBlockBytes>& more);

// The two word blocks of the current-format file at `path`, where ListLayout
// puts them, appended to `firstBlock` and `secondBlock` without holding the
// file's lines: `header` receives the file's lines 0 to 2, as many as it has.
// Throws the file-open error.
void ReadWordBlocks(const QString& path, TextList& header, TextList& firstBlock,
                    TextList& secondBlock);
