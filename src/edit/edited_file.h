#pragma once
// The file behind an editor window: how it was read, what Ctrl+S writes it
// as, and what it held when it was opened or last saved, so a change by
// another program is noticed. The one place where editing meets the list
// formats.

#include <QString>
#include <cstdint>
#include <memory>

#include "edit/edited_list.h"
#include "formats/kvtml_edit.h"
#include "formats/list_formats.h"
#include "formats/table_dialect.h"
#include "lists/list_file.h"

// What a file held: its size, its time of change and a hash of its bytes.
struct DiskStamp {
    qint64 size = -1;
    qint64 modified = 0;
    std::uint64_t hash = 0;
};

struct EditedFile {
    QString path;
    // What saving writes: a format with a writer.
    const ListFormatRow* format = &OwnListFormat(OwnFormat::Current);
    // The time-stamp line of a current-format file as read or last written:
    // a list saved unchanged keeps it, so the file stays as it was.
    Text timeStamp;
    DiskStamp stamp;
    // Another program's table as it was read, when it can be written back
    // whole: then saving keeps everything in it but what was changed.
    std::shared_ptr<const TableDialect> table;
    // The same for a KVTML document, changed in place.
    std::shared_ptr<const KvtmlDocument> kvtml;
    // A file the program never writes (a spreadsheet): saving offers a copy
    // in the program's own format beside it (CopyPathOf).
    bool copyOnly = false;
};

struct OpenedList {
    EditedFile file;
    EditedList list;
};

// The filters of the editor's open and save dialogs, as the main window's.
QString EditOpenFilter();
QString EditSaveFilter();

// Reads the list at `path` in whatever format the main window reads it.
// Throws the German errors of reading.
OpenedList OpenListForEditing(const QString& path);

// Where the copy of a file that is never written goes: beside it, its name
// ending in ".pauko1" instead ("Vokabeln.ods" -> "Vokabeln.pauko1").
QString CopyPathOf(const QString& path);

// Whether the program's own formats hold the file (Current, Old), and
// whether it keeps the repeat counts (Current only).
bool IsOwnFormat(const ListFormatRow* format);
// Whether saving keeps everything the file holds: the program's own
// formats, and another program's file kept as it was read.
bool KeepsWholeFile(const EditedFile& file);
bool KeepsCounts(const ListFormatRow* format);
// Whether saving writes a language's name into the file: not so for a
// table kept without a row of names, nor a KVTML document naming it by a
// code; those keep what they had.
bool HoldsLanguageName(const EditedFile& file, int side);

// True when the file has changed since it was opened or last saved: its
// size or time of change differ and so do its bytes. A file that is gone
// has not changed.
bool ChangedOnDisk(const EditedFile& file);

// Writes the list to file.path in file.format through the checked writer;
// the current format with the counts as the list holds them and
// `timeStamp` as its first line. Afterwards `file` describes what was
// written. Throws the create error; the old file then stays.
void SaveEditedList(EditedFile& file, const EditedList& list, const Text& timeStamp);
// The same with the list's word blocks made already (WordBlocksOf): the
// current format writes them as they are, the others ignore them.
void SaveEditedList(EditedFile& file, const EditedList& list, const Text& timeStamp,
                    const WordBlockBytes& blocks);

// The list's two word blocks as a list file holds them, each word followed
// by CR LF: what the current format writes, and what the store takes in.
// Throws the create error for `path` when a word holds a line break.
WordBlockBytes WordBlocksOf(const QString& path, const EditedList& list);

// Where "Speichern unter..." writes for the dialog's answer: a name ending
// in a known extension as it stands, in that format; otherwise as the main
// window's save dialog decides (SavedListTarget).
SaveTarget EditSaveTarget(const QString& chosenPath, int chosenFilter);
