#pragma once
// Lists kept by other programs: the KVTML files of the KDE vocabulary
// trainers and the rows of a spreadsheet (CSV, TSV). They are read beside the
// program's own two formats, told apart by their content, and written when a
// list is saved or converted for another program.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/import_text.h"
#include "formats/imported_list.h"
#include "formats/list_format_row.h"
#include "formats/table_import.h"
#include "lists/count_list.h"
#include "platform/errors.h"
#include "platform/text_type.h"

// Every kind of list file the program reads or writes, one row each, with
// its behaviour (list_format_row.h). A format is named by its row: callers
// hold a reference or pointer into this table.
const std::vector<ListFormatRow>& ListFormats();

// The row of one of the program's own formats.
const ListFormatRow& OwnListFormat(OwnFormat format);

// The row whose endings `path` ends in (any letter case); none for another
// name. ".pauko1" is told from ".pauko".
const ListFormatRow* ListFormatOfName(const QString& path);

// Whether files of `format` are the program's own (replaced without a
// question) rather than another program's.
bool IsOwnListFormat(const ListFormatRow& format);

// How the file at `path` holding `bytes` is read. Another program's file is
// told by its content whatever its name (a KVTML root element, a zip archive
// of LibreOffice or Excel, rows parted by a separator or Anki's header
// lines); a name ending in ".pauko1" or ".pauko" keeps the program's own
// formats; a name of another program's format (".kvtml", ".csv", ".txt" ...)
// is never read as the program's own. Throws the refusal that says what the
// program reads (import_text::NotAList) for an empty file (unless named as
// one of the own formats, which fail on their first missing line), a binary file of
// another program, XML that is no KVTML, and a file whose name promises what
// its content does not hold. Any other file is one of the own formats, told
// apart by the path (IsOldFormatPath). A table as text is the row of the
// name's ending where it names one, else CSV.
const ListFormatRow& RecogniseListFormat(const QString& path, std::string_view bytes);

// The format a file is written in, from the end of its name: ".pauko1",
// ".pauko", ".kvtml", ".csv" or ".tsv" (any letter case); none for another
// name, or one of a format never written.
const ListFormatRow* FormatOfTargetName(const QString& path);

// Writes a list in `format` through the checked writer. Only whole pairs are
// written. Throws the create error, and one for a format never written.
void WriteListAs(const QString& path, const ListFormatRow& format, const Text& timeStamp,
                 const Text& firstLanguage, const Text& secondLanguage, const TextList& firstWords,
                 const TextList& secondWords);

// The filters of the open and the save dialog, in the "Name|*.x|..." form:
// the program's own two formats first, then every list the program reads,
// then each other format.
QString OpenDialogFilter();
QString SaveDialogFilter();

// Where the save dialog's answer is written, and how: a name ending as a
// format of the save dialog ends (".kvtml", ".csv") as it stands in that
// format; otherwise the filter entry chosen decides (1 KVTML, 2 CSV, the
// extension appended) and any other choice writes the program's own format
// with ".pauko1" appended, always.
struct SaveTarget {
    QString path;
    const ListFormatRow* format;  // one with a writer
};
SaveTarget SavedListTarget(const QString& chosenPath, int chosenFilter);

// The endings the program writes, for the help: ".pauko1, .pauko, .kvtml,
// .csv oder .tsv".
QString WritableEndingsText();

// What the program reads, for messages and the help: "Vokabeldateien
// (.pauko1, .pauko), KVTML (.kvtml), ...".
QString ReadableFormatsText();
