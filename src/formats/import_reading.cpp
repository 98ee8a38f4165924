#include "formats/import_reading.h"

#include <iterator>
#include <utility>

#include "formats/delimited_file.h"
#include "formats/import_text.h"
#include "formats/kvtml1_file.h"
#include "formats/kvtml_file.h"
#include "formats/spreadsheet_file.h"
#include "lists/language_names.h"
#include "platform/text.h"

namespace {

ImportTable TextTable(const std::string& bytes, QChar separator, bool keepMarkup, bool ankiName) {
    ImportTable table = ReadDelimitedTable(bytes, separator, keepMarkup, ankiName);
    table.readAgain = [&bytes, ankiName](QChar other, bool keep) {
        return TextTable(bytes, other, keep, ankiName);
    };
    return table;
}

}  // namespace

std::optional<ImportTable> ReadImportTable(const QString& path, const std::string& bytes,
                                           ReadFormat format, QChar separator, bool keepMarkup) {
    switch (format) {
        case ReadFormat::Table:
            return TextTable(bytes, separator, keepMarkup,
                             path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive));
        case ReadFormat::Ods:
            return ReadSpreadsheetTable(path, bytes, SpreadsheetKind::Ods);
        case ReadFormat::Xlsx:
            return ReadSpreadsheetTable(path, bytes, SpreadsheetKind::Xlsx);
        case ReadFormat::Current:
        case ReadFormat::Old:
        case ReadFormat::Kvtml:
            break;
    }
    return std::nullopt;
}

namespace {

// A language named by its code ("de") gets the name the program gives it
// ("Deutsch"); one named by nobody a neutral name, as the program writes
// every list with two names and reads them back.
void NameLanguages(ImportedList& list) {
    for (auto [name, neutral] : {std::pair{&list.firstLanguage, "Erste Sprache"},
                                 std::pair{&list.secondLanguage, "Zweite Sprache"}}) {
        const QString written = ToQString(*name);
        if (written.trimmed().isEmpty()) {
            *name = FromQString(QString::fromUtf8(neutral));
        } else if (IsLanguageCode(written)) {
            *name = FromQString(ProgramLanguageName(written));
        }
    }
}

}  // namespace

TablePlan ReadImportedList(const QString& path, std::string& bytes, ReadFormat format,
                           const QString& loadedFirst, const QString& loadedSecond) {
    TablePlan plan;
    if (const std::optional<ImportTable> table = ReadImportTable(path, bytes, format)) {
        plan = PlanTableImport(path, *table, PresetTableChoice(*table, loadedFirst, loadedSecond));
        RefuseTableWithoutPairs(path, plan);
    } else if (!IsKvtml1(bytes)) {
        plan.list = ReadKvtml(path, bytes);
    } else {
        // The oldest lists may name no languages: then they keep those
        // loaded, as a table without a language row does.
        plan.list = ReadKvtml1(path, bytes);
        if (plan.list.firstLanguage.empty() && plan.list.secondLanguage.empty()) {
            plan.list.firstLanguage = import_text::ToText(path, loadedFirst);
            plan.list.secondLanguage = import_text::ToText(path, loadedSecond);
        }
    }
    NameLanguages(plan.list);
    return plan;
}

void AppendImportedList(ImportedList list, Text& firstLanguage, Text& secondLanguage,
                        TextList& firstWords, TextList& secondWords, CountList& repeatCounts) {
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
    repeatCounts.Append(firstWords.size(), "3");
}
