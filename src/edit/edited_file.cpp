#include "edit/edited_file.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "lists/delimited_file.h"
#include "lists/import_reading.h"
#include "lists/list_file.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/file_read.h"
#include "platform/file_write.h"

namespace {

// A file's bytes are hashed in blocks of a fixed size, so bytes written in
// pieces of any length hash as the same bytes read back whole.
class BlockHash {
  public:
    void Add(std::string_view bytes) {
        while (!bytes.empty()) {
            if (pending_.empty() && bytes.size() >= kBlock) {
                Mix(bytes.substr(0, kBlock));
                bytes.remove_prefix(kBlock);
                continue;
            }
            const std::size_t take = std::min(kBlock - pending_.size(), bytes.size());
            pending_.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            if (pending_.size() == kBlock) {
                Mix(pending_);
                pending_.clear();
            }
        }
    }
    std::uint64_t Result() {
        if (!pending_.empty()) {
            Mix(pending_);
            pending_.clear();
        }
        return hash_;
    }

  private:
    static constexpr std::size_t kBlock = std::size_t{1} << 20;
    void Mix(std::string_view block) {
        hash_ = (hash_ ^ std::hash<std::string_view>{}(block)) * 1099511628211ULL;
        hash_ ^= block.size();
    }
    std::string pending_;
    std::uint64_t hash_ = 14695981039346656037ULL;
};

std::uint64_t HashOf(std::string_view bytes) {
    BlockHash hash;
    hash.Add(bytes);
    return hash.Result();
}

DiskStamp StampOf(const QString& path, std::uint64_t hash) {
    const QFileInfo info(path);
    return {info.size(), info.lastModified().toMSecsSinceEpoch(), hash};
}

// The first line of a file's bytes, as the line reader would cut it.
Text FirstLine(std::string_view bytes) {
    return Text(bytes.substr(0, bytes.find_first_of(std::string_view("\r\n\0", 3))));
}

// The lines, each followed by CR LF; a line that would break the file is
// refused.
std::string LineBytes(const QString& path, const TextList& lines) {
    std::size_t size = 0;
    for (const Text& line : lines) {
        size += line.size() + 2;
    }
    std::string bytes;
    bytes.reserve(size);
    for (const Text& line : lines) {
        // No early exit: the compiler then checks many bytes at once.
        unsigned breaks = 0;
        for (const char c : line) {
            breaks |= static_cast<unsigned>(c == '\r') | static_cast<unsigned>(c == '\n') |
                      static_cast<unsigned>(c == '\0');
        }
        if (breaks != 0) {
            throw FileCreateError(path, QStringLiteral("Ein Wort enthält einen Zeilenumbruch."));
        }
        bytes.append(line);
        bytes.append("\r\n");
    }
    return bytes;
}

// The count block: the small numbers every list holds from a table, any
// other count as its text.
std::string CountBytes(const QString& path, const EditedList& list) {
    constexpr int kTable = 1000;
    static const std::vector<std::string> table = [] {
        std::vector<std::string> lines(kTable);
        for (int i = 0; i < kTable; ++i) {
            lines[static_cast<std::size_t>(i)] = IntToStr(i) + "\r\n";
        }
        return lines;
    }();
    std::string bytes;
    bytes.reserve(list.size() * 3);
    for (std::size_t row = 0; row < list.size(); ++row) {
        const std::optional<int> number = list.CountNumber(row);
        if (number && *number >= 0 && *number < kTable) {
            bytes.append(table[static_cast<std::size_t>(*number)]);
        } else {
            bytes.append(LineBytes(path, {list.CountText(row)}));
        }
    }
    return bytes;
}

}  // namespace

QString EditOpenFilter() {
    return OpenDialogFilter();
}

QString EditSaveFilter() {
    return SaveDialogFilter();
}

OpenedList OpenListForEditing(const QString& path) {
    OpenedList opened;
    opened.file.path = path;
    std::string bytes = ReadFileBytes(path);
    opened.file.stamp = StampOf(path, HashOf(bytes));
    const ReadFormat format = RecogniseListFormat(path, bytes);
    switch (format) {
        case ReadFormat::Current:
            opened.file.format = WriteFormat::Current;
            opened.file.timeStamp = FirstLine(bytes);
            break;
        case ReadFormat::Old:
            opened.file.format = WriteFormat::Old;
            break;
        case ReadFormat::Kvtml:
        case ReadFormat::Table: {
            const bool tabs = format == ReadFormat::Table && SeparatorOfFirstRow(bytes) == '\t';
            opened.file.format = format == ReadFormat::Kvtml
                                     ? WriteFormat::Kvtml
                                     : (tabs ? WriteFormat::Tsv : WriteFormat::Csv);
            ImportedList list = ReadImportedList(path, bytes, format, QString(), QString()).list;
            opened.list =
                EditedList(std::move(list.firstLanguage), std::move(list.secondLanguage),
                           std::move(list.firstWords), std::move(list.secondWords), CountList());
            return opened;
        }
        case ReadFormat::Ods:
        case ReadFormat::Xlsx:
            // Written back as CSV under its own name, a spreadsheet would be
            // lost: it is loaded in the main window or converted instead.
            throw AppError(
                QStringLiteral("Die Tabelle %1 kann hier nicht bearbeitet werden, denn Paukomat "
                               "schreibt keine Tabellendokumente (.ods, .xlsx). Speichern Sie "
                               "sie als CSV-Datei und öffnen Sie diese.")
                    .arg(QDir::toNativeSeparators(path)));
    }
    // The reader takes the bytes over and gives them back as it goes.
    ListFileContents list = ReadListContents(path, std::move(bytes));
    opened.list =
        EditedList(std::move(list.firstLanguage), std::move(list.secondLanguage),
                   std::move(list.firstWords), std::move(list.secondWords), list.repeatCounts);
    return opened;
}

bool IsOwnFormat(WriteFormat format) {
    return IsOwnListFormat(format);
}

bool KeepsCounts(WriteFormat format) {
    return format == WriteFormat::Current;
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
    if (file.format == WriteFormat::Current) {
        // Written in pieces straight from the lists, as the main window
        // writes a list; the hash is taken from the same pieces.
        const std::string header =
            LineBytes(file.path, {timeStamp, list.Language(0), list.Language(1)});
        const std::string first = LineBytes(file.path, list.FirstWords());
        const std::string second = LineBytes(file.path, list.SecondWords());
        const std::string counts = CountBytes(file.path, list);
        const std::vector<std::string_view> pieces{header, first, second, counts};
        // The hash is taken beside the writing, which mostly waits for the
        // disk.
        std::uint64_t written = 0;
        const auto hashPieces = [&pieces, &written] {
            BlockHash hash;
            for (const std::string_view piece : pieces) {
                hash.Add(piece);
            }
            written = hash.Result();
        };
        std::thread hasher;
        try {
            hasher = std::thread(hashPieces);
        } catch (const std::system_error&) {
            hashPieces();  // without a thread to be had, here
        }
        try {
            WriteFilePieces(file.path, pieces);
        } catch (...) {
            if (hasher.joinable()) {
                hasher.join();
            }
            throw;
        }
        if (hasher.joinable()) {
            hasher.join();
        }
        file.timeStamp = timeStamp;
        file.stamp = StampOf(file.path, written);
        return;
    }
    WriteListAs(file.path, file.format, timeStamp, list.Language(0), list.Language(1),
                list.FirstWords(), list.SecondWords());
    file.stamp = StampOf(file.path, HashOf(ReadFileBytes(file.path)));
}

SaveTarget EditSaveTarget(const QString& chosenPath, int chosenFilter) {
    if (const std::optional<WriteFormat> format = FormatOfTargetName(chosenPath)) {
        return {chosenPath, *format};
    }
    return SavedListTarget(chosenPath, chosenFilter);
}
