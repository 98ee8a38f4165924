#include "edit/edited_file.h"

#include <QFileInfo>
#include <functional>
#include <string>
#include <string_view>

#include "lists/delimited_file.h"
#include "lists/list_file.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/file_read.h"
#include "platform/file_write.h"

namespace {

std::uint64_t HashOf(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

DiskStamp StampOf(const QString& path, std::string_view bytes) {
    const QFileInfo info(path);
    return {info.size(), info.lastModified().toMSecsSinceEpoch(), HashOf(bytes)};
}

// The first line of a file's bytes, as the line reader would cut it.
Text FirstLine(std::string_view bytes) {
    return Text(bytes.substr(0, bytes.find_first_of(std::string_view("\r\n\0", 3))));
}

// Appends `line` and CR LF; a line that would break the file is refused.
void AppendLine(const QString& path, std::string& bytes, std::string_view line) {
    // A plain loop: find_first_of would search its three bytes once for
    // every byte of a million lines.
    for (const char c : line) {
        if (c == '\r' || c == '\n' || c == '\0') {
            throw FileCreateError(path, QStringLiteral("Ein Wort enthält einen Zeilenumbruch."));
        }
    }
    bytes.append(line);
    bytes.append("\r\n");
}

std::string CurrentFormatBytes(const QString& path, const EditedList& list, const Text& timeStamp) {
    std::size_t size = timeStamp.size() + list.Language(0).size() + list.Language(1).size() + 6;
    for (std::size_t row = 0; row < list.size(); ++row) {
        size += list.First(row).size() + list.Second(row).size() + 9;
    }
    std::string bytes;
    bytes.reserve(size);
    for (const Text* line : {&timeStamp, &list.Language(0), &list.Language(1)}) {
        AppendLine(path, bytes, *line);
    }
    for (const TextList* words : {&list.FirstWords(), &list.SecondWords()}) {
        for (const Text& word : *words) {
            AppendLine(path, bytes, word);
        }
    }
    for (std::size_t row = 0; row < list.size(); ++row) {
        AppendLine(path, bytes, list.CountText(row));
    }
    return bytes;
}

}  // namespace

QString EditOpenFilter() {
    return QStringLiteral(
        "Vokabeldateien (*.pauko1)|*.pauko1|Alte Vokabeldateien (*.pauko)|*.pauko|"
        "KVTML (*.kvtml)|*.kvtml|Tabellen (*.csv *.tsv *.txt)|*.csv;*.tsv;*.txt");
}

QString EditSaveFilter() {
    return QStringLiteral("Vokabeldateien|*.pauko|KVTML (*.kvtml)|*.kvtml|CSV (*.csv)|*.csv");
}

OpenedList OpenListForEditing(const QString& path) {
    OpenedList opened;
    opened.file.path = path;
    std::string bytes = ReadFileBytes(path);
    opened.file.stamp = StampOf(path, bytes);
    const ListFormat format = RecogniseListFormat(path, bytes);
    if (format == ListFormat::Kvtml || format == ListFormat::Delimited) {
        const bool tabs = format == ListFormat::Delimited && SeparatorOfFirstRow(bytes) == '\t';
        opened.file.format = format == ListFormat::Kvtml
                                 ? ListFormat::Kvtml
                                 : (tabs ? ListFormat::Tsv : ListFormat::Csv);
        ImportedList list = ReadImportedList(path, bytes, format);
        opened.list =
            EditedList(std::move(list.firstLanguage), std::move(list.secondLanguage),
                       std::move(list.firstWords), std::move(list.secondWords), CountList());
        return opened;
    }
    opened.file.format = format;
    if (format == ListFormat::Current) {
        opened.file.timeStamp = FirstLine(bytes);
    }
    // The reader takes the file again and gives its bytes back as it goes.
    std::string().swap(bytes);
    ListFileContents list = ReadListContents(path);
    opened.list =
        EditedList(std::move(list.firstLanguage), std::move(list.secondLanguage),
                   std::move(list.firstWords), std::move(list.secondWords), list.repeatCounts);
    return opened;
}

bool IsOwnFormat(ListFormat format) {
    return format == ListFormat::Current || format == ListFormat::Old;
}

bool KeepsCounts(ListFormat format) {
    return format == ListFormat::Current;
}

bool ChangedOnDisk(const EditedFile& file) {
    if (!FileExists(file.path)) {
        return false;
    }
    const QFileInfo info(file.path);
    if (info.size() == file.stamp.size &&
        info.lastModified().toMSecsSinceEpoch() == file.stamp.modified) {
        return false;
    }
    return HashOf(ReadFileBytes(file.path)) != file.stamp.hash;
}

void SaveEditedList(EditedFile& file, const EditedList& list, const Text& timeStamp) {
    if (file.format == ListFormat::Current) {
        const std::string bytes = CurrentFormatBytes(file.path, list, timeStamp);
        WriteFileBytes(file.path, bytes);
        file.timeStamp = timeStamp;
        file.stamp = StampOf(file.path, bytes);
        return;
    }
    WriteListAs(file.path, file.format, timeStamp, list.Language(0), list.Language(1),
                list.FirstWords(), list.SecondWords());
    file.stamp = StampOf(file.path, ReadFileBytes(file.path));
}

SaveTarget EditSaveTarget(const QString& chosenPath, int chosenFilter) {
    if (const std::optional<ListFormat> format = FormatOfTargetName(chosenPath)) {
        return {chosenPath, *format};
    }
    return SavedListTarget(chosenPath, chosenFilter);
}
