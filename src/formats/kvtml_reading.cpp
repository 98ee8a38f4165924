/*
 * Reads a KVTML document token by token through Qt's stream reader, fed by BytesDevice from up to
 * three byte runs. KvtmlReading tracks the element depth and the section it stands in, points
 * capture_ at the string that the current element's text should fill, and turns each finished
 * entry into a pair or a gap. A refusal either throws at once (Refusals::Throw) or only sets
 * refused_ so the loops stop (Refusals::Stop). A reading in pieces first runs ReadToEntries on the
 * prologue, then builds each piece's reading from that header, which copies its identifiers and
 * language ids.
 */
#include "formats/kvtml_reading.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "formats/import_reading.h"
#include "formats/import_text.h"
#include "platform/memory_pages.h"
#include "platform/text.h"

// With `owner` given, `bytes` must view the owner's own buffer, since the released offsets are
// taken as offsets into it.
BytesDevice::BytesDevice(std::string_view bytes, std::string* owner)
    : pieces_{bytes, {}, {}}, owner_(owner) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

BytesDevice::BytesDevice(std::string_view before, std::string_view middle, std::string_view after)
    : pieces_{before, middle, after}, owner_(nullptr) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

// Counts what is left from the current piece on. For pieces of 1034, 5000 and 10 bytes, with
// piece_ 1 and pos_ 200, that is 5010 - 200 = 4810.
qint64 BytesDevice::bytesAvailable() const {
    std::size_t left = 0;
    for (std::size_t i = piece_; i < pieces_.size(); ++i) {
        left += pieces_[i].size();
    }
    return static_cast<qint64>(left - pos_) + QIODevice::bytesAvailable();
}

qint64 BytesDevice::readData(char* data, qint64 maxSize) {
    // Steps past exhausted pieces, empty ones included, but never beyond the last: there n comes
    // out 0, which the reader takes as the end.
    while (piece_ + 1 < pieces_.size() && pos_ == pieces_[piece_].size()) {
        ++piece_;
        pos_ = 0;
    }
    const std::string_view bytes = pieces_[piece_];
    const std::size_t n = std::min(static_cast<std::size_t>(maxSize), bytes.size() - pos_);
    if (n > 0) {
        std::memcpy(data, bytes.data() + pos_, n);
    }
    pos_ += n;
    // Once at least kReleaseStep more bytes have been read, everything before pos_ goes back to
    // the system. Only the one-piece constructor sets owner_, so pos_ is then an offset into the
    // owner's buffer.
    if (owner_ != nullptr && pos_ - released_ >= kReleaseStep) {
        ReleaseFront(*owner_, pos_);
        released_ = pos_;
    }
    return static_cast<qint64>(n);
}

void PrepareKvtmlReader(QXmlStreamReader& reader) {
    reader.setNamespaceProcessing(false);
    // Entities that expand into each other must not fill the memory.
    reader.setEntityExpansionLimit(4096);
}

KvtmlReading::KvtmlReading(const QString& path, QXmlStreamReader& reader, Refusals refusals)
    : path_(path), reader_(reader), refusals_(refusals) {}

// depth_ starts at 1, so the piece's <entries> root opens at depth 2 and Start sets the Entries
// section, just as in the whole file.
KvtmlReading::KvtmlReading(const QString& path, QXmlStreamReader& reader,
                           const KvtmlReading& header, std::size_t mostPairs)
    : path_(path),
      reader_(reader),
      refusals_(Refusals::Stop),
      depth_(1),
      identifiers_(header.identifiers_),
      firstId_(header.firstId_),
      secondId_(header.secondId_) {
    ReserveInLargePages(list_.firstWords, mostPairs);
    ReserveInLargePages(list_.secondWords, mostPairs);
}

bool KvtmlReading::ReadToEntries() {
    while (!reader_.atEnd() && !refused_) {
        const QXmlStreamReader::TokenType token = Step();
        // An internal subset would declare entities that a piece read alone never sees.
        if (token == QXmlStreamReader::DTD && reader_.text().contains(u'[')) {
            return false;
        }
        if (token == QXmlStreamReader::StartElement && depth_ == 2 &&
            section_ == Section::Entries) {
            return !refused_;
        }
    }
    return false;
}

// The loop stops at the end of the document, at a refusal, or once done_ marks the entries closed
// with the languages known. So a syntax error in the lessons after them is never read.
ImportedList KvtmlReading::Run(std::vector<SkippedRow>* skipped) {
    while (!reader_.atEnd() && !done_ && !refused_) {
        Step();
    }
    // In Stop mode Refuse only sets refused_, and the list is returned anyway; RunUnlessRefused
    // drops it.
    if (reader_.hasError() && !done_) {
        Refuse(QStringLiteral("Sie ist keine gültige KVTML-Datei (Zeile %1).")
                   .arg(reader_.lineNumber()));
    } else if (identifiers_.size() < 2) {
        Refuse(QStringLiteral("Sie nennt keine zwei Sprachen."));
    }
    // A gap with no reason is an entry that lacks a word, and the reason is worded from the two
    // language names.
    if (skipped != nullptr && !gaps_.empty()) {
        // Named only now: the languages may follow the entries.
        const QString first = ToQString(ImportedLanguageName(list_.firstLanguage, true));
        const QString second = ToQString(ImportedLanguageName(list_.secondLanguage, false));
        for (Gap& gap : gaps_) {
            skipped->push_back(
                {gap.entry,
                 gap.reason.isEmpty()
                     ? MissingEntryWordReason(first, second, gap.firstMissing, gap.secondMissing)
                     : std::move(gap.reason),
                 true});
        }
    }
    return std::move(list_);
}

std::optional<ImportedList> KvtmlReading::RunUnlessRefused() {
    ImportedList list = Run();
    if (refused_) {
        return std::nullopt;
    }
    return list;
}

void KvtmlReading::Refuse(const QString& reason) {
    if (refusals_ == Refusals::Throw) {
        throw import_text::Refusal(path_, reason);
    }
    refused_ = true;
}

// Every token of the file passes here: kept inline in the loops that call
// it, as a call of its own per token made the work done outside Qt's reader
// about a quarter larger.
inline QXmlStreamReader::TokenType KvtmlReading::Step() {
    // Characters count only at the capture depth: in <text>a<b>x</b>c</text> the capture gets
    // "ac".
    const QXmlStreamReader::TokenType token = reader_.readNext();
    switch (token) {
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
    return token;
}

void KvtmlReading::Start() {
    ++depth_;
    const QStringView name = reader_.name();
    // depth_ is counted after the increment, so the root is at 1, its children at 2, and so on.
    if (depth_ == 1) {
        if (name != u"kvtml") {
            Refuse(QStringLiteral("Sie ist keine gültige KVTML-Datei."));
        }
    } else if (depth_ == 2) {
        section_ = name == u"identifiers" ? Section::Identifiers
                   : name == u"entries"   ? Section::Entries
                                          : Section::Other;
    } else if (section_ == Section::Identifiers) {
        if (depth_ == 3 && name == u"identifier") {
            // A new identifier starts empty apart from its id; its name and locale are captured
            // below.
            identifier_ =
                Identifier{reader_.attributes().value(QLatin1String("id")).toString(), {}, {}};
        } else if (depth_ == 4 && name == u"name") {
            Capture(&identifier_.name);
        } else if (depth_ == 4 && name == u"locale") {
            Capture(&identifier_.locale);
        }
    } else if (section_ == Section::Entries) {
        // Entries are numbered from 1 in document order; a gap records this number.
        if (depth_ == 3 && name == u"entry") {
            ++entry_;
            // Emptied, not freed: the next entry's words reuse the room.
            first_.resize(0);
            second_.resize(0);
        } else if (depth_ == 4 && name == u"translation") {
            // The first translation whose id matches, and whose word is still empty, gets the
            // text; any other translation has translation_ null, so its text is not captured.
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

// resize(0) keeps the string's room. captureDepth_ is the depth of the element whose direct text
// counts.
inline void KvtmlReading::Capture(QString* into) {
    into->resize(0);
    capture_ = into;
    captureDepth_ = depth_;
}

// The capture and the section are cleared before depth_ drops, while depth_ still holds the
// closing element's depth.
void KvtmlReading::End() {
    if (capture_ != nullptr && depth_ == captureDepth_) {
        capture_ = nullptr;
    }
    if (section_ == Section::Identifiers && depth_ == 3) {
        // Only the first two identifiers are kept; a third language is left aside.
        if (identifiers_.size() < 2) {
            identifiers_.push_back(std::move(identifier_));
        }
    } else if (section_ == Section::Identifiers && depth_ == 2) {
        // The names are set once the identifiers section closes, when every name and locale has
        // been read.
        NamesFromIdentifiers();
    } else if (section_ == Section::Entries && depth_ == 4) {
        translation_ = nullptr;
    } else if (section_ == Section::Entries && depth_ == 3) {
        EndEntry();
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

// An entry with both words gives a pair unless TextOf set unheld_. One with a single word gives a
// gap naming what it lacks, and one with neither gives nothing.
void KvtmlReading::EndEntry() {
    if (!first_.isEmpty() && !second_.isEmpty()) {
        Text first = TextOf(first_, true);
        Text second = TextOf(second_, true);
        if (unheld_.isEmpty()) {
            list_.firstWords.push_back(std::move(first));
            list_.secondWords.push_back(std::move(second));
            return;
        }
        // unheld_ is moved out and left empty, so the next entry starts without a reason.
        gaps_.push_back({entry_, false, false, std::exchange(unheld_, QString())});
    } else if (!first_.isEmpty() || !second_.isEmpty()) {
        gaps_.push_back({entry_, first_.isEmpty(), second_.isEmpty(), {}});
    } else {
        return;  // no word of either language: no entry of this list
    }
    // An entry skipped costs it only its pair; a piece read alone leaves it
    // to the one pass, which numbers the entries.
    refused_ = refused_ || refusals_ == Refusals::Stop;
}

void KvtmlReading::NamesFromIdentifiers() {
    if (identifiers_.size() < 2) {
        return;
    }
    // From here on, translations are matched by these ids rather than by the defaults "0" and "1".
    firstId_ = identifiers_[0].id;
    secondId_ = identifiers_[1].id;
    // The name wins; when it is empty the locale names the language.
    const auto nameOf = [](const Identifier& identifier) {
        return identifier.name.isEmpty() ? identifier.locale : identifier.name;
    };
    list_.firstLanguage = TextOf(nameOf(identifiers_[0]));
    list_.secondLanguage = TextOf(nameOf(identifiers_[1]));
}

// Characters below 0x80 and from 0xA0 to 0xFF are their own Windows-1252
// bytes, which covers nearly every word; anything else, or a line break,
// takes the checked way that also words the refusal.
Text KvtmlReading::TextOf(QStringView word, bool isWord) {
    // In the fast path each character becomes one byte, so the output is sized to the word. For
    // "café", é (0xE9) is copied as byte 0xE9, while "€" (0x20AC) takes the checked way.
    Text out(static_cast<std::size_t>(word.size()), '\0');
    char* dst = out.data();
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        if (u > 0xFF || (u >= 0x80 && u < 0xA0) || u == u'\r' || u == u'\n') {
            if (isWord) {
                // When both words of an entry fail, the first reason stays, since unheld_ is only
                // set while empty.
                std::optional<Text> held = import_text::TryToText(word);
                if (!held && unheld_.isEmpty()) {
                    unheld_ = import_text::WhyNotText(word);
                }
                return held ? std::move(*held) : Text();
            }
            // A language name that cannot be held refuses the whole file: a throw, or refused_ in
            // Stop mode.
            if (refusals_ == Refusals::Throw) {
                return import_text::ToText(path_, word);
            }
            std::optional<Text> text = import_text::TryToText(word);
            refused_ = refused_ || !text;
            return text ? std::move(*text) : Text();
        }
        *dst++ = static_cast<char>(u);
    }
    return out;
}
