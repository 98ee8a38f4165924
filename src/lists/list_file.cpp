#include "lists/list_file.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "formats/import_reading.h"
#include "formats/list_formats.h"
#include "lists/list_layout.h"
#include "platform/errors.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/line_scan.h"
#include "platform/memory_pages.h"
#include "platform/text.h"

namespace {

// Room for `extra` more entries without giving up geometric growth, so that
// many small files read into the same list stay linear.
void GrowFor(TextList& list, std::size_t extra) {
    const std::size_t needed = list.size() + extra;
    if (needed > list.capacity()) {
        list.reserve(std::max(needed, 2 * list.capacity()));
    }
}

// A file's text, read whole: the bytes up to the first NUL. Lines taken
// from it in order let it give back the memory of the lines before them.
struct FileText {
    explicit FileText(const QString& path)
        : bytes(ReadFileBytes(path)), size(TextLength(bytes.data(), bytes.size())) {}
    explicit FileText(std::string read)
        : bytes(std::move(read)), size(TextLength(bytes.data(), bytes.size())) {}
    const char* data() const { return bytes.data(); }

    void Taken(const char* line) {
        const auto done = static_cast<std::size_t>(line - data());
        if (done - released >= kReleaseStep) {
            ReleaseFront(bytes, done);
            released = done;
        }
    }

    static constexpr std::size_t kReleaseStep = std::size_t{1} << 20;
    std::string bytes;
    std::size_t size;
    std::size_t released = 0;
};

// Walks the `count` lines of a current-format file: the two word blocks go
// straight from the file's bytes into their lists, so the file's lines are
// never held as a list of their own next to them; every other line (the
// header, lines 0 to 2, and the counts after the blocks) goes to `other`
// with its index.
template <typename Other>
void WalkCurrentFormat(FileText& file, std::size_t count, TextList& firstBlock,
                       TextList& secondBlock, Other&& other) {
    const ListLayout layout(count);
    GrowFor(firstBlock, layout.pairs);
    GrowFor(secondBlock, layout.pairs);
    ForEachListLine(file.data(), file.size, count,
                    [&](ListPart part, std::size_t index, const char* line, std::size_t length) {
                        switch (part) {
                            case ListPart::FirstWord:
                                firstBlock.emplace_back(line, length);
                                break;
                            case ListPart::SecondWord:
                                secondBlock.emplace_back(line, length);
                                break;
                            case ListPart::Header:
                            case ListPart::Count:
                                other(index, std::string_view(line, length));
                                break;
                        }
                        file.Taken(line);
                    });
}

void ReadCurrentFormat(FileText& file, Text& firstLanguage, Text& secondLanguage,
                       TextList& firstWords, TextList& secondWords, CountList& repeatCounts) {
    const std::size_t count = CountLines(file.data(), file.size);
    repeatCounts.Reserve(ListLayout(count).CountsLength());
    WalkCurrentFormat(file, count, firstWords, secondWords,
                      [&](std::size_t index, std::string_view line) {
                          if (index == 1) {
                              firstLanguage.assign(line);
                          } else if (index == 2) {
                              secondLanguage.assign(line);
                          } else if (index >= 3) {
                              repeatCounts.Append(line);
                          }
                      });
    // A short file fails at its first missing line, the names before it taken.
    if (count < 3) {
        throw ListIndexError(static_cast<long long>(count));
    }
}

void ReadOldFormat(FileText& file, Text& firstLanguage, Text& secondLanguage, TextList& firstWords,
                   TextList& secondWords, CountList& repeatCounts) {
    const std::size_t count = CountLines(file.data(), file.size);
    if (count >= 2) {
        GrowFor(firstWords, (count - 1) / 2);
        GrowFor(secondWords, (count - 2) / 2);
    }
    ForEachOldListLine(
        file.data(), file.size,
        [&](ListPart part, std::size_t index, const char* line, std::size_t length) {
            if (part == ListPart::Header) {
                (index == 0 ? firstLanguage : secondLanguage).assign(line, length);
            } else {
                (part == ListPart::FirstWord ? firstWords : secondWords).emplace_back(line, length);
            }
            file.Taken(line);
        });
    if (count < 2) {
        throw ListIndexError(static_cast<long long>(count));
    }
    // The old format has no counts: every word of the list as it now stands
    // is to be asked three times, also those loaded before.
    repeatCounts.Append(firstWords.size(), "3");
}

}  // namespace

bool IsOldFormatPath(const QString& path) {
    return path.size() >= 6 && path.at(path.size() - 6) == QLatin1Char('.');
}

void ReadListFile(const QString& path, Text& firstLanguage, Text& secondLanguage,
                  TextList& firstWords, TextList& secondWords, CountList& repeatCounts) {
    ReadListFile(path, firstLanguage, secondLanguage, firstWords, secondWords, repeatCounts,
                 nullptr);
}

namespace {

bool ReadAnyListFile(const QString& path, FileText& file, Text& firstLanguage, Text& secondLanguage,
                     TextList& firstWords, TextList& secondWords, CountList& repeatCounts,
                     std::vector<SkippedRow>* skipped, const TableChooser& choose,
                     QChar separator) {
    const ListFormatRow& format = RecogniseListFormat(path, file.bytes);
    if (const std::optional<OwnFormat> own = format.Own()) {
        switch (*own) {
            case OwnFormat::Current:
                ReadCurrentFormat(file, firstLanguage, secondLanguage, firstWords, secondWords,
                                  repeatCounts);
                return true;
            case OwnFormat::Old:
                ReadOldFormat(file, firstLanguage, secondLanguage, firstWords, secondWords,
                              repeatCounts);
                return true;
        }
        // Both return above; a value beside them is no list read.
        throw std::logic_error("an own format without its reading");
    }
    // Another program's list. A table without a row of languages keeps the
    // languages loaded.
    const QString loadedFirst = ToQString(firstLanguage);
    const QString loadedSecond = ToQString(secondLanguage);
    TablePlan plan;
    std::optional<ImportTable> table;
    if (choose || !separator.isNull()) {
        table = ReadImportTable(path, file.bytes, format, separator);
    }
    if (table) {
        const TableChoice preset = PresetTableChoice(*table, loadedFirst, loadedSecond);
        const std::optional<TableChoice> choice = choose ? choose(*table, preset) : preset;
        if (!choice) {
            return false;
        }
        if ((!choice->separator.isNull() && choice->separator != table->separatorChar) ||
            choice->keepMarkup) {
            table = ReadImportTable(
                path, file.bytes, format,
                choice->separator.isNull() ? table->separatorChar : choice->separator,
                choice->keepMarkup);
        }
        plan = PlanTableImport(path, *table, *choice);
        RefuseTableWithoutPairs(path, plan);
    } else {
        plan = ReadImportedList(path, file.bytes, format, loadedFirst, loadedSecond);
    }
    AppendImportedList(std::move(plan.list), firstLanguage, secondLanguage, firstWords, secondWords,
                       repeatCounts);
    if (skipped) {
        skipped->insert(skipped->end(), plan.skipped.begin(), plan.skipped.end());
    }
    return true;
}

}  // namespace

void ReadListFile(const QString& path, Text& firstLanguage, Text& secondLanguage,
                  TextList& firstWords, TextList& secondWords, CountList& repeatCounts,
                  std::vector<SkippedRow>* skipped) {
    FileText file(path);
    ReadAnyListFile(path, file, firstLanguage, secondLanguage, firstWords, secondWords,
                    repeatCounts, skipped, TableChooser(), QChar());
}

bool ReadListFile(const QString& path, Text& firstLanguage, Text& secondLanguage,
                  TextList& firstWords, TextList& secondWords, CountList& repeatCounts,
                  std::vector<SkippedRow>* skipped, const TableChooser& choose, QChar separator) {
    FileText file(path);
    return ReadAnyListFile(path, file, firstLanguage, secondLanguage, firstWords, secondWords,
                           repeatCounts, skipped, choose, separator);
}

ListFileContents ReadListContents(const QString& path) {
    ListFileContents list;
    ReadListFile(path, list.firstLanguage, list.secondLanguage, list.firstWords, list.secondWords,
                 list.repeatCounts);
    return list;
}

ListFileContents ReadListContents(const QString& path, std::string bytes) {
    ListFileContents list;
    FileText file(std::move(bytes));
    ReadAnyListFile(path, file, list.firstLanguage, list.secondLanguage, list.firstWords,
                    list.secondWords, list.repeatCounts, nullptr, TableChooser(), QChar());
    return list;
}

void WriteListFile(const QString& path, const Text& timeStamp, const Text& firstLanguage,
                   const Text& secondLanguage, const TextList& firstWords,
                   const TextList& secondWords) {
    WriteListFile(path, timeStamp, firstLanguage, secondLanguage, firstWords, secondWords, {});
}

void WriteListFile(const QString& path, const Text& timeStamp, const Text& firstLanguage,
                   const Text& secondLanguage, const TextList& firstWords,
                   const TextList& secondWords, const std::vector<WordBlockBytes>& more) {
    // The file is written in pieces built straight from the lists, the
    // blocks of `more` as they stand: no list of lines copies every word,
    // and no buffer holds the whole file.
    const std::string header = CrLfBytes(path, {timeStamp, firstLanguage, secondLanguage});
    const std::string front = CrLfBytes(path, firstWords);
    const std::string middle = CrLfBytes(path, secondWords);
    std::size_t countLines = firstWords.size();
    std::vector<std::string_view> pieces{header, front};
    for (const WordBlockBytes& blocks : more) {
        pieces.push_back(blocks.First());
        countLines += blocks.pairs;
    }
    pieces.push_back(middle);
    for (const WordBlockBytes& blocks : more) {
        pieces.push_back(blocks.Second());
    }
    std::string counts;
    counts.reserve(countLines * 3);
    for (std::size_t i = 0; i < countLines; ++i) {
        counts.append("3\r\n");
    }
    pieces.push_back(counts);
    WriteFilePieces(path, pieces);
}

void ReadWordBlocks(const QString& path, TextList& header, TextList& firstBlock,
                    TextList& secondBlock) {
    FileText file(path);
    WalkCurrentFormat(file, CountLines(file.data(), file.size), firstBlock, secondBlock,
                      [&header](std::size_t index, std::string_view line) {
                          if (index < 3) {
                              header.emplace_back(line);
                          }
                      });
}

void WordBlockBytes::Swap() {
    std::swap(firstBegin, secondBegin);
    std::swap(firstEnd, secondEnd);
}

WordBlockBytes ReadWordBlockBytes(const QString& path) {
    WordBlockBytes blocks;
    FileText file(path);
    const std::size_t size = file.size;
    blocks.bytes = std::move(file.bytes);
    const LineMap lines(blocks.bytes.data(), size);
    const ListLayout layout(lines.Lines());
    const std::size_t n = layout.pairs;
    blocks.pairs = n;
    if (n == 0) {
        blocks.bytes.clear();
        return blocks;
    }
    // Where the blocks start and end. With every line ending in CR LF the
    // blocks are already what is written.
    blocks.firstBegin = lines.LineStart(layout.FirstWords());
    blocks.firstEnd = blocks.secondBegin = lines.LineStart(layout.SecondWords());
    blocks.secondEnd = lines.LineStart(layout.Counts());
    if (lines.AllCrLf()) {
        return blocks;
    }
    // Other line ends: each of the blocks' lines given CR LF, in bytes of
    // their own.
    std::string rebuilt;
    rebuilt.reserve(blocks.secondEnd - blocks.firstBegin + 2 * n);
    const std::size_t bounds[3] = {blocks.firstBegin, blocks.secondBegin, blocks.secondEnd};
    std::size_t rebuiltBounds[3] = {0, 0, 0};
    for (int b = 0; b < 2; ++b) {
        ForEachLine(blocks.bytes.data() + bounds[b], bounds[b + 1] - bounds[b],
                    [&rebuilt](const char* line, std::size_t length) {
                        rebuilt.append(line, length).append("\r\n");
                    });
        rebuiltBounds[b + 1] = rebuilt.size();
    }
    blocks.firstBegin = 0;
    blocks.firstEnd = blocks.secondBegin = rebuiltBounds[1];
    blocks.secondEnd = rebuiltBounds[2];
    blocks.bytes = std::move(rebuilt);
    return blocks;
}
