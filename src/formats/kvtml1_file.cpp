#include "formats/kvtml1_file.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include "formats/import_text.h"
#include "formats/list_formats.h"

namespace {

QXmlStreamReader ReaderOf(std::string_view bytes) {
    return QXmlStreamReader(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// The languages as the <kvtml> element may name them, in the spellings
// trainers used for them.
QString RootLanguage(const QXmlStreamAttributes& attributes, bool original) {
    static const char* const kOriginal[] = {"original", "lang1", "language1"};
    static const char* const kTranslation[] = {"translation", "lang2", "language2"};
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
    QXmlStreamReader reader = ReaderOf(bytes.substr(0, 4096));
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            return reader.name() == u"kvtml" &&
                   !reader.attributes().value(QLatin1String("version")).startsWith(u'2');
        }
    }
    return false;
}

ImportedList ReadKvtml1(const QString& path, std::string_view bytes) {
    QXmlStreamReader reader = ReaderOf(bytes);
    ImportedList list;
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
            QString original;
            QString translation;
            bool translated = false;
            while (reader.readNextStartElement()) {
                const bool isOriginal = reader.name() == u"o";
                if (!isOriginal && (reader.name() != u"t" || translated)) {
                    reader.skipCurrentElement();
                    continue;
                }
                QString& language = isOriginal ? firstLanguage : secondLanguage;
                const QStringView named = reader.attributes().value(QLatin1String("l"));
                if (!named.isEmpty() && language.isEmpty()) {
                    language = named.toString();
                }
                (isOriginal ? original : translation) =
                    reader.readElementText(QXmlStreamReader::IncludeChildElements);
                translated = translated || !isOriginal;
            }
            if (!original.isEmpty() && !translation.isEmpty()) {
                list.firstWords.push_back(import_text::ToText(path, original));
                list.secondWords.push_back(import_text::ToText(path, translation));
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
    return list;
}
