#include "lists/kvtml_file.h"

#include <QByteArray>
#include <QIODevice>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/memory_pages.h"

namespace {

// The reader works through a device: given the bytes whole it would decode
// them all into one string first, twice the file's size. The device hands
// them over a few kilobytes at a time and, given the buffer itself, gives
// the memory of what was read back to the system as it goes.
class BytesDevice : public QIODevice {
  public:
    explicit BytesDevice(std::string_view bytes, std::string* owner = nullptr)
        : pieces_{bytes, {}, {}}, owner_(owner) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // `middle` read between two short pieces of the caller's own.
    BytesDevice(std::string_view before, std::string_view middle, std::string_view after)
        : pieces_{before, middle, after}, owner_(nullptr) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        std::size_t left = 0;
        for (std::size_t i = piece_; i < pieces_.size(); ++i) {
            left += pieces_[i].size();
        }
        return static_cast<qint64>(left - pos_) + QIODevice::bytesAvailable();
    }

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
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
        if (owner_ != nullptr && pos_ - released_ >= kReleaseStep) {
            ReleaseFront(*owner_, pos_);
            released_ = pos_;
        }
        return static_cast<qint64>(n);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    static constexpr std::size_t kReleaseStep = std::size_t{1} << 20;
    std::array<std::string_view, 3> pieces_;
    std::string* owner_;
    std::size_t piece_ = 0;
    std::size_t pos_ = 0;
    std::size_t released_ = 0;
};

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
    // Goes on inside <entries> with the languages `header` read; the
    // reader's document is a run of entries under an <entries> root, of at
    // most `mostPairs` pairs.
    KvtmlReading(const QString& path, QXmlStreamReader& reader, const KvtmlReading& header,
                 std::size_t mostPairs)
        : path_(path),
          reader_(reader),
          depth_(1),
          identifiers_(header.identifiers_),
          firstId_(header.firstId_),
          secondId_(header.secondId_) {
        ReserveInLargePages(list_.firstWords, mostPairs);
        ReserveInLargePages(list_.secondWords, mostPairs);
    }

    // Reads up to the start tag of <entries> as a child of the root; false
    // when the document ends or breaks before it, or declares things of its
    // own (an internal DTD subset) that a piece of it read alone would miss.
    bool ReadToEntries() {
        while (!reader_.atEnd()) {
            const QXmlStreamReader::TokenType token = Step();
            if (token == QXmlStreamReader::DTD && reader_.text().contains(u'[')) {
                return false;
            }
            if (token == QXmlStreamReader::StartElement && depth_ == 2 &&
                section_ == Section::Entries) {
                return true;
            }
        }
        return false;
    }

    const ImportedList& List() const { return list_; }
    bool KnowsLanguages() const { return identifiers_.size() >= 2; }

    ImportedList Run() {
        while (!reader_.atEnd() && !done_) {
            Step();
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

    QXmlStreamReader::TokenType Step() {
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

void Prepare(QXmlStreamReader& reader) {
    reader.setNamespaceProcessing(false);
    // Entities that expand into each other must not fill the memory.
    reader.setEntityExpansionLimit(4096);
}

// Below this many bytes of entries one reader is quick enough.
constexpr std::size_t kPiecesFrom = std::size_t{1} << 20;

// The entries of a large file are cut into about this many pieces, more
// than there are cores: a core that is done (or is not slowed by the rest of
// the machine) takes the next piece, so all end at nearly the same time.
constexpr std::size_t kPieces = 16;
// ... but none larger than this, so that a core left with the last piece
// does not work on alone for long.
constexpr std::size_t kLargestPiece = std::size_t{16} << 20;

// No entry that holds a pair is shorter than this:
// <entry><translation id="0"><text>a</text></translation>, the same again
// for the second language, and </entry>. Room for the pairs of a piece of
// the entries is taken from its size, and what stays unused is never touched.
constexpr std::size_t kShortestPair = 100;

// The entries cut after an </entry> tag into pieces of about the same size.
std::vector<std::string_view> CutIntoPieces(std::string_view entries) {
    constexpr std::string_view kEntryEnd = "</entry>";
    const std::size_t size =
        std::max<std::size_t>(1, std::min(entries.size() / kPieces, kLargestPiece));
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    while (entries.size() - from > size) {
        const std::size_t cut = entries.find(kEntryEnd, from + size);
        if (cut == std::string_view::npos) {
            break;
        }
        pieces.push_back(entries.substr(from, cut + kEntryEnd.size() - from));
        from = cut + kEntryEnd.size();
    }
    pieces.push_back(entries.substr(from));
    return pieces;
}

// Whether a piece of the entries, read as a document of its own, reads as
// it does in the whole file: no comment, CDATA section, declaration or
// instruction in it, and no end of the entries.
bool ReadsAlone(std::string_view piece) {
    const char* const last = piece.data() + piece.size();
    for (const char mark : {'!', '?'}) {
        // A piece begins after a '>', so a mark in its first byte is text.
        for (const char* at = piece.data() + 1; at < last; ++at) {
            at = static_cast<const char*>(
                std::memchr(at, mark, static_cast<std::size_t>(last - at)));
            if (at == nullptr) {
                break;
            }
            if (at[-1] == '<') {
                return false;
            }
        }
    }
    return piece.find("</entries") == std::string_view::npos;
}

// Runs `read(i)` for every i < count on all cores, each taking the next i
// when done with its last.
template <typename Read>
void OnAllCores(std::size_t count, const Read& read) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            read(i);
        }
    };
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    helpers.reserve(cores);
    for (std::size_t i = 1; i < std::min(cores, count); ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the others do it all
        }
    }
    work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

// A large file's entries read by several readers at once, each parsing
// pieces of them as documents of their own under an <entries> root; the raw
// bytes only show where to cut, at the end of an </entry> tag. Nothing is
// returned where one pass might have read the file differently or would
// refuse it (the caller then reads it in one pass, whose words and refusals
// count): another encoding than UTF-8, declarations of the document's own,
// comments, CDATA sections or instructions among the entries, a refusal in
// any piece.
std::optional<ImportedList> ReadKvtmlInPieces(const QString& path, std::string_view bytes) {
    if (bytes.size() < kPiecesFrom || import_text::HasUtf16Mark(bytes)) {
        return std::nullopt;
    }
    constexpr std::string_view kOpen = "<entries>";
    constexpr std::string_view kClose = "</entries>";
    const std::size_t open = bytes.find(kOpen);
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t begin = open + kOpen.size();
    // The last end tag of the entries: only lessons come after it, and any
    // piece that holds another refuses to be read alone.
    const std::size_t end = bytes.rfind(kClose);
    if (end == std::string_view::npos || end < begin || end - begin < kPiecesFrom) {
        return std::nullopt;
    }
    const std::string_view entries = bytes.substr(begin, end - begin);

    // The prologue up to <entries> ends there, so its reader has to find
    // that tag as the root's child and then nothing more.
    BytesDevice headDevice(bytes.substr(0, begin));
    QXmlStreamReader headReader(&headDevice);
    Prepare(headReader);
    KvtmlReading head(path, headReader);
    try {
        if (!head.ReadToEntries() || !head.KnowsLanguages() ||
            headReader.readNext() != QXmlStreamReader::Invalid ||
            headReader.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
            return std::nullopt;
        }
    } catch (...) {
        return std::nullopt;
    }
    const QStringView encoding = headReader.documentEncoding();
    if (!encoding.isEmpty() && encoding.compare(u"UTF-8", Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }

    // Qt's reader (6.4 at least) gives back the room of its text buffer and
    // takes it anew at every token for as long as that room has never been
    // more than 256 characters. Blanks inside the root, read first, make it
    // larger once for the whole piece: a tenth less work.
    const std::string pieceOpen = std::string(kOpen) + std::string(1024, ' ');
    const std::vector<std::string_view> pieces = CutIntoPieces(entries);
    std::vector<std::optional<ImportedList>> read(pieces.size());
    std::atomic<bool> refused{false};
    OnAllCores(pieces.size(), [&](std::size_t i) {
        if (refused) {
            return;
        }
        if (!ReadsAlone(pieces[i])) {
            refused = true;
            return;
        }
        try {
            BytesDevice device(pieceOpen, pieces[i], kClose);
            QXmlStreamReader reader(&device);
            Prepare(reader);
            read[i] = KvtmlReading(path, reader, head, pieces[i].size() / kShortestPair + 1).Run();
        } catch (...) {
            refused = true;
        }
    });
    if (refused) {
        return std::nullopt;
    }
    ImportedList list;
    list.firstLanguage = head.List().firstLanguage;
    list.secondLanguage = head.List().secondLanguage;
    // Every piece's words moved to their place, again on all cores.
    std::vector<std::size_t> starts{0};
    for (const std::optional<ImportedList>& piece : read) {
        starts.push_back(starts.back() + piece->firstWords.size());
    }
    for (TextList* words : {&list.firstWords, &list.secondWords}) {
        ReserveInLargePages(*words, starts.back());
        words->resize(starts.back());
    }
    OnAllCores(read.size(), [&](std::size_t i) {
        const auto to = static_cast<std::ptrdiff_t>(starts[i]);
        ImportedList piece = std::move(*read[i]);
        std::move(piece.firstWords.begin(), piece.firstWords.end(), list.firstWords.begin() + to);
        std::move(piece.secondWords.begin(), piece.secondWords.end(),
                  list.secondWords.begin() + to);
    });
    return list;
}

}  // namespace

bool HasKvtmlRoot(std::string_view bytes) {
    if (!import_text::HasUtf16Mark(bytes)) {
        std::size_t i = import_text::HasUtf8Mark(bytes) ? import_text::kUtf8Mark.size() : 0;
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
    if (std::optional<ImportedList> list = ReadKvtmlInPieces(path, bytes)) {
        ReleaseFront(bytes, bytes.size());
        return std::move(*list);
    }
    BytesDevice device(bytes, &bytes);
    QXmlStreamReader reader(&device);
    Prepare(reader);
    return KvtmlReading(path, reader).Run();
}
