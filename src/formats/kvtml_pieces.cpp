#include "formats/kvtml_pieces.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "formats/import_text.h"
#include "formats/kvtml_reading.h"
#include "platform/memory_pages.h"

namespace {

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
// when done with its last. What the memory refuses on any core stops the
// others and is thrown here, as it would be on one core.
template <typename Read>
void OnAllCores(std::size_t count, const Read& read) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::exception_ptr> failures(count);
    const auto work = [&] {
        for (std::size_t i = next++; i < count && !failed; i = next++) {
            try {
                read(i);
            } catch (const std::bad_alloc&) {
                failures[i] = std::current_exception();
                failed = true;
            }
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
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

// Whether the prologue, read up to <entries>, allows reading the entries in
// pieces: the languages known, nothing refused, UTF-8.
bool HeadReadsAlone(KvtmlReading& head, QXmlStreamReader& reader) {
    // The prologue ends with that tag, so its reader has to find it as the
    // root's child and then nothing more.
    if (!head.ReadToEntries() || !head.KnowsLanguages() ||
        reader.readNext() != QXmlStreamReader::Invalid ||
        reader.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        return false;
    }
    const QStringView encoding = reader.documentEncoding();
    return encoding.isEmpty() || encoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0;
}

// The pieces' words in one list, each piece's moved to its place on all
// cores.
ImportedList Joined(const KvtmlReading& head, std::vector<std::optional<ImportedList>>& read) {
    ImportedList list;
    list.firstLanguage = head.List().firstLanguage;
    list.secondLanguage = head.List().secondLanguage;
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

    BytesDevice headDevice(bytes.substr(0, begin));
    QXmlStreamReader headReader(&headDevice);
    PrepareKvtmlReader(headReader);
    KvtmlReading head(path, headReader, KvtmlReading::Refusals::Stop);
    if (!HeadReadsAlone(head, headReader)) {
        return std::nullopt;
    }

    // Qt's reader (6.4 at least) gives back the room of its text buffer and
    // takes it anew at every token for as long as that room has never been
    // more than 256 characters. Blanks inside the root, read first, make it
    // larger once for the whole piece: a tenth less work. Blanks between
    // elements are no words, so a reader that keeps its room anyway reads
    // the same and loses nothing but a kilobyte per piece; the padding stays
    // for as long as the benchmark shows the gain.
    const std::string pieceOpen = std::string(kOpen) + std::string(1024, ' ');
    const std::vector<std::string_view> pieces = CutIntoPieces(entries);
    std::vector<std::optional<ImportedList>> read(pieces.size());
    // Set by the first piece that one pass must read again; the others stop.
    std::atomic<bool> readAgain{false};
    OnAllCores(pieces.size(), [&](std::size_t i) {
        if (readAgain) {
            return;
        }
        if (!ReadsAlone(pieces[i])) {
            readAgain = true;
            return;
        }
        BytesDevice device(pieceOpen, pieces[i], kClose);
        QXmlStreamReader reader(&device);
        PrepareKvtmlReader(reader);
        read[i] = KvtmlReading(path, reader, head, pieces[i].size() / kShortestPair + 1)
                      .RunUnlessRefused();
        if (!read[i]) {
            readAgain = true;
        }
    });
    if (readAgain) {
        return std::nullopt;
    }
    return Joined(head, read);
}
