/*
 * Loads a list file's bytes once and gives the language names and first-language words as views
 * into those bytes, so the bytes must not change while a view is in use. The constructor
 * recognises the format and takes one of three paths. Another program's list is read whole. The
 * old format alternates first and second words after the two names. The current format has a block
 * of first words followed by a block of second words. Second words are walked out again only when
 * AnswersOf asks for them.
 */
#include "testsheet/sheet_list.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "formats/import_reading.h"
#include "formats/list_formats.h"
#include "lists/list_file.h"
#include "lists/list_layout.h"
#include "platform/errors.h"
#include "platform/file_read.h"
#include "platform/line_scan.h"

std::size_t LineCount(std::string_view bytes) {
    return CountLines(bytes.data(), TextLength(bytes.data(), bytes.size()));
}

std::vector<std::string_view> LineViews(std::string_view bytes, std::size_t limit) {
    const char* const data = bytes.data();
    const std::size_t size = TextLength(data, bytes.size());
    std::vector<std::string_view> lines;
    // Room for lines of about eight bytes, so the list rarely has to grow;
    // pages never touched cost nothing.
    lines.reserve(std::min(limit, size / 8));
    if (limit > 0) {
        ForEachLine(data, size, [&lines, limit](const char* line, std::size_t length) {
            lines.emplace_back(line, length);
            // Returning false stops the walk, so no more than `limit` lines are kept.
            return lines.size() < limit;
        });
    }
    return lines;
}

namespace {

const std::string_view& LineAt(const std::vector<std::string_view>& lines, std::size_t index) {
    if (index >= lines.size()) {
        throw ListIndexError(static_cast<long long>(index));
    }
    return lines[index];
}

}  // namespace

void SheetList::TakeImportedList(const QString& path, const ListFormatRow& format) {
    // The sheet needs the first words only: they take the place of the
    // file's bytes, one after the other, and the views point there. The
    // file is read on its own, so a table without a language row has none.
    ImportedList list = ReadImportedList(path, bytes_, format, QString(), QString()).list;
    firstLanguage = std::move(list.firstLanguage);
    secondLanguage = std::move(list.secondLanguage);
    importedSeconds_ = std::move(list.secondWords);
    bytes_.clear();
    for (const Text& word : list.firstWords) {
        bytes_ += word;
    }
    firstWords.reserve(list.firstWords.size());
    std::size_t at = 0;
    // The views are made in a second pass, after every word has been appended, because an append
    // that grows the string can move its data. For example, "Haus" and "Baum" give "HausBaum",
    // with views at offsets 0 and 4, each four characters long.
    for (const Text& word : list.firstWords) {
        firstWords.emplace_back(bytes_.data() + at, word.size());
        at += word.size();
    }
}

void SheetList::ReadOldFormat() {
    const std::vector<std::string_view> lines = LineViews(bytes_);
    firstLanguage = Text(LineAt(lines, 0));
    secondLanguage = Text(LineAt(lines, 1));
    // LineAt(lines, 1) has already ensured at least two lines, so this cannot wrap; six lines
    // reserve room for two words.
    firstWords.reserve((lines.size() - 1) / 2);
    for (std::size_t i = 2; i < lines.size(); i += 2) {
        firstWords.push_back(lines[i]);
    }
}

SheetList::SheetList(const QString& path) : bytes_(ReadFileBytes(path)) {
    const ListFormatRow& format = RecogniseListFormat(path, bytes_);
    own_ = format.Own();
    if (!own_) {
        TakeImportedList(path, format);
        return;
    }
    switch (*own_) {
        case OwnFormat::Old:
            ReadOldFormat();
            return;
        case OwnFormat::Current:
            break;
    }
    // The line count decides where the first block ends, and only the lines
    // up to there are taken apart.
    const ListLayout layout(LineCount(bytes_));
    const std::vector<std::string_view> lines = LineViews(bytes_, layout.SecondWords());
    // Only checks that the first line exists; an empty file throws here.
    LineAt(lines, 0);
    firstLanguage = Text(LineAt(lines, 1));
    secondLanguage = Text(LineAt(lines, 2));
    // LineAt(lines, 2) has shown there are at least three lines, so begin() + 3 stays in range;
    // the lines end where the second block starts.
    firstWords.assign(lines.begin() + 3, lines.end());
}

std::vector<std::string_view> SheetList::SecondWords() const {
    std::vector<std::string_view> seconds;
    if (!own_) {
        // An imported list keeps its second words as texts, and these views point into them.
        seconds.assign(importedSeconds_.begin(), importedSeconds_.end());
        return seconds;
    }
    switch (*own_) {
        case OwnFormat::Old: {
            const std::vector<std::string_view> lines = LineViews(bytes_);
            // Takes odd indices from 3 on, each the partner of the first word at the even index
            // before it.
            for (std::size_t i = 3; i < lines.size(); i += 2) {
                seconds.push_back(lines[i]);
            }
            break;
        }
        case OwnFormat::Current: {
            const ListLayout layout(LineCount(bytes_));
            const std::vector<std::string_view> lines = LineViews(bytes_, layout.Counts());
            // A file whose lines end before the second block gives no second words.
            if (lines.size() > layout.SecondWords()) {
                seconds.assign(lines.begin() + static_cast<std::ptrdiff_t>(layout.SecondWords()),
                               lines.end());
            }
            break;
        }
    }
    return seconds;
}

std::vector<std::string_view> SheetList::SecondWordsAt(std::size_t last) const {
    if (own_ != OwnFormat::Current) {
        return SecondWords();
    }
    // The second block follows the first line for line: it is walked from
    // the end of the last first word, as far as the last line asked for.
    std::vector<std::string_view> seconds;
    if (firstWords.empty()) {
        return seconds;
    }
    const char* const data = bytes_.data();
    const std::size_t size = TextLength(data, bytes_.size());
    // This offset lies just past the last first word, which in this format is a view into bytes_.
    std::size_t at =
        static_cast<std::size_t>(firstWords.back().data() + firstWords.back().size() - data);
    // One line end is skipped: CR LF, a lone CR or a lone LF.
    if (at < size && data[at] == '\r') {
        ++at;
    }
    if (at < size && data[at] == '\n') {
        ++at;
    }
    seconds.reserve(last + 1);
    ForEachLine(data + at, size - at, [&seconds, last](const char* line, std::size_t length) {
        seconds.emplace_back(line, length);
        // The walk goes on while at most `last` lines are taken, so it stops at last + 1; a `last`
        // of 2 gives three second words.
        return seconds.size() <= last;
    });
    return seconds;
}

TextList SheetList::AnswersOf(const TextList& words) const {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::unordered_map<std::string_view, std::size_t> first;
    for (const Text& word : words) {
        // kNone marks a word not yet met; a word asked for twice gets one entry, so first.size()
        // counts distinct words.
        first.emplace(word, kNone);
    }
    std::size_t found = 0;
    std::size_t last = 0;
    // The scan stops once every distinct word has its first index, and `last` ends as the greatest
    // index found, since i only grows.
    for (std::size_t i = 0; i < firstWords.size() && found < first.size(); ++i) {
        const auto at = first.find(firstWords[i]);
        if (at != first.end() && at->second == kNone) {
            at->second = i;
            last = i;
            ++found;
        }
    }
    const std::vector<std::string_view> seconds = SecondWordsAt(last);
    TextList answers;
    answers.reserve(words.size());
    for (const Text& word : words) {
        const std::size_t i = first.at(word);
        // A word never found keeps kNone, which is never below seconds.size(), so it gets an empty
        // text.
        answers.push_back(i < seconds.size() ? Text(seconds[i]) : Text());
    }
    return answers;
}
