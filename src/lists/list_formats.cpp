/*
 * Tells list files apart by their content and name, turns imported words into the program's text
 * with refusals for words it cannot store, and merges an imported list into the loaded one. It
 * also writes a list in a format chosen by a file ending or a save filter. RecogniseListFormat
 * picks the format, and ReadImportedList reads KVTML or delimited rows. AppendImportedList then
 * replaces the names and appends the words with their repeat counts. ConvertListFile reads a
 * source as ReadListFile would and writes it through WriteListAs.
 */
#include "lists/list_formats.h"

#include <QDir>
#include <QStringDecoder>
#include <iterator>
#include <utility>

#include "lists/delimited_file.h"
#include "lists/kvtml_file.h"
#include "lists/list_file.h"
#include "platform/file_write.h"

namespace import_text {

namespace {

// A word shown in a message: long enough to find it, short enough for a box.
constexpr int kShownWord = 80;

// Cuts by UTF-16 code units: a 100-unit word shows its first 80 followed by an ellipsis, and one
// of 80 or fewer is shown whole.
QString Shown(QStringView word) {
    return word.size() > kShownWord ? word.left(kShownWord).toString() + QStringLiteral("…")
                                    : word.toString();
}

}  // namespace

// Each refusal names the file with the platform's native separators, then gives the reason.
AppError Refusal(const QString& path, const QString& reason) {
    return AppError(QStringLiteral("Die Datei %1 wird nicht geladen. %2")
                        .arg(QDir::toNativeSeparators(path), reason));
}

Text ToText(const QString& path, QStringView word) {
    const QString text = word.toString();
    // The character test comes first, so a word failing both tests is refused for its characters.
    if (!IsCp1252(text)) {
        throw Refusal(path, QStringLiteral("Das Wort \"%1\" enthält Zeichen, die Paukomat nicht "
                                           "speichern kann (nur westeuropäische Schrift).")
                                .arg(Shown(word)));
    }
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
        // The quoted word has its line breaks turned into spaces, so the message shows it on one
        // line.
        throw Refusal(path, QStringLiteral("Das Wort \"%1\" enthält einen Zeilenumbruch.")
                                .arg(Shown(QString(text)
                                               .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                               .replace(QLatin1Char('\n'), QLatin1Char(' ')))));
    }
    return FromQString(text);
}

std::optional<Text> TryToText(QStringView word) {
    const QString text = word.toString();
    // The same two tests as ToText, but an unsuitable word gives nothing instead of throwing.
    if (!IsCp1252(text) || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
        return std::nullopt;
    }
    return FromQString(text);
}

Text BytesToText(const QString& path, std::string_view word) {
    // Bytes holding a line break go to ToText for its refusal with the word quoted. Bytes without
    // one are taken unchanged, with no character test.
    if (word.find_first_of("\r\n") != std::string_view::npos) {
        return ToText(path, ToQString(Text(word)));
    }
    return Text(word);
}

}  // namespace import_text

namespace {

bool EndsWith(const QString& path, const char* suffix) {
    return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// The first row of a spreadsheet saved as UTF-16 ("Unicode text"), in UTF-8.
std::string FirstRowOfUtf16(std::string_view bytes) {
    // Only the first 4096 bytes (2048 UTF-16 units) are decoded, since only the first row is
    // examined.
    const std::string_view head = bytes.substr(0, 4096);
    QStringDecoder decoder(QStringConverter::Utf16);
    const QByteArray utf8 =
        QString(decoder(QByteArrayView(head.data(), static_cast<qsizetype>(head.size())))).toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}  // namespace

ListFormat RecogniseListFormat(const QString& path, std::string_view bytes) {
    // A KVTML root decides the format whatever the name, even for .pauko1.
    if (HasKvtmlRoot(bytes)) {
        return ListFormat::Kvtml;
    }
    // The program's own files stay what their name says, whatever their
    // first line holds.
    if (!EndsWith(path, ".pauko1") && !EndsWith(path, ".pauko")) {
        const bool utf16 = import_text::HasUtf16Mark(bytes);
        // A UTF-16 file is examined in its UTF-8 conversion, and the temporary string lives to the
        // end of this full expression. A separator in the first row makes the file a table, and
        // '\0' means none was found.
        if (SeparatorOfFirstRow(utf16 ? std::string_view(FirstRowOfUtf16(bytes)) : bytes) != '\0') {
            return ListFormat::Delimited;
        }
    }
    // Otherwise the name decides: "words.pauko", with a full stop sixth from the end, is old.
    // "words.pauko1", or "a.txt" without a separator row, is current.
    return IsOldFormatPath(path) ? ListFormat::Old : ListFormat::Current;
}

ImportedList ReadImportedList(const QString& path, std::string& bytes, ListFormat format) {
    // Any format other than KVTML is read as delimited rows.
    return format == ListFormat::Kvtml ? ReadKvtml(path, bytes) : ReadDelimited(path, bytes);
}

void AppendImportedList(ImportedList list, Text& firstLanguage, Text& secondLanguage,
                        TextList& firstWords, TextList& secondWords, CountList& repeatCounts) {
    // The names are always replaced, whatever the lists held before.
    firstLanguage = std::move(list.firstLanguage);
    secondLanguage = std::move(list.secondLanguage);
    for (auto [into, from] :
         {std::pair{&firstWords, &list.firstWords}, std::pair{&secondWords, &list.secondWords}}) {
        if (into->empty()) {
            // The first list loaded: its words stay where they are.
            *into = std::move(*from);
        } else {
            into->insert(into->end(), std::make_move_iterator(from->begin()),
                         std::make_move_iterator(from->end()));
        }
    }
    // One "3" per entry of firstWords after appending, earlier entries included: 10 loaded words
    // plus 5 imported ones append 15 counts.
    repeatCounts.Append(firstWords.size(), "3");
}

// Decided by the ending alone, case-insensitively. Any other ending, such as .txt or .ods, gives
// nothing, and ConvertListFile refuses it.
std::optional<ListFormat> FormatOfTargetName(const QString& path) {
    if (EndsWith(path, ".pauko1")) {
        return ListFormat::Current;
    }
    if (EndsWith(path, ".pauko")) {
        return ListFormat::Old;
    }
    if (EndsWith(path, ".kvtml")) {
        return ListFormat::Kvtml;
    }
    if (EndsWith(path, ".csv")) {
        return ListFormat::Csv;
    }
    if (EndsWith(path, ".tsv")) {
        return ListFormat::Tsv;
    }
    return std::nullopt;
}

void WriteListAs(const QString& path, ListFormat format, const Text& timeStamp,
                 const Text& firstLanguage, const Text& secondLanguage, const TextList& firstWords,
                 const TextList& secondWords) {
    // The number of complete pairs: 5 first words and 4 second words give 4.
    const std::size_t pairs = std::min(firstWords.size(), secondWords.size());
    switch (format) {
        case ListFormat::Kvtml: {
            const QByteArray bytes =
                KvtmlBytes(path, firstLanguage, secondLanguage, firstWords, secondWords);
            // The KVTML bytes are written as a single piece.
            WriteFilePieces(path, {std::string_view(bytes.constData(),
                                                    static_cast<std::size_t>(bytes.size()))});
            return;
        }
        case ListFormat::Csv:
        case ListFormat::Tsv:
            // CSV is parted by semicolons and TSV by tabs, and both are handed the lists as they
            // are.
            WriteFileBytes(path,
                           DelimitedBytes(format == ListFormat::Csv ? ';' : '\t', firstLanguage,
                                          secondLanguage, firstWords, secondWords));
            return;
        case ListFormat::Old: {
            // The two names come first, then each complete pair as two lines, first word before
            // second. Words past the last complete pair are dropped.
            TextList lines{firstLanguage, secondLanguage};
            lines.reserve(2 + 2 * pairs);
            for (std::size_t i = 0; i < pairs; ++i) {
                lines.push_back(firstWords[i]);
                lines.push_back(secondWords[i]);
            }
            WriteTextFile(path, lines);
            return;
        }
        default:
            // Covers the current format and any other value. Equal lengths are written without
            // copying the lists.
            if (firstWords.size() == secondWords.size()) {
                WriteListFile(path, timeStamp, firstLanguage, secondLanguage, firstWords,
                              secondWords);
            } else {
                // An old-format list may end in a word without its partner.
                const auto cut = static_cast<std::ptrdiff_t>(pairs);
                // With 5 first and 4 second words, only the first 4 of each are copied and
                // written.
                WriteListFile(path, timeStamp, firstLanguage, secondLanguage,
                              TextList(firstWords.begin(), firstWords.begin() + cut),
                              TextList(secondWords.begin(), secondWords.begin() + cut));
            }
            return;
    }
}

SaveTarget SavedListTarget(const QString& chosenPath, int chosenFilter) {
    // A .kvtml ending wins over the filter, and filter 1 means KVTML unless the path ends in .csv.
    // "wörter" with filter 1 becomes "wörter.kvtml", and "a.kvtml" with filter 2 stays KVTML.
    if (EndsWith(chosenPath, ".kvtml") || (chosenFilter == 1 && !EndsWith(chosenPath, ".csv"))) {
        return {EndsWith(chosenPath, ".kvtml") ? chosenPath : chosenPath + QStringLiteral(".kvtml"),
                ListFormat::Kvtml};
    }
    if (EndsWith(chosenPath, ".csv") || chosenFilter == 2) {
        return {EndsWith(chosenPath, ".csv") ? chosenPath : chosenPath + QStringLiteral(".csv"),
                ListFormat::Csv};
    }
    // Any other choice becomes the current format, with ".pauko1" appended to the path as given.
    return {chosenPath + QStringLiteral(".pauko1"), ListFormat::Current};
}

void ConvertListFile(const QString& source, const QString& target, const Text& timeStamp) {
    // The target's ending is checked first, so an unknown one throws before the source is read.
    const std::optional<ListFormat> format = FormatOfTargetName(target);
    if (!format) {
        throw AppError(QStringLiteral("Das Format von %1 ist an der Endung nicht zu erkennen. "
                                      "Möglich sind .pauko1, .pauko, .kvtml, .csv und .tsv.")
                           .arg(QDir::toNativeSeparators(target)));
    }
    // Of the formats a target ending can name, only the current format's branch of WriteListAs
    // writes the time stamp.
    const ListFileContents list = ReadListContents(source);
    WriteListAs(target, *format, timeStamp, list.firstLanguage, list.secondLanguage,
                list.firstWords, list.secondWords);
}
