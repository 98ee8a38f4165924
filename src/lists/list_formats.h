#pragma once
// Lists kept by other programs: the KVTML files of the KDE vocabulary
// trainers and the rows of a spreadsheet (CSV, TSV). They are read beside the
// program's own two formats, told apart by their content, and written when a
// list is saved or converted for another program.

#include <QString>
#include <QStringView>
#include <optional>
#include <string>
#include <string_view>

#include "lists/count_list.h"
#include "platform/errors.h"
#include "platform/text.h"

// Delimited is what is read (CSV or TSV alike); Csv and Tsv are written.
enum class ListFormat { Current, Old, Kvtml, Delimited, Csv, Tsv };

// A list read from another program's file: the two names and the pairs,
// both word lists of the same length.
struct ImportedList {
    Text firstLanguage;
    Text secondLanguage;
    TextList firstWords;
    TextList secondWords;
};

// How the file at `path` holding `bytes` is read: a KVTML root element makes
// it KVTML whatever its name; a name ending in ".pauko1" or ".pauko" keeps
// the program's own formats; any other file whose first line holds cells
// parted by a tab, semicolon or comma is Delimited. Everything else is one
// of the own formats, told apart by the path (IsOldFormatPath).
ListFormat RecogniseListFormat(const QString& path, std::string_view bytes);

// The list in a KVTML or delimited file. Throws the German refusals: a word
// Windows-1252 cannot hold, a word with a line break, a broken KVTML file.
// `bytes` may be spent afterwards (see ReadKvtml).
ImportedList ReadImportedList(const QString& path, std::string& bytes, ListFormat format);

// Hands an imported list to the loaded words as ReadListFile does: the names
// replaced, the words appended, and one "3" per entry of `firstWords` as it
// then stands, as for a list without counts.
void AppendImportedList(ImportedList list, Text& firstLanguage, Text& secondLanguage,
                        TextList& firstWords, TextList& secondWords, CountList& repeatCounts);

// The format a file is written in, from the end of its name: ".pauko1",
// ".pauko", ".kvtml", ".csv" or ".tsv" (any letter case); none for another
// name.
std::optional<ListFormat> FormatOfTargetName(const QString& path);

// Writes a list in `format` (Current, Old, Kvtml, Csv or Tsv) through the
// checked writer. Only whole pairs are written. Throws the create error.
void WriteListAs(const QString& path, ListFormat format, const Text& timeStamp,
                 const Text& firstLanguage, const Text& secondLanguage, const TextList& firstWords,
                 const TextList& secondWords);

// Where the save dialog's answer is written, and how: a name ending in
// ".kvtml" or ".csv" as it stands in that format; otherwise the filter entry
// chosen decides (1 KVTML, 2 CSV, the extension appended) and any other
// choice writes the program's own format with ".pauko1" appended, always.
struct SaveTarget {
    QString path;
    ListFormat format;
};
SaveTarget SavedListTarget(const QString& chosenPath, int chosenFilter);

// Reads `source` in whatever format it holds and writes it to `target` in the
// format its name ends in; nothing is written on an error. Throws the German
// errors of reading and writing, and one for a target name of no known
// format.
void ConvertListFile(const QString& source, const QString& target, const Text& timeStamp);

// Shared by the readers of other programs' files.
namespace import_text {

// The byte-order mark of UTF-8 text.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// Whether `bytes` begin with a byte-order mark of UTF-16, either way round.
inline bool HasUtf16Mark(std::string_view bytes) {
    const std::string_view first = bytes.substr(0, 2);
    return first == "\xFF\xFE" || first == "\xFE\xFF";
}
// Whether `bytes` begin with the byte-order mark of UTF-8.
inline bool HasUtf8Mark(std::string_view bytes) {
    return bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark;
}

// A word or name of a file as the program keeps it. Throws the refusal
// naming `path` and the word when a character has no Windows-1252 byte or the
// word holds a line break.
Text ToText(const QString& path, QStringView word);
// The same without a refusal: nothing where ToText would refuse the word.
std::optional<Text> TryToText(QStringView word);
// Bytes that already are Windows-1252 text; refuses a line break.
Text BytesToText(const QString& path, std::string_view word);
// The refusal for a file that is broken as a whole, with `reason`.
AppError Refusal(const QString& path, const QString& reason);

}  // namespace import_text
