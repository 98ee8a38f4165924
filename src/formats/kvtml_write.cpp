// Writing KVTML, kept apart from reading it.
#include "formats/kvtml_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QXmlStreamWriter>
#include <algorithm>
#include <utility>

#include "lists/language_names.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace {

// The locale written for a language name the program knows; other names
// get none, which the trainers accept.
QString LocaleOf(const Text& language) {
    return LanguageCode(ToQString(language));
}

// XML 1.0 carries no control characters but the tab, and no line breaks
// survive as written.
void CheckXmlText(const QString& path, const Text& word) {
    // The loop runs over the word's bytes, so only single-byte controls below 0x20 are refused,
    // including line feed and carriage return; bytes of multibyte characters are 0x80 or above and
    // pass. The message quotes at most the first 80 characters.
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != '\t') {
            throw FileCreateError(
                path, QStringLiteral("Das Wort \"%1\" enthält ein Steuerzeichen, das eine "
                                     "KVTML-Datei nicht aufnehmen kann.")
                          .arg(ToQString(word).left(80)));
        }
    }
}

}  // namespace

QByteArray KvtmlBytes(const QString& path, const Text& firstLanguage, const Text& secondLanguage,
                      const TextList& firstWords, const TextList& secondWords) {
    // Only whole pairs are written: with 5 first words and 3 second words, entries 0 to 2 are
    // written and the 2 extra first words are dropped.
    const std::size_t pairs = std::min(firstWords.size(), secondWords.size());
    // The language names are written too, as the title and the identifier names, so they need the
    // same check.
    for (const Text* name : {&firstLanguage, &secondLanguage}) {
        CheckXmlText(path, *name);
    }
    // Every check runs before any XML is built, so a refused word throws before the buffer holds
    // anything.
    for (std::size_t i = 0; i < pairs; ++i) {
        CheckXmlText(path, firstWords[i]);
        CheckXmlText(path, secondWords[i]);
    }
    QByteArray out;
    QBuffer buffer(&out);
    // The writer fills `out` through this buffer, so the returned bytes are the finished document.
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral(
        "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">"));
    xml.writeStartElement(QStringLiteral("kvtml"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.0"));

    xml.writeStartElement(QStringLiteral("information"));
    xml.writeTextElement(QStringLiteral("generator"), QStringLiteral("Paukomat"));
    xml.writeTextElement(QStringLiteral("title"), ToQString(firstLanguage) + QStringLiteral(" - ") +
                                                      ToQString(secondLanguage));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("identifiers"));
    // Identifier ids 0 and 1 are the numbers each translation's id refers to, so the first
    // language is always 0.
    const Text* names[2] = {&firstLanguage, &secondLanguage};
    for (int i = 0; i < 2; ++i) {
        xml.writeStartElement(QStringLiteral("identifier"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
        xml.writeTextElement(QStringLiteral("name"), ToQString(*names[i]));
        xml.writeTextElement(QStringLiteral("locale"), LocaleOf(*names[i]));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("entries"));
    for (std::size_t i = 0; i < pairs; ++i) {
        xml.writeStartElement(QStringLiteral("entry"));
        // Entry ids count from 0 in list order, the same numbers the lesson lists further down.
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
        const Text* words[2] = {&firstWords[i], &secondWords[i]};
        for (int t = 0; t < 2; ++t) {
            xml.writeStartElement(QStringLiteral("translation"));
            // The translation id t matches identifier t: the first word goes under language 0 and
            // the second under language 1.
            xml.writeAttribute(QStringLiteral("id"), QString::number(t));
            xml.writeTextElement(QStringLiteral("text"), ToQString(*words[t]));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();

    // The trainers practise by lesson: one lesson holds every entry.
    xml.writeStartElement(QStringLiteral("lessons"));
    xml.writeStartElement(QStringLiteral("container"));
    xml.writeTextElement(QStringLiteral("name"), QStringLiteral("Lektion 1"));
    xml.writeTextElement(QStringLiteral("inpractice"), QStringLiteral("true"));
    // Each entry id is repeated as an empty entry element, so the one lesson lists all `pairs`
    // entries.
    for (std::size_t i = 0; i < pairs; ++i) {
        xml.writeEmptyElement(QStringLiteral("entry"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
    }
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeEndElement();
    // This closes any element still open, and the document ends complete before the bytes are
    // returned.
    xml.writeEndDocument();
    return out;
}
