#include "formats/import_reading.h"

#include <iterator>
#include <stdexcept>
#include <utility>
#include <variant>

#include "lists/language_names.h"
#include "platform/text.h"

std::optional<ImportTable> ReadImportTable(const QString& path, const std::string& bytes,
                                           const ListFormatRow& format, QChar separator,
                                           bool keepMarkup) {
    return std::visit(
        EachOf{[&](const reads::Table& table) -> std::optional<ImportTable> {
                   return table.cells(path, bytes, separator, keepMarkup);
               },
               [&](const reads::Document& document) { return document.languages(bytes); },
               [](const reads::Own&) -> std::optional<ImportTable> { return std::nullopt; }},
        format.reading);
}

namespace {

// The pairs of `table` as the presets take them; a table without a pair is
// refused.
TablePlan PlannedTable(const QString& path, const ImportTable& table, const QString& loadedFirst,
                       const QString& loadedSecond) {
    TablePlan plan =
        PlanTableImport(path, table, PresetTableChoice(table, loadedFirst, loadedSecond));
    RefuseTableWithoutPairs(path, plan);
    return plan;
}

}  // namespace

// A language named by its code ("de") gets the name the program gives it
// ("Deutsch"); one named by nobody a neutral name, as the program writes
// every list with two names and reads them back.
Text ImportedLanguageName(const Text& name, bool first) {
    const QString written = ToQString(name);
    if (written.trimmed().isEmpty()) {
        return FromQString(first ? QStringLiteral("Erste Sprache")
                                 : QStringLiteral("Zweite Sprache"));
    }
    return IsLanguageCode(written) ? FromQString(ProgramLanguageName(written)) : name;
}

namespace {

void NameLanguages(ImportedList& list) {
    list.firstLanguage = ImportedLanguageName(list.firstLanguage, true);
    list.secondLanguage = ImportedLanguageName(list.secondLanguage, false);
}

}  // namespace

TablePlan ReadImportedList(const QString& path, std::string& bytes, const ListFormatRow& format,
                           const QString& loadedFirst, const QString& loadedSecond) {
    TablePlan plan;
    std::visit(EachOf{[&](const reads::Table& table) {
                          plan = PlannedTable(path, table.cells(path, bytes, QChar(), false),
                                              loadedFirst, loadedSecond);
                      },
                      [&](const reads::Document& document) {
                          if (const std::optional<ImportTable> table = document.languages(bytes)) {
                              plan = PlannedTable(path, *table, loadedFirst, loadedSecond);
                          } else {
                              plan = document.pairs(path, bytes, loadedFirst, loadedSecond);
                          }
                      },
                      [&](const reads::Own&) {
                          // Read by the program's own readers, never as another
                          // program's list.
                          throw std::logic_error("the program's own list read as imported");
                      }},
               format.reading);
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
