#include "lists/total_store.h"

#include <QFile>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "lists/list_file.h"
#include "platform/errors.h"
#include "platform/file_paths.h"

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

    // The store's pairs follow the list's own; they are passed on as the
    // bytes of their blocks, and the list being built stays as the learner
    // made it.
    std::vector<WordBlockBytes> store;
    if (FileExists(pathA)) {
        store.push_back(ReadWordBlockBytes(pathA));
    }
    // Both names are left by a merge stopped between its write and its
    // removal: the pairs under B may be found nowhere else, so they follow
    // A's (blocks swapped) before B goes.
    const bool otherName = FileExists(pathB) && !SameFile(pathA, pathB);
    if (otherName) {
        store.push_back(ReadWordBlockBytes(pathB));
        store.back().Swap();
    }

    // Written whole before the other name goes, so a failed write loses nothing.
    WriteListFile(pathA, timeStamp, firstLanguage, secondLanguage, newFirstWords, newSecondWords,
                  store);
    // The store lives under one name only; a failed removal is not reported.
    if (otherName) {
        DeleteFile(pathB);
    }
}
