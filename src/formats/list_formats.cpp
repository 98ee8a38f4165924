#include "formats/list_formats.h"

#include <algorithm>

#include <stdexcept>
#include <variant>

#include "formats/import_text.h"
#include "formats/spreadsheet_file.h"
#include "lists/list_file.h"

namespace {

bool EndsWithAny(const QString& path, const QStringList& endings) {
    return std::any_of(endings.begin(), endings.end(), [&path](const QString& ending) {
        return path.endsWith(ending, Qt::CaseInsensitive);
    });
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

const ListFormatRow& OwnListFormat(OwnFormat format) {
    for (const ListFormatRow& row : ListFormats()) {
        if (row.Own() == format) {
            return row;
        }
    }
    throw std::logic_error("an own format without its row");
}

const ListFormatRow* ListFormatOfName(const QString& path) {
    // ".pauko1" before ".pauko": the rows stand in that order.
    for (const ListFormatRow& row : ListFormats()) {
        if (EndsWithAny(path, row.endings)) {
            return &row;
        }
    }
    return nullptr;
}

QString ReadableFormatsText() {
    // "Vokabeldateien (.pauko1, .pauko), KVTML (.kvtml) und Tabellen (.csv,
    // ...)": the rows under one entry of the open dialog together.
    QStringList entries;
    QStringList parts;
    for (const ListFormatRow& row : ListFormats()) {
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
        if (row.Writable()) {
            endings << row.endings.first();
        }
    }
    const QString last = endings.takeLast();
    return endings.join(QStringLiteral(", ")) + QStringLiteral(" oder ") + last;
}

bool IsOwnListFormat(const ListFormatRow& format) {
    return format.Own().has_value();
}

const ListFormatRow& RecogniseListFormat(const QString& path, std::string_view bytes) {
    const ListFormatRow* named = ListFormatOfName(path);
    const bool ownName = named && named->Own();
    // An empty list file of the program's own keeps failing on its first
    // missing line, as it always did.
    if (IsBlank(bytes) && !ownName) {
        throw import_text::NotAList(path, QStringLiteral("Sie ist leer."));
    }
    // Another program's file is what its content says, whatever its name;
    // the tables last, as a separator may stand in any first line.
    for (const ListFormatRow& row : ListFormats()) {
        const auto* byContent = std::get_if<told::ByContent>(&row.recognition);
        if (byContent && byContent->holds(bytes)) {
            return row;
        }
    }
    if (const std::optional<QString> binary = BinaryFileReason(bytes, ownName)) {
        throw import_text::NotAList(path, *binary);
    }
    if (IsXml(bytes)) {
        throw import_text::NotAList(path, QStringLiteral("Sie ist eine XML-Datei, aber keine "
                                                         "KVTML-Datei."));
    }
    const ListFormatRow& own =
        OwnListFormat(IsOldFormatPath(path) ? OwnFormat::Old : OwnFormat::Current);
    if (ownName) {
        return own;
    }
    // A table as text, read as the row its name ends in says (Anki's
    // exports end in ".txt"), else as CSV.
    const ListFormatRow* table = nullptr;
    for (const ListFormatRow& row : ListFormats()) {
        const auto* byRows = std::get_if<told::ByRows>(&row.recognition);
        if (byRows && byRows->holds(bytes) && (!table || &row == named)) {
            table = &row;
        }
    }
    if (table) {
        return *table;
    }
    if (named) {
        return std::visit(
            EachOf{[&](const told::ByName&) -> const ListFormatRow& { return own; },
                   [&](const told::ByContent& byContent) -> const ListFormatRow& {
                       throw import_text::NotAList(path, byContent.misnamed);
                   },
                   // A table of one column; the plan says why it gives no pair.
                   [&](const told::ByRows&) -> const ListFormatRow& { return *named; }},
            named->recognition);
    }
    return own;
}

const ListFormatRow* FormatOfTargetName(const QString& path) {
    const ListFormatRow* row = ListFormatOfName(path);
    return row && row->Writable() ? row : nullptr;
}

void WriteListAs(const QString& path, const ListFormatRow& format, const Text& timeStamp,
                 const Text& firstLanguage, const Text& secondLanguage, const TextList& firstWords,
                 const TextList& secondWords) {
    std::visit(EachOf{[&](const writes::With& writer) {
                          writer.list(path, timeStamp, firstLanguage, secondLanguage, firstWords,
                                      secondWords);
                      },
                      // Nothing written is never told as saved.
                      [&](const writes::Never&) {
                          throw FileCreateError(
                              path, QStringLiteral("Paukomat kann dieses Format nicht schreiben."));
                      }},
               format.writing);
}

QString OpenDialogFilter() {
    QStringList entries;
    QStringList names;
    std::vector<QStringList> endings;
    QStringList all;
    for (const ListFormatRow& row : ListFormats()) {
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
            return {chosenPath, row};
        }
    }
    if (chosenFilter >= 1 && static_cast<std::size_t>(chosenFilter) <= offered.size()) {
        const ListFormatRow& row = *offered[static_cast<std::size_t>(chosenFilter - 1)];
        return {chosenPath + row.endings.first(), &row};
    }
    const ListFormatRow& current = OwnListFormat(OwnFormat::Current);
    return {chosenPath + current.endings.first(), &current};
}
