#include "formats/list_formats.h"

#include <algorithm>

#include "formats/delimited_file.h"
#include "formats/import_text.h"
#include "formats/kvtml1_file.h"
#include "formats/kvtml_file.h"
#include "formats/spreadsheet_file.h"
#include "formats/table_import.h"
#include "lists/list_file.h"
#include "platform/file_write.h"

namespace {

bool EndsWithAny(const QString& path, const QStringList& endings) {
    return std::any_of(endings.begin(), endings.end(), [&path](const QString& ending) {
        return path.endsWith(ending, Qt::CaseInsensitive);
    });
}

bool Contains(std::string_view bytes, std::string_view part) {
    return bytes.find(part) != std::string_view::npos;
}

bool IsZipArchive(std::string_view bytes) {
    return bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

// LibreOffice stores the document's type first, uncompressed.
bool IsOdsArchive(std::string_view bytes) {
    return IsZipArchive(bytes) &&
           Contains(bytes.substr(0, 256), "application/vnd.oasis.opendocument.spreadsheet");
}

// The names of an archive's entries stand in it as they are.
bool IsXlsxArchive(std::string_view bytes) {
    return IsZipArchive(bytes) && Contains(bytes, "xl/workbook.xml");
}

bool IsKvtml(std::string_view bytes) {
    return HasKvtmlRoot(bytes);
}

const ListFormatRow& RowOf(ReadFormat format) {
    for (const ListFormatRow& row : ListFormats()) {
        if (row.reader == format) {
            return row;
        }
    }
    throw std::logic_error("format without a row");
}

const ListFormatRow& RowOf(WriteFormat format) {
    for (const ListFormatRow& row : ListFormats()) {
        if (row.writer == format) {
            return row;
        }
    }
    throw std::logic_error("format without a row");
}

// "*.csv *.tsv" or "*.csv;*.tsv" for the open dialog's entries.
QString Patterns(const QStringList& endings, const QString& separator) {
    QStringList patterns;
    for (const QString& ending : endings) {
        patterns << QLatin1Char('*') + ending;
    }
    return patterns.join(separator);
}

QString FilterEntry(const QString& name, const QStringList& endings) {
    return QStringLiteral("%1 (%2)|%3")
        .arg(name, Patterns(endings, QStringLiteral(" ")), Patterns(endings, QStringLiteral(";")));
}

// What tells another program's binary file apart from text, and how the
// learner gets a list out of it.
std::optional<QString> BinaryFileReason(std::string_view bytes, bool ownName) {
    const QString saveAsCsv = QStringLiteral(
        "Das Programm, das sie geschrieben hat, kann die Wörter als CSV speichern (meist unter "
        "„Speichern unter“ oder „Exportieren“); eine solche Datei liest Paukomat.");
    if (bytes.substr(0, 8) == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
        return QStringLiteral(
            "Sie ist eine Datei im alten Format von Excel oder Word (.xls, .doc). In Excel oder "
            "LibreOffice Calc lässt sie sich mit „Speichern unter“ als CSV oder als .xlsx "
            "speichern; diese Dateien liest Paukomat.");
    }
    if (IsZipArchive(bytes)) {
        return QStringLiteral("Sie ist ein ZIP-Archiv eines anderen Programms. ") + saveAsCsv;
    }
    const std::string_view head = bytes.substr(0, 4096);
    if (bytes.substr(0, 5) == "%PDF-" || (!ownName && !import_text::HasUtf16Mark(bytes) &&
                                          head.find('\0') != std::string_view::npos)) {
        return QStringLiteral(
                   "Sie ist keine Textdatei, sondern die Datei eines anderen "
                   "Programms. ") +
               saveAsCsv;
    }
    return std::nullopt;
}

bool IsBlank(std::string_view bytes) {
    if (import_text::HasUtf8Mark(bytes)) {
        bytes.remove_prefix(import_text::kUtf8Mark.size());
    } else if (import_text::HasUtf16Mark(bytes)) {
        bytes.remove_prefix(2);
    }
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
    });
}

bool IsXml(std::string_view bytes) {
    if (import_text::HasUtf8Mark(bytes)) {
        bytes.remove_prefix(import_text::kUtf8Mark.size());
    }
    return bytes.substr(0, 5) == "<?xml";
}

}  // namespace

const std::vector<ListFormatRow>& ListFormats() {
    static const std::vector<ListFormatRow> rows = [] {
        const QString tables = QStringLiteral("Tabellen");
        return std::vector<ListFormatRow>{
            {QStringLiteral("Vokabeldateien"),
             QStringLiteral("Vokabeldateien"),
             {QStringLiteral(".pauko1")},
             nullptr,
             ReadFormat::Current,
             WriteFormat::Current,
             false,
             QStringLiteral("application/x-paukomat-list")},
            {QStringLiteral("Alte Vokabeldateien"),
             QStringLiteral("Alte Vokabeldateien"),
             {QStringLiteral(".pauko")},
             nullptr,
             ReadFormat::Old,
             WriteFormat::Old,
             false,
             QStringLiteral("application/x-paukomat-old-list")},
            {QStringLiteral("KVTML"),
             QStringLiteral("KVTML"),
             {QStringLiteral(".kvtml")},
             IsKvtml,
             ReadFormat::Kvtml,
             WriteFormat::Kvtml,
             true,
             QStringLiteral("application/x-kvtml")},
            {QStringLiteral("CSV"),
             tables,
             {QStringLiteral(".csv")},
             LooksLikeTable,
             ReadFormat::Table,
             WriteFormat::Csv,
             true,
             QStringLiteral("text/csv")},
            {QStringLiteral("TSV"),
             tables,
             {QStringLiteral(".tsv")},
             LooksLikeTable,
             ReadFormat::Table,
             WriteFormat::Tsv,
             false,
             QStringLiteral("text/tab-separated-values")},
            {QStringLiteral("Text"),
             tables,
             {QStringLiteral(".txt")},
             LooksLikeTable,
             ReadFormat::Table,
             std::nullopt,
             false,
             QString()},
            {QStringLiteral("LibreOffice Calc"),
             tables,
             {QStringLiteral(".ods")},
             IsOdsArchive,
             ReadFormat::Ods,
             std::nullopt,
             false,
             QStringLiteral("application/vnd.oasis.opendocument.spreadsheet")},
            {QStringLiteral("Excel"),
             tables,
             {QStringLiteral(".xlsx")},
             IsXlsxArchive,
             ReadFormat::Xlsx,
             std::nullopt,
             false,
             QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
        };
    }();
    return rows;
}

QString ReadableFormatsText() {
    // "Vokabeldateien (.pauko1, .pauko), KVTML (.kvtml) und Tabellen (.csv,
    // ...)": the rows under one entry of the open dialog together.
    QStringList entries;
    QStringList parts;
    for (const ListFormatRow& row : ListFormats()) {
        if (!row.reader) {
            continue;
        }
        const QString entry = row.openEntry == QStringLiteral("Alte Vokabeldateien")
                                  ? QStringLiteral("Vokabeldateien")
                                  : row.openEntry;
        const qsizetype at = entries.indexOf(entry);
        if (at < 0) {
            entries << entry;
            parts << row.endings.join(QStringLiteral(", "));
        } else {
            parts[at] += QStringLiteral(", ") + row.endings.join(QStringLiteral(", "));
        }
    }
    QStringList named;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        named << QStringLiteral("%1 (%2)").arg(entries[i], parts[i]);
    }
    const QString last = named.takeLast();
    return named.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}

QString WritableEndingsText() {
    QStringList endings;
    for (const ListFormatRow& row : ListFormats()) {
        if (row.writer) {
            endings << row.endings.first();
        }
    }
    const QString last = endings.takeLast();
    return endings.join(QStringLiteral(", ")) + QStringLiteral(" oder ") + last;
}

bool IsOwnListFormat(WriteFormat format) {
    switch (format) {
        case WriteFormat::Current:
        case WriteFormat::Old:
            return true;
        case WriteFormat::Kvtml:
        case WriteFormat::Csv:
        case WriteFormat::Tsv:
            return false;
    }
    return false;
}

ReadFormat RecogniseListFormat(const QString& path, std::string_view bytes) {
    const bool ownName = EndsWithAny(path, RowOf(ReadFormat::Current).endings) ||
                         EndsWithAny(path, RowOf(ReadFormat::Old).endings);
    // An empty list file of the program's own keeps failing on its first
    // missing line, as it always did.
    if (IsBlank(bytes) && !ownName) {
        throw import_text::NotAList(path, QStringLiteral("Sie ist leer."));
    }
    // Another program's file is what its content says, whatever its name;
    // the tables last, as a separator may stand in any first line.
    for (const ListFormatRow& row : ListFormats()) {
        if (row.content && row.reader && *row.reader != ReadFormat::Table && row.content(bytes)) {
            return *row.reader;
        }
    }
    if (const std::optional<QString> binary = BinaryFileReason(bytes, ownName)) {
        throw import_text::NotAList(path, *binary);
    }
    if (IsXml(bytes)) {
        throw import_text::NotAList(path, QStringLiteral("Sie ist eine XML-Datei, aber keine "
                                                         "KVTML-Datei."));
    }
    if (ownName) {
        return IsOldFormatPath(path) ? ReadFormat::Old : ReadFormat::Current;
    }
    if (LooksLikeTable(bytes)) {
        return ReadFormat::Table;
    }
    for (const ListFormatRow& row : ListFormats()) {
        if (row.reader && EndsWithAny(path, row.endings)) {
            switch (*row.reader) {
                case ReadFormat::Table:
                    // A table of one column; the plan says why it gives no pair.
                    return ReadFormat::Table;
                case ReadFormat::Kvtml:
                    throw import_text::NotAList(path, QStringLiteral("Sie ist keine KVTML-Datei."));
                case ReadFormat::Ods:
                case ReadFormat::Xlsx:
                    throw import_text::NotAList(
                        path,
                        QStringLiteral("Sie ist kein Tabellendokument von %1.").arg(row.name));
                case ReadFormat::Current:
                case ReadFormat::Old:
                    break;
            }
        }
    }
    return IsOldFormatPath(path) ? ReadFormat::Old : ReadFormat::Current;
}

std::optional<WriteFormat> FormatOfTargetName(const QString& path) {
    for (const ListFormatRow& row : ListFormats()) {
        if (row.writer && EndsWithAny(path, row.endings)) {
            // ".pauko1" before ".pauko": the rows stand in that order.
            return row.writer;
        }
    }
    return std::nullopt;
}

void WriteListAs(const QString& path, WriteFormat format, const Text& timeStamp,
                 const Text& firstLanguage, const Text& secondLanguage, const TextList& firstWords,
                 const TextList& secondWords) {
    const std::size_t pairs = std::min(firstWords.size(), secondWords.size());
    switch (format) {
        case WriteFormat::Kvtml: {
            const QByteArray bytes =
                KvtmlBytes(path, firstLanguage, secondLanguage, firstWords, secondWords);
            WriteFilePieces(path, {std::string_view(bytes.constData(),
                                                    static_cast<std::size_t>(bytes.size()))});
            return;
        }
        case WriteFormat::Csv:
        case WriteFormat::Tsv:
            WriteFileBytes(path,
                           DelimitedBytes(format == WriteFormat::Csv ? ';' : '\t', firstLanguage,
                                          secondLanguage, firstWords, secondWords));
            return;
        case WriteFormat::Old: {
            TextList lines{firstLanguage, secondLanguage};
            lines.reserve(2 + 2 * pairs);
            for (std::size_t i = 0; i < pairs; ++i) {
                lines.push_back(firstWords[i]);
                lines.push_back(secondWords[i]);
            }
            WriteTextFile(path, lines);
            return;
        }
        case WriteFormat::Current:
            if (firstWords.size() == secondWords.size()) {
                WriteListFile(path, timeStamp, firstLanguage, secondLanguage, firstWords,
                              secondWords);
            } else {
                // An old-format list may end in a word without its partner.
                const auto cut = static_cast<std::ptrdiff_t>(pairs);
                WriteListFile(path, timeStamp, firstLanguage, secondLanguage,
                              TextList(firstWords.begin(), firstWords.begin() + cut),
                              TextList(secondWords.begin(), secondWords.begin() + cut));
            }
            return;
    }
    // Every format returns above: nothing written is never told as saved.
    throw FileCreateError(path, QStringLiteral("Paukomat kann dieses Format nicht schreiben."));
}

QString OpenDialogFilter() {
    QStringList entries;
    QStringList names;
    std::vector<QStringList> endings;
    QStringList all;
    for (const ListFormatRow& row : ListFormats()) {
        if (!row.reader) {
            continue;
        }
        all << row.endings;
        const qsizetype at = names.indexOf(row.openEntry);
        if (at < 0) {
            names << row.openEntry;
            endings.push_back(row.endings);
        } else {
            endings[static_cast<std::size_t>(at)] << row.endings;
        }
    }
    for (std::size_t i = 0; i < endings.size(); ++i) {
        entries << FilterEntry(names[static_cast<qsizetype>(i)], endings[i]);
        if (i == 1) {
            // Beside the own two formats, which come first: every list at once.
            entries << FilterEntry(QStringLiteral("Alle Vokabellisten"), all);
        }
    }
    // Last, for a list under an ending of its own: the content tells.
    entries << QStringLiteral("Alle Dateien (*)|*");
    return entries.join(QLatin1Char('|'));
}

QString SaveDialogFilter() {
    // The old extension is listed; ".pauko1" is appended all the same.
    QStringList entries{QStringLiteral("Vokabeldateien|*.pauko")};
    for (const ListFormatRow& row : ListFormats()) {
        if (row.saveEntry) {
            entries << FilterEntry(row.name, row.endings);
        }
    }
    return entries.join(QLatin1Char('|'));
}

SaveTarget SavedListTarget(const QString& chosenPath, int chosenFilter) {
    std::vector<const ListFormatRow*> offered;
    for (const ListFormatRow& row : ListFormats()) {
        if (row.saveEntry) {
            offered.push_back(&row);
        }
    }
    // A name typed with the ending of a format offered wins over the entry.
    for (const ListFormatRow* row : offered) {
        if (EndsWithAny(chosenPath, row->endings)) {
            return {chosenPath, *row->writer};
        }
    }
    if (chosenFilter >= 1 && static_cast<std::size_t>(chosenFilter) <= offered.size()) {
        const ListFormatRow& row = *offered[static_cast<std::size_t>(chosenFilter - 1)];
        return {chosenPath + row.endings.first(), *row.writer};
    }
    return {chosenPath + RowOf(WriteFormat::Current).endings.first(), WriteFormat::Current};
}
