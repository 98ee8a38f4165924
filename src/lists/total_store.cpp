#include "lists/total_store.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "lists/list_file.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/text.h"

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

// Windows opens a device for these names whatever follows the first full stop
// and whatever the letter case: "con", "Nul.txt", "COM1.Englisch". The
// superscript digits are Windows-1252 bytes.
bool IsDeviceName(const Text& language) {
    Text base = language.substr(0, language.find('.'));
    while (!base.empty() && base.back() == ' ') {
        base.pop_back();
    }
    std::transform(base.begin(), base.end(), base.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    static const std::array<const char*, 6> kPlain{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (std::find(kPlain.begin(), kPlain.end(), base) != kPlain.end()) {
        return true;
    }
    if (base.size() != 4 || (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0)) {
        return false;
    }
    const char last = base[3];
    return (last >= '0' && last <= '9') || last == '\xB9' || last == '\xB2' || last == '\xB3';
}

// Every file of the store folder whose name equals `name` but for letter case
// (as Windows, a FAT stick or a Samba share compare them), the exact name
// first, then in the order of their names.
QStringList CaseVariants(const QString& folder, const QString& name) {
    QStringList found;
    if (FileExists(folder + name)) {
        found.push_back(name);
    }
    QStringList others;
    for (const QString& entry :
         QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (entry != name && entry.compare(name, Qt::CaseInsensitive) == 0) {
            others.push_back(entry);
        }
    }
    return found + others;
}

}  // namespace

QString StoreFolder(const QString& dataFolder) {
    return dataFolder + QStringLiteral("Gesamtwortschatz/");
}

QString StorePath(const QString& dataFolder, const Text& first, const Text& second) {
    return StoreFolder(dataFolder) + ToQString(first + '.' + second);
}

QString StoreNameProblem(const Text& language) {
    if (language.find_first_of("<>:\"/\\|?*") != Text::npos) {
        // A slash or a backslash would also lead out of the store folder.
        return QStringLiteral(
            "Ein Sprachname darf keines der Zeichen < > : \" / \\ | ? * "
            "enthalten.");
    }
    const auto isControl = [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
    };
    if (std::any_of(language.begin(), language.end(), isControl)) {
        return QStringLiteral("Ein Sprachname darf kein Steuerzeichen enthalten.");
    }
    // "." and ".." end in a full stop too.
    if (!language.empty() && (language.back() == '.' || language.back() == ' ')) {
        return QStringLiteral(
            "Ein Sprachname darf nicht auf einen Punkt oder ein Leerzeichen "
            "enden.");
    }
    if (IsDeviceName(language)) {
        return QStringLiteral(
            "Ein Sprachname darf kein Ger\u00e4tename wie CON, PRN, AUX, NUL, "
            "COM1 oder LPT1 sein, auch nicht mit einer Endung.");
    }
    return QString();
}

bool IsSafeStoreName(const Text& language) {
    return StoreNameProblem(language).isEmpty();
}

QString RefusedLanguagesText(const Text& first, const Text& second) {
    for (const Text& language : {first, second}) {
        const QString problem = StoreNameProblem(language);
        if (!problem.isEmpty()) {
            return QStringLiteral("Der Sprachname \"") + ToQString(language) +
                   QStringLiteral(
                       "\" kann nicht Teil eines Dateinamens im Gesamtwortschatz sein. ") +
                   problem;
        }
    }
    return QString();
}

QStringList ExistingStoreFiles(const QString& dataFolder, const Text& first, const Text& second) {
    const QString folder = StoreFolder(dataFolder);
    QStringList paths;
    for (const QString& name : CaseVariants(folder, ToQString(first + '.' + second))) {
        paths.push_back(folder + name);
    }
    return paths;
}

namespace {

// The merge of both forms: the list's words as lists, or (`list` not empty)
// as the blocks of a list file.
void MergeIntoStore(const QString& dataFolder, const Text& timeStamp, const Text& firstLanguage,
                    const Text& secondLanguage, const TextList& newFirstWords,
                    const TextList& newSecondWords, std::vector<WordBlockBytes> store) {
    const QString pathA = StorePath(dataFolder, firstLanguage, secondLanguage);
    for (const Text& language : {firstLanguage, secondLanguage}) {
        const QString problem = StoreNameProblem(language);
        if (!problem.isEmpty()) {
            // Such a name would write or remove another file than its own:
            // the settings file ("../konfig" and "ini"), a device, or on
            // Windows and FAT the store of another pair.
            throw FileCreateError(pathA, problem);
        }
    }
    CreateFolder(StoreFolder(dataFolder));

    // The store's pairs follow the list's own; they are passed on as the
    // bytes of their blocks, and the list being built stays as the learner
    // made it. Besides name A there may be the other name (left by a merge
    // stopped between its write and its removal) and names that differ in
    // letter case only (saved with "englisch" once): the pairs under any of
    // them may be found nowhere else, so all follow, swapped where the
    // languages stand the other way round. A file reached by two names (a
    // link, a file system that ignores case) is read once.
    QStringList read;
    const auto readAll = [&](const QStringList& paths, bool swapped) {
        for (const QString& path : paths) {
            const bool seen = std::any_of(read.begin(), read.end(),
                                          [&](const QString& r) { return SameFile(r, path); });
            if (seen) {
                continue;
            }
            store.push_back(ReadWordBlockBytes(path));
            if (swapped) {
                store.back().Swap();
            }
            read.push_back(path);
        }
    };
    readAll(ExistingStoreFiles(dataFolder, firstLanguage, secondLanguage), false);
    readAll(ExistingStoreFiles(dataFolder, secondLanguage, firstLanguage), true);

    // Written whole before any other name goes, so a failed write loses nothing.
    WriteListFile(pathA, timeStamp, firstLanguage, secondLanguage, newFirstWords, newSecondWords,
                  store);
    // The store lives under one name only; a failed removal is not reported.
    for (const QString& path : read) {
        if (!SameFile(pathA, path)) {
            DeleteFile(path);
        }
    }
}

}  // namespace

void MergeListIntoStore(const QString& dataFolder, const Text& timeStamp, const Text& firstLanguage,
                        const Text& secondLanguage, const TextList& newFirstWords,
                        const TextList& newSecondWords) {
    MergeIntoStore(dataFolder, timeStamp, firstLanguage, secondLanguage, newFirstWords,
                   newSecondWords, {});
}

void MergeListIntoStore(const QString& dataFolder, const Text& timeStamp, const Text& firstLanguage,
                        const Text& secondLanguage, WordBlockBytes list) {
    std::vector<WordBlockBytes> blocks;
    blocks.push_back(std::move(list));
    MergeIntoStore(dataFolder, timeStamp, firstLanguage, secondLanguage, {}, {}, std::move(blocks));
}
