#include "lists/kvtml_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/page_release.h"

namespace {

// The reader works through a device: given the bytes whole it would decode
// them all into one string first, twice the file's size. The device hands
// them over a few kilobytes at a time and, given the buffer itself, gives
// the memory of what was read back to the system as it goes.
class BytesDevice : public QIODevice {
  public:
    explicit BytesDevice(std::string_view bytes, std::string* owner = nullptr)
        : bytes_(bytes), owner_(owner) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return static_cast<qint64>(bytes_.size() - pos_) + QIODevice::bytesAvailable();
    }

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const std::size_t n = std::min(static_cast<std::size_t>(maxSize), bytes_.size() - pos_);
        std::memcpy(data, bytes_.data() + pos_, n);
        pos_ += n;
        if (owner_ != nullptr && pos_ - released_ >= kReleaseStep) {
            ReleaseFront(*owner_, pos_);
            released_ = pos_;
        }
        return static_cast<qint64>(n);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    static constexpr std::size_t kReleaseStep = std::size_t{1} << 20;
    std::string_view bytes_;
    std::string* owner_;
    std::size_t pos_ = 0;
    std::size_t released_ = 0;
};

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.substr(0, prefix.size()) == prefix;
}

// Characters below 0x80 and from 0xA0 to 0xFF are their own Windows-1252
// bytes, which covers nearly every word; anything else, or a line break,
// takes the checked way that also words the refusal.
Text WordOf(const QString& path, QStringView word) {
    Text out(static_cast<std::size_t>(word.size()), '\0');
    char* dst = out.data();
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        if (u > 0xFF || (u >= 0x80 && u < 0xA0) || u == u'\r' || u == u'\n') {
            return import_text::ToText(path, word);
        }
        *dst++ = static_cast<char>(u);
    }
    return out;
}

struct Identifier {
    QString id;
    QString name;
    QString locale;
};

// One pass over the document's tokens. Only the places that matter are
// followed: kvtml/identifiers/identifier/{name,locale} and
// kvtml/entries/entry/translation/text.
class KvtmlReading {
  public:
    KvtmlReading(const QString& path, QXmlStreamReader& reader) : path_(path), reader_(reader) {}

    ImportedList Run() {
        while (!reader_.atEnd() && !done_) {
            switch (reader_.readNext()) {
                case QXmlStreamReader::StartElement:
                    Start();
                    break;
                case QXmlStreamReader::Characters:
                case QXmlStreamReader::EntityReference:
                    if (capture_ != nullptr && depth_ == captureDepth_) {
                        capture_->append(reader_.text());
                    }
                    break;
                case QXmlStreamReader::EndElement:
                    End();
                    break;
                default:
                    break;
            }
        }
        if (reader_.hasError() && !done_) {
            throw import_text::Refusal(
                path_, QStringLiteral("Sie ist keine gültige KVTML-Datei (Zeile %1).")
                           .arg(reader_.lineNumber()));
        }
        if (identifiers_.size() < 2) {
            throw import_text::Refusal(path_, QStringLiteral("Sie nennt keine zwei Sprachen."));
        }
        return std::move(list_);
    }

  private:
    enum class Section { Other, Identifiers, Entries };

    void Start() {
        ++depth_;
        const QStringView name = reader_.name();
        if (depth_ == 1) {
            if (name != u"kvtml") {
                throw import_text::Refusal(path_,
                                           QStringLiteral("Sie ist keine gültige KVTML-Datei."));
            }
        } else if (depth_ == 2) {
            section_ = name == u"identifiers" ? Section::Identifiers
                       : name == u"entries"   ? Section::Entries
                                              : Section::Other;
        } else if (section_ == Section::Identifiers) {
            if (depth_ == 3 && name == u"identifier") {
                identifier_ =
                    Identifier{reader_.attributes().value(QLatin1String("id")).toString(), {}, {}};
            } else if (depth_ == 4 && name == u"name") {
                Capture(&identifier_.name);
            } else if (depth_ == 4 && name == u"locale") {
                Capture(&identifier_.locale);
            }
        } else if (section_ == Section::Entries) {
            if (depth_ == 3 && name == u"entry") {
                // Emptied, not freed: the next entry's words reuse the room.
                first_.resize(0);
                second_.resize(0);
            } else if (depth_ == 4 && name == u"translation") {
                const QXmlStreamAttributes attributes = reader_.attributes();
                const QStringView id = attributes.value(QLatin1String("id"));
                // An entry names each language once; a second translation
                // of the same one is left aside.
                translation_ = id == firstId_ && first_.isEmpty()     ? &first_
                               : id == secondId_ && second_.isEmpty() ? &second_
                                                                      : nullptr;
            } else if (depth_ == 5 && name == u"text" && translation_ != nullptr) {
                Capture(translation_);
            }
        }
    }

    void Capture(QString* into) {
        into->resize(0);
        capture_ = into;
        captureDepth_ = depth_;
    }

    void End() {
        if (capture_ != nullptr && depth_ == captureDepth_) {
            capture_ = nullptr;
        }
        if (section_ == Section::Identifiers && depth_ == 3) {
            if (identifiers_.size() < 2) {
                identifiers_.push_back(std::move(identifier_));
            }
        } else if (section_ == Section::Identifiers && depth_ == 2) {
            NamesFromIdentifiers();
        } else if (section_ == Section::Entries && depth_ == 4) {
            translation_ = nullptr;
        } else if (section_ == Section::Entries && depth_ == 3) {
            if (!first_.isEmpty() && !second_.isEmpty()) {
                list_.firstWords.push_back(WordOf(path_, first_));
                list_.secondWords.push_back(WordOf(path_, second_));
            }
        } else if (section_ == Section::Entries && depth_ == 2) {
            // Lessons and word types after the entries are not needed; a
            // file whose languages came before its entries is read.
            done_ = identifiers_.size() >= 2;
        }
        if (depth_ == 2) {
            section_ = Section::Other;
        }
        --depth_;
    }

    void NamesFromIdentifiers() {
        if (identifiers_.size() < 2) {
            return;
        }
        firstId_ = identifiers_[0].id;
        secondId_ = identifiers_[1].id;
        const auto nameOf = [](const Identifier& identifier) {
            return identifier.name.isEmpty() ? identifier.locale : identifier.name;
        };
        list_.firstLanguage = import_text::ToText(path_, nameOf(identifiers_[0]));
        list_.secondLanguage = import_text::ToText(path_, nameOf(identifiers_[1]));
    }

    const QString& path_;
    QXmlStreamReader& reader_;
    ImportedList list_;
    int depth_ = 0;
    Section section_ = Section::Other;
    std::vector<Identifier> identifiers_;
    Identifier identifier_;
    // The translation ids of the two languages; 0 and 1 until the
    // identifiers say otherwise.
    QString firstId_ = QStringLiteral("0");
    QString secondId_ = QStringLiteral("1");
    QString first_;
    QString second_;
    QString* translation_ = nullptr;
    QString* capture_ = nullptr;
    int captureDepth_ = 0;
    bool done_ = false;
};

// The locale written for a language name the program offers; other names
// get none, which the trainers accept.
QString LocaleOf(const Text& language) {
    static const std::pair<const char*, const char*> kLocales[] = {
        {"Deutsch", "de"},       {"Englisch", "en"},          {"Spanisch", "es"},
        {"Italienisch", "it"},   {"Franz\xF6sisch", "fr"},    {"Latein", "la"},
        {"Portugiesisch", "pt"}, {"Niederl\xE4ndisch", "nl"}, {"Russisch", "ru"},
        {"Polnisch", "pl"},      {"T\xFCrkisch", "tr"},       {"Griechisch", "el"},
        {"Schwedisch", "sv"},    {"D\xE4nisch", "da"},        {"Norwegisch", "nb"},
        {"Finnisch", "fi"},      {"Japanisch", "ja"},         {"Chinesisch", "zh"},
    };
    for (const auto& [name, locale] : kLocales) {
        if (language == name) {
            return QString::fromLatin1(locale);
        }
    }
    return QString();
}

// XML 1.0 carries no control characters but the tab, and no line breaks
// survive as written.
void CheckXmlText(const QString& path, const Text& word) {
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

bool HasKvtmlRoot(std::string_view bytes) {
    const bool utf16 = StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF");
    if (!utf16) {
        std::size_t i = StartsWith(bytes, "\xEF\xBB\xBF") ? 3 : 0;
        while (i < bytes.size() &&
               (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) {
            ++i;
        }
        if (i >= bytes.size() || bytes[i] != '<') {
            return false;
        }
    }
    BytesDevice device(bytes);
    QXmlStreamReader reader(&device);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            return reader.name() == u"kvtml";
        }
    }
    return false;
}

ImportedList ReadKvtml(const QString& path, std::string& bytes) {
    BytesDevice device(bytes, &bytes);
    QXmlStreamReader reader(&device);
    reader.setNamespaceProcessing(false);
    // Entities that expand into each other must not fill the memory.
    reader.setEntityExpansionLimit(4096);
    return KvtmlReading(path, reader).Run();
}

QByteArray KvtmlBytes(const QString& path, const Text& firstLanguage, const Text& secondLanguage,
                      const TextList& firstWords, const TextList& secondWords) {
    const std::size_t pairs = std::min(firstWords.size(), secondWords.size());
    for (const Text* name : {&firstLanguage, &secondLanguage}) {
        CheckXmlText(path, *name);
    }
    for (std::size_t i = 0; i < pairs; ++i) {
        CheckXmlText(path, firstWords[i]);
        CheckXmlText(path, secondWords[i]);
    }
    QByteArray out;
    QBuffer buffer(&out);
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
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
        const Text* words[2] = {&firstWords[i], &secondWords[i]};
        for (int t = 0; t < 2; ++t) {
            xml.writeStartElement(QStringLiteral("translation"));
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
    for (std::size_t i = 0; i < pairs; ++i) {
        xml.writeEmptyElement(QStringLiteral("entry"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(i));
    }
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}
