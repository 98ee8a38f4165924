#pragma once
// The total vocabulary store: one current-format list file per language pair
// in the folder "Gesamtwortschatz" of the data folder, named by the two
// languages joined with a full stop. The newest list stands first.

#include <QString>

#include "platform/text.h"

// `dataFolder` ends with '/'; so does the result.
QString StoreFolder(const QString& dataFolder);
// The store file of the pair with `first` first, e.g. ".../Deutsch.Englisch".
QString StorePath(const QString& dataFolder, const Text& first, const Text& second);

// False for a language name that would lead the store file out of the store
// folder: one holding '/', '\\' or NUL, or one that is "." or "..".
bool IsSafeStoreName(const Text& language);

// Writes the list followed by the pairs the store of its pair held before as
// the file named with `firstLanguage` first, then removes the file named the
// other way round (whose blocks change places on reading). Where both names
// exist, the pairs of both follow the list's, those under the first name
// first. The given lists are
// not extended. Throws the file-create error when the store cannot be written
// or a language name is refused, the file-open error when the previous store
// cannot be read; either way the previous store stays as it was.
void MergeListIntoStore(const QString& dataFolder, const Text& timeStamp, const Text& firstLanguage,
                        const Text& secondLanguage, const TextList& newFirstWords,
                        const TextList& newSecondWords);
