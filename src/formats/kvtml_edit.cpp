/*
 * Keeps a KVTML document as its decoded text plus spans marking entries, words, references and
 * language names, and writes an edited list back by splicing edits into that text. Of decodes the
 * bytes by byte-order mark or XML declaration and reads them with ReadVersion1 or ReadVersion2. It
 * requires the entries to match the list pair by pair, and keeps the document only if Bytes, given
 * the unchanged list, reproduces the input exactly. Bytes gathers changes as Edits over positions
 * in text_; Applied splices them in one pass and Encoded turns the result back into bytes.
 */
#include "formats/kvtml_edit.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>
#include <QXmlStreamReader>
#include <algorithm>
#include <utility>

#include "formats/import_text.h"
#include "formats/kvtml1_file.h"
#include "platform/text.h"

namespace {

// Replaces the characters from begin up to end with `with`. Begin equal to end makes it an
// insertion.
struct Edit {
    qsizetype begin;
    qsizetype end;
    QString with;
};

// In one pass from the front, the text between the edits copied as it
// stands; an insertion comes before a removal that begins at its place.
QString Applied(const QString& text, std::vector<Edit> edits, qsizetype offset = 0) {
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.end < b.end;
    });
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    for (const Edit& edit : edits) {
        out += QStringView(text).sliced(at, edit.begin - offset - at);
        out += edit.with;
        at = edit.end - offset;
    }
    out += QStringView(text).sliced(at);
    return out;
}

// What an element's content reads as, entities and all.
QString ContentText(QStringView content) {
    // Wrapping in <t> makes entities resolve, so "a &amp; b" reads as "a & b", the form the list
    // holds.
    QXmlStreamReader reader(QStringLiteral("<t>") + content.toString() + QStringLiteral("</t>"));
    reader.readNextStartElement();
    return reader.readElementText(QXmlStreamReader::IncludeChildElements);
}

// The encoding of a document without a byte-order mark: as its XML
// declaration names it, UTF-8 without one.
QByteArray DeclaredEncoding(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, 4096);
    QXmlStreamReader reader(
        QByteArray::fromRawData(head.data(), static_cast<qsizetype>(head.size())));
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartDocument) {
            const QString named = reader.documentEncoding().toString();
            // An empty name, as from a declaration naming no encoding, falls back to UTF-8.
            return named.isEmpty() ? QByteArray("UTF-8") : named.toLatin1();
        }
        if (token == QXmlStreamReader::StartElement) {
            break;
        }
    }
    return QByteArray("UTF-8");
}

}  // namespace

std::optional<KvtmlDocument> KvtmlDocument::Of(const std::string& bytes, const ImportedList& list) {
    // An empty list, or one with columns of unequal length, cannot be matched to entries.
    if (list.firstWords.empty() || list.firstWords.size() != list.secondWords.size()) {
        return std::nullopt;
    }
    KvtmlDocument document;
    std::string_view body(bytes);
    if (import_text::HasUtf16Mark(body)) {
        // FF FE marks little-endian UTF-16. The mark is kept in mark_ and stripped before decoding
        // so that Encoded can put it back.
        document.encoding_ = body[0] == '\xFF' ? "UTF-16LE" : "UTF-16BE";
        document.mark_ = std::string(body.substr(0, 2));
    } else if (import_text::HasUtf8Mark(body)) {
        document.encoding_ = "UTF-8";
        document.mark_ = std::string(import_text::kUtf8Mark);
    } else {
        document.encoding_ = DeclaredEncoding(body);
    }
    body.remove_prefix(document.mark_.size());
    QStringDecoder decoder(document.encoding_.constData(), QStringConverter::Flag::Stateless);
    // An encoding name Qt does not know, or bytes that fail to decode, leave the document unkept.
    if (!decoder.isValid()) {
        return std::nullopt;
    }
    document.text_ = decoder(QByteArrayView(body.data(), static_cast<qsizetype>(body.size())));
    if (decoder.hasError()) {
        return std::nullopt;
    }

    std::vector<Candidate> candidates;
    const bool read =
        IsKvtml1(bytes) ? document.ReadVersion1(candidates) : document.ReadVersion2(candidates);
    // The k-th candidate must give exactly the k-th pair, so entries_[k] is the entry of pair k.
    if (!read || candidates.size() != list.firstWords.size()) {
        return std::nullopt;
    }
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        if (candidates[k].words[0] != ToQString(list.firstWords[k]) ||
            candidates[k].words[1] != ToQString(list.secondWords[k])) {
            return std::nullopt;
        }
        document.entries_.push_back(std::move(candidates[k].entry));
    }
    for (int side = 0; side < 2; ++side) {
        // languages_ keeps the names as read, so Bytes detects a renamed language by comparing
        // with them.
        document.languages_[side] = side == 0 ? list.firstLanguage : list.secondLanguage;
        const std::optional<Name>& name = document.names_[side];
        if (name && name->written != ToQString(document.languages_[side])) {
            document.names_[side].reset();  // named otherwise (a code), left alone
        }
    }
    // Kept only when the list as read comes back as the same file.
    const std::string again = document.Bytes(
        list.firstLanguage, list.secondLanguage, list.firstWords.size(), [&list](std::size_t k) {
            // Origin k gives every pair its own entry back, the case that must change nothing.
            return KeptPair{list.firstWords[k], list.secondWords[k], static_cast<std::uint32_t>(k)};
        });
    if (again != bytes) {
        return std::nullopt;
    }
    return document;
}

QString KvtmlDocument::Escaped(const Text& word) const {
    QString text = ToQString(word);
    // & is replaced first so the ampersands of the entities added after it are not doubled.
    text.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'"', QStringLiteral("&quot;"));
    if (encoding_.startsWith("UTF-")) {
        return text;
    }
    // A character that does not come back from its bytes is written as its
    // number.
    QString out;
    for (const QChar c : text) {
        // Each character is encoded and decoded alone: under ISO-8859-1, é comes back and stays,
        // while € does not and is written as &#8364;.
        QStringEncoder encoder(encoding_.constData(), QStringConverter::Flag::Stateless);
        QStringDecoder decoder(encoding_.constData(), QStringConverter::Flag::Stateless);
        const QString back = decoder(encoder(QStringView(&c, 1)));
        if (encoder.hasError() || decoder.hasError() || back != QString(c)) {
            out += QStringLiteral("&#%1;").arg(c.unicode());
        } else {
            out += c;
        }
    }
    return out;
}

std::string KvtmlDocument::Encoded(const QString& text) const {
    QStringEncoder encoder(encoding_.constData(), QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder(text);
    // The original byte-order mark, if any, goes first, so the file starts as it did.
    return mark_ + std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Rebuilds the start tag from its parsed name and attributes, always with double quotes and single
// spaces. Attributes not carried keep their order. Carried ones are appended only when the entry
// goes to the first place, with "l" replaced by the new language where a name is carried at this
// tag.
QString KvtmlDocument::StartTag(std::size_t k, std::size_t i, bool first,
                                const Text (&languages)[2]) const {
    const Span& span = entries_[k].tags[i];
    QXmlStreamReader reader(text_.mid(span.begin, span.end - span.begin));
    reader.readNextStartElement();
    QString tag = QLatin1Char('<') + reader.qualifiedName().toString();
    const auto put = [&tag](QStringView name, const QString& value) {
        tag +=
            QLatin1Char(' ') + name.toString() + QStringLiteral("=\"") + value + QLatin1Char('"');
    };
    const QXmlStreamAttributes none;
    const QXmlStreamAttributes& carried = i < carried_.size() ? carried_[i] : none;
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        if (!carried.hasAttribute(attribute.qualifiedName().toString())) {
            put(attribute.qualifiedName(), Escaped(FromQString(attribute.value().toString())));
        }
    }
    if (first) {
        for (const QXmlStreamAttribute& attribute : carried) {
            Text value = FromQString(attribute.value().toString());
            for (int side = 0; side < 2; ++side) {
                if (attribute.qualifiedName() == u"l" && names_[side] &&
                    names_[side]->carried == static_cast<int>(i)) {
                    value = languages[side];
                }
            }
            put(attribute.qualifiedName(), Escaped(value));
        }
    }
    return tag + QLatin1Char('>');
}

QString KvtmlDocument::EntryText(std::size_t k, std::size_t place, const Text (&words)[2],
                                 const Text (&languages)[2]) const {
    const Entry& entry = entries_[k];
    std::vector<Edit> edits;
    for (int side = 0; side < 2; ++side) {
        const Span& text = entry.texts[side];
        // Unchanged words keep their bytes, entities and all.
        if (ContentText(QStringView(text_).mid(text.begin, text.end - text.begin)) !=
            ToQString(words[side])) {
            edits.push_back({text.begin, text.end, Escaped(words[side])});
        }
    }
    if (!carried_.empty()) {
        const bool first = place == 0;
        bool renamed = false;
        for (int side = 0; side < 2; ++side) {
            renamed = renamed || (names_[side] && names_[side]->carried >= 0 &&
                                  languages[side] != languages_[side]);
        }
        // Start tags change only when the entry moves into or out of the first place, or stays
        // first while a carried name changed. Entry 3 going to place 0 gains the carried
        // attributes; entry 0 going to place 2 loses them.
        if (first != (k == 0) || (first && renamed)) {
            for (std::size_t i = 0; i < entry.tags.size() && i < carried_.size(); ++i) {
                if (!carried_[i].isEmpty()) {
                    edits.push_back(
                        {entry.tags[i].begin, entry.tags[i].end, StartTag(k, i, first, languages)});
                }
            }
        }
    }
    return Applied(text_.mid(entry.whole.begin, entry.whole.end - entry.whole.begin),
                   std::move(edits), entry.whole.begin);
}

std::string KvtmlDocument::Bytes(const Text& firstLanguage, const Text& secondLanguage,
                                 std::size_t pairs,
                                 const std::function<KeptPair(std::size_t)>& pairAt) const {
    const Text languages[2] = {firstLanguage, secondLanguage};
    std::vector<Edit> edits;
    std::vector<bool> kept(entries_.size(), false);
    std::vector<KeptPair> order;  // the kept pairs in the list's order
    // The new entries before the n-th kept pair, and after the last.
    std::vector<QString> added(1);
    QString references;
    long long nextId = nextId_;
    // A pair whose origin names an entry not yet used keeps that entry. Any other pair becomes new
    // text in added.back(), which goes before the next kept entry. Origins 0, out of range, 2 give
    // added = {"", new entry, ""}.
    for (std::size_t i = 0; i < pairs; ++i) {
        const KeptPair pair = pairAt(i);
        if (pair.origin < entries_.size() && !kept[pair.origin]) {
            kept[pair.origin] = true;
            order.push_back(pair);
            added.emplace_back();
            continue;
        }
        const QString id = numbered_ ? QString::number(nextId++) : QString();
        added.back() += newEntry_[0] + id + newEntry_[1] + Escaped(Text(pair.first)) +
                        newEntry_[2] + Escaped(Text(pair.second)) + newEntry_[3];
        // Each new entry also gets a reference, inserted only when the document has a first
        // lesson.
        references += referenceIndent_ + QStringLiteral("<entry id=\"%1\"/>").arg(id);
    }
    // The kept entries fill the places the kept ones had, in the list's
    // order.
    bool moved = false;
    std::size_t place = 0;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        if (!kept[k]) {
            // A dropped entry is removed together with every reference to its id, in any
            // container.
            edits.push_back({entries_[k].whole.begin, entries_[k].whole.end, QString()});
            for (const Reference& reference : references_) {
                if (reference.id == entries_[k].id) {
                    edits.push_back({reference.whole.begin, reference.whole.end, QString()});
                }
            }
            continue;
        }
        const KeptPair& pair = order[place];
        const Text words[2] = {Text(pair.first), Text(pair.second)};
        const Span& whole = entries_[k].whole;
        QString text = EntryText(pair.origin, place, words, languages);
        moved = moved || pair.origin != k;
        // An entry is rewritten only when another pair's entry takes its place or its text
        // changed. Otherwise its bytes stay as read.
        if (pair.origin != k ||
            QStringView(text_).mid(whole.begin, whole.end - whole.begin) != text) {
            edits.push_back({whole.begin, whole.end, std::move(text)});
        }
        ++place;
    }
    if (moved) {
        // The lessons list their entries in the list's order too, each in
        // the places of its kept references.
        QHash<QString, std::size_t> placeOf;
        for (std::size_t j = 0; j < order.size(); ++j) {
            placeOf.insert(entries_[order[j].origin].id, j);
        }
        std::vector<const Reference*> places;
        // Within one group, references to kept entries are sorted by their entry's new place and
        // written into the slots those references held. If the list swaps entries 0 and 2, a
        // lesson referring to 0 then 2 ends with 2 then 0 in the same slots.
        const auto reorder = [&] {
            std::vector<const Reference*> sorted = places;
            std::stable_sort(sorted.begin(), sorted.end(), [&](const auto* a, const auto* b) {
                return placeOf.value(a->id) < placeOf.value(b->id);
            });
            for (std::size_t i = 0; i < places.size(); ++i) {
                if (sorted[i] != places[i]) {
                    const Span& to = places[i]->whole;
                    const Span& from = sorted[i]->whole;
                    edits.push_back(
                        {to.begin, to.end, text_.mid(from.begin, from.end - from.begin)});
                }
            }
            places.clear();
        };
        // Consecutive references with the same container number form one group. References to
        // dropped entries stay out of the groups, because their removal is already an edit.
        for (std::size_t r = 0; r < references_.size(); ++r) {
            if (r > 0 && references_[r].container != references_[r - 1].container) {
                reorder();
            }
            if (placeOf.contains(references_[r].id)) {
                places.push_back(&references_[r]);
            }
        }
        reorder();
    }
    place = 0;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        // New entries due before the n-th kept place go in at that entry's start. Applied puts
        // such an insertion ahead of the entry's own replacement.
        if (kept[k] && !added[place].isEmpty()) {
            const qsizetype at = entries_[k].whole.begin;
            edits.push_back({at, at, added[place]});
        }
        place += kept[k] ? 1 : 0;
    }
    if (!added.back().isEmpty()) {
        edits.push_back({entriesEnd_, entriesEnd_, added.back()});
    }
    if (!references.isEmpty()) {
        if (lessonEnd_ >= 0) {
            edits.push_back({lessonEnd_, lessonEnd_, references});
        }
    }
    for (int side = 0; side < 2; ++side) {
        const std::optional<Name>& name = names_[side];
        // A name written as element text is replaced only when the language changed. Carried 1.0
        // names change through StartTag instead.
        if (name && name->carried < 0 && languages[side] != languages_[side]) {
            edits.push_back({name->span.begin, name->span.end,
                             name->before + Escaped(languages[side]) + name->after});
        }
    }
    return Encoded(Applied(text_, std::move(edits)));
}
