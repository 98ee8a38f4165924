// The table of list formats: each format's names and its behaviour, the
// functions its row hands to the readers, writers and the list editor.

#include <QByteArray>
#include <algorithm>
#include <cstddef>

#include "formats/delimited_file.h"
#include "formats/import_text.h"
#include "formats/kvtml1_file.h"
#include "formats/kvtml_file.h"
#include "formats/kvtml_table.h"
#include "formats/list_formats.h"
#include "formats/spreadsheet_file.h"
#include "lists/list_file.h"
#include "platform/file_write.h"

namespace {

// A plain substring search; an empty part is found in any bytes.
bool Contains(std::string_view bytes, std::string_view part) {
    return bytes.find(part) != std::string_view::npos;
}

// LibreOffice stores the document's type first, uncompressed.
bool IsOdsArchive(std::string_view bytes) {
    // Only the first 256 bytes are searched for the media type, so an archive naming it later is
    // not taken for Calc; substr clamps to a shorter file.
    return IsZipArchive(bytes) &&
           Contains(bytes.substr(0, 256), "application/vnd.oasis.opendocument.spreadsheet");
}

// The names of an archive's entries stand in it as they are.
bool IsXlsxArchive(std::string_view bytes) {
    // The whole file is searched, as the entry's name may stand anywhere among the archive's
    // names.
    return IsZipArchive(bytes) && Contains(bytes, "xl/workbook.xml");
}

// Both versions of KVTML. The oldest lists may name no languages: then they
// keep those loaded, as a table without a language row does.
TablePlan ReadKvtmlPairs(const QString& path, std::string& bytes, const QString& loadedFirst,
                         const QString& loadedSecond) {
    // Any document that IsKvtml1 does not recognise goes straight to ReadKvtml, without the loaded
    // languages.
    if (!IsKvtml1(bytes)) {
        return ReadKvtml(path, bytes);
    }
    TablePlan plan = ReadKvtml1(path, bytes);
    // The loaded names are taken only when both names are missing, and then both together, so a
    // list naming just one language keeps its other name empty.
    if (plan.list.firstLanguage.empty() && plan.list.secondLanguage.empty()) {
        plan.list.firstLanguage = import_text::ToText(path, loadedFirst);
        plan.list.secondLanguage = import_text::ToText(path, loadedSecond);
    }
    return plan;
}

// A table as text; Anki names its exports ".txt", so such a file has its
// fields looked at for Anki's markup.
template <bool kAnkiName>
ImportTable ReadTextCells(const QString& path, const std::string& bytes, QChar separator,
                          bool keepMarkup) {
    // kAnkiName is fixed for each format row: true only for the .txt row, so .csv and .tsv fields
    // are looked at for Anki's markup only where header lines ask for it.
    ImportTable table = ReadDelimitedTable(bytes, separator, keepMarkup, kAnkiName);
    // readAgain lets the preview part the same bytes anew with another separator or markup choice;
    // it calls this function again, so the new table has a readAgain of its own.
    table.readAgain = [path, &bytes](QChar other, bool keep) {
        return ReadTextCells<kAnkiName>(path, bytes, other, keep);
    };
    return table;
}

// A spreadsheet's first sheet: its cells are parted already.
template <SpreadsheetKind kKind>
ImportTable ReadSheetCells(const QString& path, const std::string& bytes, QChar, bool) {
    // The separator and markup arguments go unused: the sheet's cells are read as stored.
    return ReadSpreadsheetTable(path, bytes, kKind);
}

void WriteCurrent(const QString& path, const Text& timeStamp, const Text& firstLanguage,
                  const Text& secondLanguage, const TextList& firstWords,
                  const TextList& secondWords) {
    // Lists of equal length are written as given, without copying the words.
    if (firstWords.size() == secondWords.size()) {
        WriteListFile(path, timeStamp, firstLanguage, secondLanguage, firstWords, secondWords);
        return;
    }
    // An old-format list may end in a word without its partner.
    const auto cut = static_cast<std::ptrdiff_t>(std::min(firstWords.size(), secondWords.size()));
    WriteListFile(path, timeStamp, firstLanguage, secondLanguage,
                  TextList(firstWords.begin(), firstWords.begin() + cut),
                  TextList(secondWords.begin(), secondWords.begin() + cut));
}

void WriteOld(const QString& path, const Text&, const Text& firstLanguage,
              const Text& secondLanguage, const TextList& firstWords, const TextList& secondWords) {
    // The old format is the two language names, then each pair as two lines, first word before
    // second; the time stamp is not written. Example: 3 and 2 words give 2 + 4 = 6 lines, the
    // third first word dropped.
    const std::size_t pairs = std::min(firstWords.size(), secondWords.size());
    TextList lines{firstLanguage, secondLanguage};
    lines.reserve(2 + 2 * pairs);
    for (std::size_t i = 0; i < pairs; ++i) {
        lines.push_back(firstWords[i]);
        lines.push_back(secondWords[i]);
    }
    WriteTextFile(path, lines);
}

void WriteKvtml(const QString& path, const Text&, const Text& firstLanguage,
                const Text& secondLanguage, const TextList& firstWords,
                const TextList& secondWords) {
    const QByteArray bytes =
        KvtmlBytes(path, firstLanguage, secondLanguage, firstWords, secondWords);
    // The encoded document is passed as one view over the QByteArray, which lives until the call
    // returns.
    WriteFilePieces(path,
                    {std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))});
}

// One writer for each separator: the CSV row writes semicolons, the TSV row tabs.
template <char kSeparator>
void WriteDelimited(const QString& path, const Text&, const Text& firstLanguage,
                    const Text& secondLanguage, const TextList& firstWords,
                    const TextList& secondWords) {
    WriteFileBytes(
        path, DelimitedBytes(kSeparator, firstLanguage, secondLanguage, firstWords, secondWords));
}

// A table whose dialect cannot be kept is written anew as the program
// writes tables: with tabs where its first row has them, else as CSV.
const ListFormatRow& TableRewrittenAs(std::string_view bytes) {
    // A first row without a tab, even one without any separator, gets the CSV row and so
    // semicolons. The looked-up row is dereferenced at once, so both names must stay in the table
    // below.
    return *ListFormatOfName(SeparatorOfFirstRow(bytes) == '\t' ? QStringLiteral(".tsv")
                                                                : QStringLiteral(".csv"));
}

}  // namespace

const std::vector<ListFormatRow>& ListFormats() {
    // Built once, on the first call, by a lambda; a function-local static is initialised once even
    // under threads, and the returned reference stays valid for the program's life.
    static const std::vector<ListFormatRow> rows = [] {
        // The CSV, TSV, Text, Calc and Excel rows share this group name.
        const QString tables = QStringLiteral("Tabellen");
        // Each row gives names, extension and media type, then how a file is recognised, read,
        // written and saved. Text, Calc and Excel are never written; a changed Text file is saved
        // through TableRewrittenAs, the two sheets by CopyBeside.
        return std::vector<ListFormatRow>{
            {{QStringLiteral("Vokabeldateien"),
              QStringLiteral("Vokabeldateien"),
              {QStringLiteral(".pauko1")},
              QStringLiteral("application/x-paukomat-list"),
              false},
             told::ByName{},
             reads::Own{OwnFormat::Current},
             writes::With{WriteCurrent},
             saved::Whole{}},
            {{QStringLiteral("Alte Vokabeldateien"),
              QStringLiteral("Alte Vokabeldateien"),
              {QStringLiteral(".pauko")},
              QStringLiteral("application/x-paukomat-old-list"),
              false},
             told::ByName{},
             reads::Own{OwnFormat::Old},
             writes::With{WriteOld},
             saved::Whole{}},
            {{QStringLiteral("KVTML"),
              QStringLiteral("KVTML"),
              {QStringLiteral(".kvtml")},
              QStringLiteral("application/x-kvtml"),
              true},
             told::ByContent{HasKvtmlRoot, QStringLiteral("Sie ist keine KVTML-Datei.")},
             reads::Document{ReadKvtmlPairs, ReadKvtmlTable},
             writes::With{WriteKvtml},
             saved::InPlace{}},
            {{QStringLiteral("CSV"),
              tables,
              {QStringLiteral(".csv")},
              QStringLiteral("text/csv"),
              true},
             told::ByRows{LooksLikeTable},
             reads::Table{ReadTextCells<false>},
             writes::With{WriteDelimited<';'>},
             saved::AsTable{TableRewrittenAs}},
            {{QStringLiteral("TSV"),
              tables,
              {QStringLiteral(".tsv")},
              QStringLiteral("text/tab-separated-values"),
              false},
             told::ByRows{LooksLikeTable},
             reads::Table{ReadTextCells<false>},
             writes::With{WriteDelimited<'\t'>},
             saved::AsTable{TableRewrittenAs}},
            {{QStringLiteral("Text"), tables, {QStringLiteral(".txt")}, QString(), false},
             told::ByRows{LooksLikeTable},
             reads::Table{ReadTextCells<true>},
             writes::Never{},
             saved::AsTable{TableRewrittenAs}},
            {{QStringLiteral("LibreOffice Calc"),
              tables,
              {QStringLiteral(".ods")},
              QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"),
              false},
             told::ByContent{IsOdsArchive, QStringLiteral("Sie ist kein Tabellendokument von "
                                                          "LibreOffice Calc.")},
             reads::Table{ReadSheetCells<SpreadsheetKind::Ods>},
             writes::Never{},
             saved::CopyBeside{}},
            {{QStringLiteral("Excel"),
              tables,
              {QStringLiteral(".xlsx")},
              QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
              false},
             told::ByContent{IsXlsxArchive,
                             QStringLiteral("Sie ist kein Tabellendokument von Excel.")},
             reads::Table{ReadSheetCells<SpreadsheetKind::Xlsx>},
             writes::Never{},
             saved::CopyBeside{}},
        };
    }();
    return rows;
}
