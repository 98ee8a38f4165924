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
#include "formats/table_import.h"
#include "lists/count_list.h"
#include "platform/errors.h"
#include "platform/text_type.h"

// Every kind of list file the program reads or writes, one row each in
// ListFormats(); the choices among them are switches over these, without a
// default, so the compiler names each place a new format must be handled.
// Table is every table as text: CSV, TSV, a spreadsheet's text, Anki's export.
enum class ReadFormat { Current, Old, Kvtml, Table, Ods, Xlsx };
enum class WriteFormat { Current, Old, Kvtml, Csv, Tsv };

struct ListFormatRow {
    // The name the dialogs and the help give it, and the entry of the open
    // dialog it is listed under ("Tabellen" for every table).
    QString name;
    QString openEntry;
    // Name endings, lower case, the first appended when saving.
    QStringList endings;
    // The test on the content; none for the program's own formats, which
    // only their names tell apart.
    bool (*content)(std::string_view bytes);
    std::optional<ReadFormat> reader;
    std::optional<WriteFormat> writer;
    // Offered in the save dialog after the program's own format.
    bool saveEntry;
    // The media type the desktop entry and the AppStream file claim for
    // it; empty for one not claimed (any text file is no list).
    QString mediaType;
};
const std::vector<ListFormatRow>& ListFormats();

// Whether files of `format` are the program's own (replaced without a
// question) rather than another program's.
bool IsOwnListFormat(WriteFormat format);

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
// apart by the path (IsOldFormatPath).
ReadFormat RecogniseListFormat(const QString& path, std::string_view bytes);

// The format a file is written in, from the end of its name: ".pauko1",
// ".pauko", ".kvtml", ".csv" or ".tsv" (any letter case); none for another
// name.
std::optional<WriteFormat> FormatOfTargetName(const QString& path);

// Writes a list in `format` through the checked writer. Only whole pairs are
// written. Throws the create error.
void WriteListAs(const QString& path, WriteFormat format, const Text& timeStamp,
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
    WriteFormat format;
};
SaveTarget SavedListTarget(const QString& chosenPath, int chosenFilter);

// The endings the program writes, for the help: ".pauko1, .pauko, .kvtml,
// .csv oder .tsv".
QString WritableEndingsText();

// What the program reads, for messages and the help: "Vokabeldateien
// (.pauko1, .pauko), KVTML (.kvtml), ...".
QString ReadableFormatsText();
