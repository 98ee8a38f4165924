#pragma once
// KVTML 2.0, the XML lists of the KDE vocabulary trainers: the first two
// identifiers name the languages, every entry with a text in both becomes a
// pair; lessons, word types, comments and further languages are left aside.

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "formats/list_formats.h"

// The document's first element is <kvtml> (UTF-8, or UTF-16 with a
// byte-order mark).
bool HasKvtmlRoot(std::string_view bytes);

// An entry lacking the word of either language, or with a word the program
// cannot hold, is skipped and listed by its number. Throws the German
// refusals of import_text, one for a file that is no well-formed KVTML or
// names fewer than two languages, and one for entries of which none gives a
// pair. The memory of `bytes` goes back to the system (as they are read, or
// at the end when a large file's entries were read in pieces at once): they
// read as zeros afterwards.
TablePlan ReadKvtml(const QString& path, std::string& bytes);

// A KVTML 2.0 document of the pairs, UTF-8, one lesson holding every entry.
// Throws the create error for `path` when a word holds a character XML cannot
// carry (a control character).
QByteArray KvtmlBytes(const QString& path, const Text& firstLanguage, const Text& secondLanguage,
                      const TextList& firstWords, const TextList& secondWords);
