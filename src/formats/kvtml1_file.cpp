/*
 * Recognizes KVTML 1.0 documents and reads their entries into a TablePlan of word pairs. IsKvtml1
 * decides by the root element alone. ReadKvtml1 walks the whole document once with a
 * QXmlStreamReader, taking each <e>'s <o> and first <t> and counting every <e>, so skipped entries
 * are reported by position. Entries with one word missing wait until both languages are settled,
 * because their reason names the missing side's language. They then join the skipped rows, sorted
 * by number.
 */
#include "formats/kvtml1_file.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "formats/import_reading.h"
#include "formats/import_text.h"
#include "formats/list_formats.h"
#include "platform/text.h"

namespace {

// QByteArray::fromRawData does not copy, so the bytes must stay alive for as long as the returned
// reader reads.
QXmlStreamReader ReaderOf(std::string_view bytes) {
    return QXmlStreamReader(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// The languages as the <kvtml> element may name them, in the spellings
// trainers used for them.
QString RootLanguage(const QXmlStreamAttributes& attributes, bool original) {
    static const char* const kOriginal[] = {"original", "lang1", "language1"};
    static const char* const kTranslation[] = {"translation", "lang2", "language2"};
    // The first spelling with a non-empty value wins: a root carrying both original and lang1
    // gives the original one.
    for (const char* name : original ? kOriginal : kTranslation) {
        const QStringView value = attributes.value(QLatin1String(name));
        if (!value.isEmpty()) {
            return value.toString();
        }
    }
    return QString();
}

}  // namespace

bool IsKvtml1(std::string_view bytes) {
    // Only the first 4096 bytes are parsed, and only up to the first start element. A <kvtml> with
    // no version attribute counts as 1.0, since the empty value does not start with 2. A version
    // starting with 2, or any other root element, gives false.
    QXmlStreamReader reader = ReaderOf(bytes.substr(0, 4096));
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            return reader.name() == u"kvtml" &&
                   !reader.attributes().value(QLatin1String("version")).startsWith(u'2');
        }
    }
    return false;
}

TablePlan ReadKvtml1(const QString& path, std::string_view bytes) {
    QXmlStreamReader reader = ReaderOf(bytes);
    TablePlan plan;
    ImportedList& list = plan.list;
    // Entries that give no pair, by number: the missing words' languages are
    // named once all are known.
    std::vector<std::pair<int, int>> missing;  // entry, 1 first or 2 second word
    // Counts every <e> from 1, the skipped ones included, so the numbers follow the entries' order
    // in the file.
    int entry = 0;
    QString firstLanguage;
    QString secondLanguage;
    // The root element alone: reading on past the document's end would count
    // as an error.
    if (reader.readNextStartElement() && reader.name() == u"kvtml") {
        firstLanguage = RootLanguage(reader.attributes(), true);
        secondLanguage = RootLanguage(reader.attributes(), false);
        while (reader.readNextStartElement()) {
            if (reader.name() != u"e") {
                // Lessons, word types, tenses: not part of a pair.
                reader.skipCurrentElement();
                continue;
            }
            ++entry;
            QString original;
            QString translation;
            bool translated = false;
            while (reader.readNextStartElement()) {
                const bool isOriginal = reader.name() == u"o";
                // Once a <t> has been read, any further <t> is skipped, so only the first
                // translation counts. Children other than <o> and <t> are skipped too.
                if (!isOriginal && (reader.name() != u"t" || translated)) {
                    reader.skipCurrentElement();
                    continue;
                }
                QString& language = isOriginal ? firstLanguage : secondLanguage;
                const QStringView named = reader.attributes().value(QLatin1String("l"));
                // The root's language attributes come first: an "l" fills a language only while it
                // is still empty, so then the first <o> or <t> carrying one decides.
                if (!named.isEmpty() && language.isEmpty()) {
                    language = named.toString();
                }
                (isOriginal ? original : translation) =
                    reader.readElementText(QXmlStreamReader::IncludeChildElements);
                translated = translated || !isOriginal;
            }
            // An entry with neither word is dropped without a note. One with exactly one word
            // records the missing side, 1 when the original is empty.
            if (original.isEmpty() || translation.isEmpty()) {
                if (!original.isEmpty() || !translation.isEmpty()) {
                    missing.emplace_back(entry, original.isEmpty() ? 1 : 2);
                }
                continue;
            }
            std::optional<Text> first = import_text::TryToText(original);
            std::optional<Text> second = import_text::TryToText(translation);
            if (first && second) {
                list.firstWords.push_back(std::move(*first));
                list.secondWords.push_back(std::move(*second));
            } else {
                // If the first word converted, the translation is the one explained; otherwise the
                // original is, even when both failed.
                plan.skipped.push_back(
                    {entry, import_text::WhyNotText(first ? translation : original), true});
            }
        }
    }
    if (reader.hasError()) {
        throw import_text::Refusal(path,
                                   QStringLiteral("Sie ist keine gültige KVTML-Datei (Zeile %1).")
                                       .arg(reader.lineNumber()));
    }
    list.firstLanguage = import_text::ToText(path, firstLanguage);
    list.secondLanguage = import_text::ToText(path, secondLanguage);
    if (!missing.empty()) {
        const QString first = ToQString(ImportedLanguageName(list.firstLanguage, true));
        const QString second = ToQString(ImportedLanguageName(list.secondLanguage, false));
        for (const auto& [number, side] : missing) {
            plan.skipped.push_back(
                {number, MissingEntryWordReason(first, second, side == 1, side == 2), true});
        }
        // A stable sort by number merges the missing-word rows, appended last, with the earlier
        // ones: rows for entries 5 and then 3 come out as 3, 5.
        std::stable_sort(plan.skipped.begin(), plan.skipped.end(),
                         [](const SkippedRow& a, const SkippedRow& b) { return a.row < b.row; });
    }
    RefuseTableWithoutPairs(path, plan);
    return plan;
}
