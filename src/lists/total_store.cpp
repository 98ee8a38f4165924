#include "lists/total_store.h"

#include <QFile>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>

#include "lists/list_file.h"
#include "platform/errors.h"
#include "platform/text_file.h"

namespace {

// True when the two names reach one file: the same name, a link, or a file
// system that ignores letter case ("Deutsch.deutsch" and "deutsch.Deutsch").
bool SameFile(const QString& a, const QString& b) {
    if (a == b) {
        return true;
    }
    std::error_code error;
    return std::filesystem::equivalent(QFile::encodeName(a).toStdString(),
                                       QFile::encodeName(b).toStdString(), error);
}

// Reads the word blocks of a store file; a file too short for a pair gives none.
void ReadStoreBlocks(const QString& path, TextList& firstBlock, TextList& secondBlock) {
    AppendWordBlocks(ReadTextFile(path), firstBlock, secondBlock);
}

TextList Joined(const TextList& front, TextList&& back) {
    TextList all;
    all.reserve(front.size() + back.size());
    all.insert(all.end(), front.begin(), front.end());
    all.insert(all.end(), std::make_move_iterator(back.begin()),
               std::make_move_iterator(back.end()));
    return all;
}

}  // namespace

QString StoreFolder(const QString& dataFolder) {
    return dataFolder + QStringLiteral("Gesamtwortschatz/");
}

QString StorePath(const QString& dataFolder, const Text& first, const Text& second) {
    return StoreFolder(dataFolder) + ToQString(first + '.' + second);
}

bool IsSafeStoreName(const Text& language) {
    return language != "." && language != ".." && language.find_first_of("/\\") == Text::npos &&
           language.find('\0') == Text::npos;
}

void MergeListIntoStore(const QString& dataFolder, const Text& timeStamp, const Text& firstLanguage,
                        const Text& secondLanguage, const TextList& newFirstWords,
                        const TextList& newSecondWords) {
    const QString pathA = StorePath(dataFolder, firstLanguage, secondLanguage);
    if (!IsSafeStoreName(firstLanguage) || !IsSafeStoreName(secondLanguage)) {
        // Such a name would write or remove a file elsewhere, the settings
        // file for one ("../konfig" and "ini").
        throw FileCreateError(pathA, QStringLiteral("Ein Sprachname darf keinen Schrägstrich "
                                                    "(/ oder \\), kein Nullzeichen enthalten "
                                                    "und nicht \".\" oder \"..\" sein."));
    }
    CreateFolder(StoreFolder(dataFolder));
    const QString pathB = StorePath(dataFolder, secondLanguage, firstLanguage);

    // The store's pairs follow the list's own; read into lists of our own so
    // the list being built stays as the learner made it.
    TextList storeFirst;
    TextList storeSecond;
    const bool hasA = FileExists(pathA);
    if (hasA) {
        ReadStoreBlocks(pathA, storeFirst, storeSecond);
    }
    // Both names are left by a merge stopped between its write and its
    // removal: the pairs under B may be found nowhere else, so they follow
    // A's (blocks swapped) before B goes.
    if (FileExists(pathB) && !(hasA && SameFile(pathA, pathB))) {
        ReadStoreBlocks(pathB, storeSecond, storeFirst);
    }

    // Written whole before the other name goes, so a failed write loses nothing.
    WriteListFile(pathA, timeStamp, firstLanguage, secondLanguage,
                  Joined(newFirstWords, std::move(storeFirst)),
                  Joined(newSecondWords, std::move(storeSecond)));
    // The store lives under one name only; a failed removal is not reported.
    if (FileExists(pathB) && !SameFile(pathA, pathB)) {
        DeleteFile(pathB);
    }
}
