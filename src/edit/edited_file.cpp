/*
 * Reads list files for the editor and writes them back, keeping a stamp of size, modification time
 * and content hash so that outside changes can be seen. Files in the program's own formats go
 * straight into a WordStore that takes over the file's bytes and records only where each word
 * lies. Other programs' files go through the import readers and keep a table dialect or KVTML
 * document when one can be rebuilt. Saving takes one of three paths: the current format is written
 * in pieces while a second thread hashes them; a kept table or document regenerates the whole
 * file; any other format goes through the general writer and is read back to hash it.
 */
#include "edit/edited_file.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include "formats/import_reading.h"
#include "lists/list_file.h"
#include "lists/list_layout.h"
#include "platform/errors.h"
#include "platform/file_paths.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/line_scan.h"

namespace {

// A file's bytes are hashed in blocks of a fixed size, so bytes written in
// pieces of any length hash as the same bytes read back whole.
class BlockHash {
  public:
    // While nothing is pending, whole blocks are mixed straight from the input without copying;
    // otherwise pending_ is filled up to one block. Adding 3 bytes and then kBlock bytes mixes the
    // first kBlock bytes and keeps 3 pending, just as one Add of kBlock+3 bytes would.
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
    // Mixes a short last block. An empty input returns the starting value unchanged.
    std::uint64_t Result() {
        if (!pending_.empty()) {
            Mix(pending_);
            pending_.clear();
        }
        return hash_;
    }

  private:
    static constexpr std::size_t kBlock = std::size_t{1} << 20;
    // Each block's std::hash is combined by xor and multiply, and the block's length is folded in
    // after. std::hash results need only agree within one run of the program.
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

// Size and time are read from the file as it stands now, so this is called right after the bytes
// were read or written. The hash is given by the caller.
DiskStamp StampOf(const QString& path, std::uint64_t hash) {
    const QFileInfo info(path);
    return {info.size(), info.lastModified().toMSecsSinceEpoch(), hash};
}

// The first line of a file's bytes, as the line reader would cut it.
Text FirstLine(std::string_view bytes) {
    // The explicit length 3 puts the NUL into the set of terminators; with no terminator, npos
    // keeps all the bytes.
    return Text(bytes.substr(0, bytes.find_first_of(std::string_view("\r\n\0", 3))));
}

// Where a line of the file's bytes at `data` lies, as the store keeps it.
WordPlace PlaceOf(const char* data, const char* line, std::size_t length) {
    // An offset rather than a pointer, so places stay valid after the string is moved into the
    // store.
    return {static_cast<std::uint32_t>(line - data), static_cast<std::uint32_t>(length)};
}

// The words of a current-format file straight into the store, which takes
// `bytes` over as its buffer: each word stays where the file has it, so no
// word becomes a string of its own. The lines are those ReadListContents
// reads: up to the first NUL, the blocks where ListLayout puts them.
EditedList ReadCurrentFormat(std::string& bytes) {
    // Only the text up to the first NUL is split into lines.
    const std::size_t size = TextLength(bytes.data(), bytes.size());
    const std::size_t count = CountLines(bytes.data(), size);
    // Too few lines for the header is reported as an index error that carries the count found.
    if (count < ListLayout::kHeaderLines) {
        throw ListIndexError(static_cast<long long>(count));
    }
    // The layout from the line count tells how many pairs and counts there are, so the vectors are
    // reserved once.
    const ListLayout layout(count);
    std::vector<WordPlace> places[2];
    places[0].reserve(layout.pairs);
    places[1].reserve(layout.pairs);
    Text languages[2];
    CountList counts;
    counts.Reserve(layout.CountsLength());
    const char* const data = bytes.data();
    ForEachListLine(data, size, count,
                    [&](ListPart part, std::size_t index, const char* line, std::size_t length) {
                        switch (part) {
                            case ListPart::FirstWord:
                            case ListPart::SecondWord:
                                places[part == ListPart::FirstWord ? 0 : 1].push_back(
                                    PlaceOf(data, line, length));
                                break;
                            case ListPart::Header:
                                if (index > 0) {
                                    languages[index - 1].assign(line, length);
                                }
                                break;
                            case ListPart::Count:
                                // Counts are kept as their text, whether or not they are numbers.
                                counts.Append(std::string_view(line, length));
                                break;
                        }
                    });
    // Below the store's limit the bytes after a NUL stay in the buffer; no place points into them.
    if (bytes.size() > WordStore::kMaxBytes) {
        bytes.resize(size);  // what follows a NUL is no word
    }
    return EditedList(std::move(languages[0]), std::move(languages[1]),
                      WordStore(std::move(bytes), std::move(places[0]), std::move(places[1])),
                      counts);
}

// The old format (two names, then the pairs line by line) the same way.
EditedList ReadOldFormat(std::string& bytes) {
    const std::size_t size = TextLength(bytes.data(), bytes.size());
    const std::size_t count = CountLines(bytes.data(), size);
    // The two name lines are the least an old list holds.
    if (count < 2) {
        throw ListIndexError(static_cast<long long>(count));
    }
    std::vector<WordPlace> places[2];
    places[0].reserve(count / 2);
    places[1].reserve(count / 2);
    Text languages[2];
    const char* const data = bytes.data();
    ForEachOldListLine(
        data, size, [&](ListPart part, std::size_t index, const char* line, std::size_t length) {
            if (part == ListPart::Header) {
                // Here header indexes 0 and 1 are the names themselves; the old format has no time
                // stamp line and no counts.
                languages[index].assign(line, length);
            } else {
                places[part == ListPart::FirstWord ? 0 : 1].push_back(PlaceOf(data, line, length));
            }
        });
    if (bytes.size() > WordStore::kMaxBytes) {
        bytes.resize(size);
    }
    return EditedList(std::move(languages[0]), std::move(languages[1]),
                      WordStore(std::move(bytes), std::move(places[0]), std::move(places[1])),
                      CountList());
}

// The count block: the small numbers every list holds from a table, any
// other count as its text.
std::string CountBytes(const QString& path, const EditedList& list) {
    // Counts from 0 to 999 come from a table of ready text lines built once on the first call.
    // Negative numbers, larger numbers and counts that are no number are written from the row's
    // text by AppendCrLfLine.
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
            AppendCrLfLine(path, list.CountText(row), bytes);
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
    // Hashed from the raw bytes before any reading, because the readers below take the bytes over
    // or spend them.
    opened.file.stamp = StampOf(path, HashOf(bytes));
    const ListFormatRow& format = RecogniseListFormat(path, bytes);
    if (const std::optional<OwnFormat> own = format.Own()) {
        opened.file.format = &format;
        switch (*own) {
            case OwnFormat::Current:
                // Taken before ReadCurrentFormat, which moves the bytes into the store.
                opened.file.timeStamp = FirstLine(bytes);
                opened.list = ReadCurrentFormat(bytes);
                return opened;
            case OwnFormat::Old:
                opened.list = ReadOldFormat(bytes);
                return opened;
        }
        // Both return above; a value beside them is no list read.
        throw std::logic_error("an own format without its reading");
    }
    // Another program's file, read as the main window reads it and kept as
    // its row says.
    ImportedList list = std::visit(
        EachOf{
            [&](const saved::Whole&) -> ImportedList {
                throw std::logic_error("another program's file written whole");
            },
            [&](const saved::InPlace&) {
                opened.file.format = &format;
                // The reading spends the bytes; the document is kept from a copy.
                const std::string document = bytes;
                ImportedList read =
                    ReadImportedList(path, bytes, format, QString(), QString()).list;
                // A document is kept only when it can be rebuilt from the copy and the list read.
                // Without one, file.kvtml stays null and saving falls through to the general
                // writer.
                if (std::optional<KvtmlDocument> kept = KvtmlDocument::Of(document, read)) {
                    opened.file.kvtml = std::make_shared<const KvtmlDocument>(std::move(*kept));
                }
                return read;
            },
            [&](const saved::AsTable& table) {
                // A table file's format becomes the row it is rewritten as, which is chosen from
                // its bytes.
                opened.file.format = &table.rewrittenAs(bytes);
                const std::optional<ImportTable> cells = ReadImportTable(path, bytes, format);
                if (!cells) {
                    throw std::logic_error("a table without its cells");
                }
                // Planned from the preset choice, not from a choice made in the import window.
                ImportedList read =
                    PlanTableImport(path, *cells, PresetTableChoice(*cells, QString(), QString()))
                        .list;
                // A dialect kept here lets saving regenerate the table in its own shape; without
                // one, saving falls through to the general writer.
                if (std::optional<TableDialect> dialect = TableDialect::Of(bytes, *cells, read)) {
                    opened.file.table = std::make_shared<const TableDialect>(std::move(*dialect));
                }
                return read;
            },
            [&](const saved::CopyBeside&) {
                // Never written: saving offers a copy beside it.
                opened.file.copyOnly = true;
                return ReadImportedList(path, bytes, format, QString(), QString()).list;
            }},
        format.savedBack);
    // Imported lists get an empty count block; only the current own format carries counts
    // (KeepsCounts).
    opened.list = EditedList(std::move(list.firstLanguage), std::move(list.secondLanguage),
                             list.firstWords, list.secondWords, CountList());
    return opened;
}

bool IsOwnFormat(const ListFormatRow* format) {
    // The format must not be null; it is dereferenced.
    return IsOwnListFormat(*format);
}

QString CopyPathOf(const QString& path) {
    const QFileInfo info(path);
    // Same folder and complete base name, with the last extension replaced: /a/words.v2.csv gives
    // /a/words.v2.pauko1.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pauko1"));
}

bool KeepsWholeFile(const EditedFile& file) {
    // True when saving can regenerate the whole file: an own format, or a kept table or KVTML
    // document.
    return IsOwnFormat(file.format) || file.table != nullptr || file.kvtml != nullptr;
}

bool HoldsLanguageName(const EditedFile& file, int side) {
    if (file.table) {
        // A table decides by its names row and a KVTML document by side; any other file is taken
        // to hold both names.
        return file.table->HasNamesRow();
    }
    return !file.kvtml || file.kvtml->HoldsName(side);
}

bool KeepsCounts(const ListFormatRow* format) {
    return format->Own() == OwnFormat::Current;
}

// A missing file counts as unchanged. Equal size and modification time count as no change without
// a read; otherwise the file is read and hashed, so a touch that leaves the bytes alone is not
// reported.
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

WordBlockBytes WordBlocksOf(const QString& path, const EditedList& list) {
    const WordStore& words = list.Words();
    WordBlockBytes blocks;
    blocks.pairs = words.size();
    // Word bytes plus 4 per pair: one two-byte line end on each side.
    blocks.bytes.reserve(words.WordBytes() + 4 * words.size());
    // All first words come before all second words, each ending in CRLF; the second block begins
    // where the first ends.
    for (int side = 0; side < 2; ++side) {
        for (std::size_t row = 0; row < words.size(); ++row) {
            AppendCrLfLine(path, words.Word(row, side), blocks.bytes);
        }
        (side == 0 ? blocks.firstEnd : blocks.secondEnd) = blocks.bytes.size();
    }
    blocks.secondBegin = blocks.firstEnd;
    return blocks;
}

void SaveEditedList(EditedFile& file, const EditedList& list, const Text& timeStamp) {
    // Blocks are built only for the format that keeps counts; the other paths ignore the empty
    // ones passed.
    SaveEditedList(file, list, timeStamp,
                   KeepsCounts(file.format) ? WordBlocksOf(file.path, list) : WordBlockBytes());
}

// When the format keeps counts, `blocks` must have come from WordBlocksOf for this same list and
// path.
void SaveEditedList(EditedFile& file, const EditedList& list, const Text& timeStamp,
                    const WordBlockBytes& blocks) {
    if (KeepsCounts(file.format)) {
        // Written in pieces: the header, the word blocks as they are and
        // the counts; the hash is taken from the same pieces.
        const std::string header =
            CrLfBytes(file.path, {timeStamp, list.Language(0), list.Language(1)});
        const std::string counts = CountBytes(file.path, list);
        const std::vector<std::string_view> pieces{header, blocks.First(), blocks.Second(), counts};
        // The hash is taken beside the writing, which mostly waits for the
        // disk.
        std::uint64_t written = 0;
        // The pieces are hashed in the order they are written, which BlockHash makes equal to
        // hashing the written file read back whole.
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
        // The thread is joined on every way out; a joinable std::thread that is destroyed ends the
        // program.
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
        // Stamps change only after a successful write, so a throw leaves the old stamp.
        file.timeStamp = timeStamp;
        file.stamp = StampOf(file.path, written);
        return;
    }
    if (file.table || file.kvtml) {
        const WordStore& words = list.Words();
        const auto pairAt = [&](std::size_t row) {
            return KeptPair{words.First(row), words.Second(row), list.Origin(row)};
        };
        // The kept dialect or document regenerates the file from the current languages and words.
        // The stamp is hashed from exactly those bytes, without a read back.
        const std::string bytes =
            file.table ? file.table->Bytes(list.Language(0), list.Language(1), list.size(), pairAt)
                       : file.kvtml->Bytes(list.Language(0), list.Language(1), list.size(), pairAt);
        WriteFileBytes(file.path, bytes);
        file.stamp = StampOf(file.path, HashOf(bytes));
        return;
    }
    // The other formats are written from lists of words, made for the while.
    WriteListAs(file.path, *file.format, timeStamp, list.Language(0), list.Language(1),
                list.Words().Texts(0), list.Words().Texts(1));
    // The general writer's bytes are not at hand, so the file is read back once to hash it.
    file.stamp = StampOf(file.path, HashOf(ReadFileBytes(file.path)));
}

// A format recognised from the chosen name wins; only when none is does SavedListTarget decide by
// the chosen filter.
SaveTarget EditSaveTarget(const QString& chosenPath, int chosenFilter) {
    if (const ListFormatRow* format = FormatOfTargetName(chosenPath)) {
        return {chosenPath, format};
    }
    return SavedListTarget(chosenPath, chosenFilter);
}
