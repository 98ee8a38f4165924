#pragma once
// The total vocabulary store: one current-format list file per language pair
// in the folder "Gesamtwortschatz" of the data folder, named by the two
// languages joined with a full stop. The newest list stands first.

#include <QString>
#include <QStringList>

#include "lists/list_file.h"
#include "platform/text_type.h"

// `dataFolder` ends with '/'; so does the result.
QString StoreFolder(const QString& dataFolder);
// The store file of the pair with `first` first, e.g. ".../Deutsch.Englisch".
QString StorePath(const QString& dataFolder, const Text& first, const Text& second);

// Empty when the language name can stand in a store file name on every file
// system the data folder may lie on (Linux, Windows, a FAT or exFAT stick, a
// Samba share); otherwise the German reason why not. Refused: a name holding
// one of < > : " / \\ | ? * or a control character, one ending in a full stop
// or a blank (which Windows drops, so "Englisch " would reach the store of
// "Englisch"), and a device name such as CON, NUL or COM1 in any letter case,
// also with an ending ("Nul.txt").
QString StoreNameProblem(const Text& language);
bool IsSafeStoreName(const Text& language);
// What a learner is told when one of the two languages of a pair cannot name
// its store; empty when both can.
QString RefusedLanguagesText(const Text& first, const Text& second);

// The store files of the pair with `first` first as they are in the store
// folder: the name itself and every name differing from it in letter case
// only, the exact name first. A file system that ignores letter case sees them
// all as one file, so the program does on every system.
QStringList ExistingStoreFiles(const QString& dataFolder, const Text& first, const Text& second);

// Writes the list followed by the pairs the store of its pair held before as
// the file named with `firstLanguage` first, then removes the files named the
// other way round (whose blocks change places on reading) and those whose
// names differ from either name in letter case only. Where several exist, the
// pairs of all follow the list's: those under the first name, then those
// under the other, each exact name before its case variants. The given lists are
// not extended. Throws the file-create error when the store cannot be written
// or a language name is refused, the file-open error when the previous store
// cannot be read; either way the previous store stays as it was.
void MergeListIntoStore(const QString& dataFolder, const Text& timeStamp, const Text& firstLanguage,
                        const Text& secondLanguage, const TextList& newFirstWords,
                        const TextList& newSecondWords);
// The same with the list's words as the bytes of its two blocks in a list
// file (a list kept as bytes need not become a Text a word for it).
void MergeListIntoStore(const QString& dataFolder, const Text& timeStamp, const Text& firstLanguage,
                        const Text& secondLanguage, WordBlockBytes list);
