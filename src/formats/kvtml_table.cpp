#include "formats/kvtml_table.h"

#include <QXmlStreamReader>
#include <map>

#include "formats/kvtml_reading.h"

namespace {

struct Language {
    QString id;
    QString name;
    QString locale;
};

// kvtml/identifiers/identifier/{name,locale}: the languages, up to the start
// of the entries. The reader stands at <entries> afterwards, or at the end.
std::vector<Language> ReadLanguages(QXmlStreamReader& reader) {
    std::vector<Language> languages;
    int depth = 0;
    bool identifiers = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (depth == 2) {
                identifiers = false;
            }
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        ++depth;
        const QStringView name = reader.name();
        if (depth == 1 && name != u"kvtml") {
            break;
        }
        // The entries begin: the languages are all named (KVTML 1.0 has its
        // entries, <e>, right under the root and names no identifiers).
        if (depth == 2 && (name == u"entries" || name == u"e")) {
            break;
        }
        if (depth == 2) {
            identifiers = name == u"identifiers";
        } else if (identifiers && depth == 3 && name == u"identifier") {
            languages.push_back(
                {reader.attributes().value(QLatin1String("id")).toString(), {}, {}});
        } else if (identifiers && depth == 4 && !languages.empty() &&
                   (name == u"name" || name == u"locale")) {
            QString& into = name == u"name" ? languages.back().name : languages.back().locale;
            into = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            --depth;
        }
    }
    return languages;
}

}  // namespace

std::optional<ImportTable> ReadKvtmlTable(const std::string& bytes) {
    BytesDevice device(bytes);
    QXmlStreamReader reader(&device);
    PrepareKvtmlReader(reader);
    const std::vector<Language> languages = ReadLanguages(reader);
    if (languages.size() <= 2 || reader.atEnd() || reader.name() != u"entries") {
        return std::nullopt;
    }
    ImportTable table;
    table.firstRowNamesLanguages = true;
    table.entries = true;
    table.chooseLanguages = true;
    QStringList names;
    std::map<QString, qsizetype> columnOf;
    for (const Language& language : languages) {
        columnOf.emplace(language.id, names.size());
        names << (language.name.isEmpty() ? language.locale : language.name);
    }
    table.rows.push_back(names);
    table.lineNumbers.push_back(0);  // the names are no entry

    // entries/entry/translation/text, one row for each entry.
    int depth = 2;
    int entry = 0;
    qsizetype column = -1;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (--depth < 2) {
                break;  // the end of the entries: lessons and the rest are not needed
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        ++depth;
        const QStringView name = reader.name();
        if (depth == 3 && name == u"entry") {
            table.rows.emplace_back(names.size());
            table.lineNumbers.push_back(++entry);
        } else if (depth == 4 && name == u"translation") {
            const auto found =
                columnOf.find(reader.attributes().value(QLatin1String("id")).toString());
            column = found == columnOf.end() ? -1 : found->second;
        } else if (depth == 5 && name == u"text" && column >= 0 && entry > 0) {
            QString& cell = table.rows.back()[column];
            // An entry names each language once; a second text is left aside.
            const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            if (cell.isEmpty()) {
                cell = text;
            }
            --depth;
        }
    }
    if (reader.hasError()) {
        return std::nullopt;
    }
    return table;
}
