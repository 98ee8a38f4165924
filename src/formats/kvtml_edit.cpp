#include "formats/kvtml_edit.h"

#include <QStringView>
#include <QXmlStreamReader>
#include <algorithm>
#include <utility>

#include "formats/import_text.h"
#include "platform/text.h"

namespace {

QString Escaped(const Text& word) {
    QString text = ToQString(word);
    text.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
    return text;
}

struct Edit {
    qsizetype begin;
    qsizetype end;
    QString with;
};

}  // namespace

std::optional<KvtmlDocument> KvtmlDocument::Of(const std::string& bytes, const ImportedList& list) {
    if (list.firstWords.empty() || list.firstWords.size() != list.secondWords.size()) {
        return std::nullopt;
    }
    KvtmlDocument document;
    std::string_view body(bytes);
    if (import_text::HasUtf8Mark(body)) {
        document.mark_ = std::string(import_text::kUtf8Mark);
        body.remove_prefix(import_text::kUtf8Mark.size());
    }
    document.text_ = QString::fromUtf8(body.data(), static_cast<qsizetype>(body.size()));

    struct Candidate {
        Entry entry;
        QString words[2];
    };
    std::vector<Candidate> candidates;
    Candidate current;
    int slot = -1;
    QString* capture = nullptr;
    int identifiers = 0;
    int named = -1;  // which of the two languages the identifier read names
    bool firstLesson = false;
    bool lessonSeen = false;

    QXmlStreamReader reader(document.text_);
    std::vector<QString> path;
    qsizetype before = 0;
    qsizetype blanksFrom = -1;  // where the blanks just before this token begin
    qsizetype startEnd = 0;     // where the start tag last read ends
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // The reader takes the "<" of a tag with the text before it: a tag
        // begins there.
        const bool tag =
            token == QXmlStreamReader::StartElement || token == QXmlStreamReader::EndElement;
        const qsizetype begin =
            tag && before > 0 && document.text_[before - 1] == u'<' ? before - 1 : before;
        const qsizetype end = reader.characterOffset();
        before = end;
        const qsizetype from = blanksFrom >= 0 ? blanksFrom : begin;
        blanksFrom = -1;
        if (token == QXmlStreamReader::Characters && reader.isWhitespace()) {
            blanksFrom = begin;
        }
        if (token == QXmlStreamReader::Characters && capture != nullptr) {
            capture->append(reader.text());
        }
        if (token == QXmlStreamReader::StartElement) {
            path.push_back(reader.name().toString());
            startEnd = end;
            const std::size_t depth = path.size();
            const QString id = reader.attributes().value(QLatin1String("id")).toString();
            const QString section = depth >= 2 ? path[1] : QString();
            if (depth == 1 &&
                reader.attributes().value(QLatin1String("version")).startsWith(u'1')) {
                return std::nullopt;
            }
            if (depth == 3 && section == u"identifiers" && path.back() == u"identifier") {
                named = identifiers < 2 ? identifiers : -1;
                if (named >= 0) {
                    document.ids_[identifiers++] = id;
                }
            } else if (depth == 4 && section == u"identifiers" && path.back() == u"name" &&
                       named >= 0) {
                document.names_[named] = Span{end, end};
            } else if (depth == 3 && section == u"entries" && path.back() == u"entry") {
                current = Candidate();
                current.entry.id = id;
                current.entry.whole.begin = from;
                bool number = false;
                const long long value = id.toLongLong(&number);
                if (number) {
                    document.nextId_ = std::max(document.nextId_, value + 1);
                }
            } else if (depth == 4 && section == u"entries" && path.back() == u"translation") {
                slot = id == document.ids_[0] && current.words[0].isEmpty()   ? 0
                       : id == document.ids_[1] && current.words[1].isEmpty() ? 1
                                                                              : -1;
            } else if (depth == 5 && section == u"entries" && path.back() == u"text" && slot >= 0) {
                current.words[slot].clear();
                current.entry.texts[slot] = Span{end, end};
                capture = &current.words[slot];
            } else if (section == u"lessons" && path.back() == u"container" && depth == 3) {
                firstLesson = !lessonSeen;
                lessonSeen = true;
            } else if (depth >= 3 && section != u"entries" && path.back() == u"entry") {
                // A lesson's, a word type's or a box's reference to an entry.
                document.references_.push_back({id, Span{from, end}});
                if (firstLesson && depth == 4) {
                    document.lessonEnd_ = end;
                    document.referenceIndent_ = document.text_.mid(from, begin - from);
                }
            }
        } else if (token == QXmlStreamReader::EndElement && !path.empty()) {
            const std::size_t depth = path.size();
            const QString section = depth >= 2 ? path[1] : QString();
            // An element written empty ("<text/>") has no room for a word.
            const bool empty = begin == startEnd && document.text_.mid(begin - 2, 2) == u"/>";
            if (depth == 4 && section == u"identifiers" && path.back() == u"name" && named >= 0 &&
                document.names_[named]) {
                if (empty) {
                    document.names_[named].reset();
                } else {
                    document.names_[named]->end = begin;
                }
            } else if (depth == 3 && section == u"identifiers") {
                named = -1;
            } else if (depth == 5 && section == u"entries" && path.back() == u"text" &&
                       capture != nullptr) {
                current.entry.texts[slot].end = begin;
                capture = nullptr;
            } else if (depth == 4 && section == u"entries" && path.back() == u"translation") {
                slot = -1;
            } else if (depth == 3 && section == u"entries" && path.back() == u"entry") {
                current.entry.whole.end = end;
                document.entriesEnd_ = end;
                document.entryIndent_ =
                    document.text_.mid(current.entry.whole.begin,
                                       document.text_.indexOf(u'<', current.entry.whole.begin) -
                                           current.entry.whole.begin);
                if (!current.words[0].isEmpty() && !current.words[1].isEmpty()) {
                    candidates.push_back(std::move(current));
                }
            } else if (depth == 3 && section == u"lessons" && path.back() == u"container") {
                firstLesson = false;
            }
            path.pop_back();
        }
    }
    if (reader.hasError() || candidates.size() != list.firstWords.size()) {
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
        document.languages_[side] = side == 0 ? list.firstLanguage : list.secondLanguage;
        const std::optional<Span>& name = document.names_[side];
        if (name && document.text_.mid(name->begin, name->end - name->begin) !=
                        ToQString(document.languages_[side])) {
            document.names_[side].reset();  // named otherwise, left alone
        }
    }
    // Kept only when the list as read comes back as the same file.
    const std::string again = document.Bytes(
        list.firstLanguage, list.secondLanguage, list.firstWords.size(), [&list](std::size_t k) {
            return KeptPair{list.firstWords[k], list.secondWords[k], static_cast<std::uint32_t>(k)};
        });
    if (again != bytes) {
        return std::nullopt;
    }
    return document;
}

std::string KvtmlDocument::Bytes(const Text& firstLanguage, const Text& secondLanguage,
                                 std::size_t pairs,
                                 const std::function<KeptPair(std::size_t)>& pairAt) const {
    std::vector<Edit> edits;
    const auto wordAt = [this](const Span& span) {
        return text_.mid(span.begin, span.end - span.begin);
    };
    std::vector<bool> kept(entries_.size(), false);
    QString added;
    QString references;
    long long nextId = nextId_;
    const QString inner = entryIndent_ + QLatin1Char(' ');
    for (std::size_t i = 0; i < pairs; ++i) {
        const KeptPair pair = pairAt(i);
        const Text words[2] = {Text(pair.first), Text(pair.second)};
        if (pair.origin < entries_.size() && !kept[pair.origin]) {
            kept[pair.origin] = true;
            const Entry& entry = entries_[pair.origin];
            for (int side = 0; side < 2; ++side) {
                const QString now = Escaped(words[side]);
                // Unchanged words keep their bytes, entities and all.
                QXmlStreamReader old(QStringLiteral("<t>") + wordAt(entry.texts[side]) +
                                     QStringLiteral("</t>"));
                old.readNextStartElement();
                if (old.readElementText() != ToQString(words[side])) {
                    edits.push_back({entry.texts[side].begin, entry.texts[side].end, now});
                }
            }
            continue;
        }
        const QString id = QString::number(nextId++);
        added += entryIndent_ + QStringLiteral("<entry id=\"%1\">").arg(id);
        for (int side = 0; side < 2; ++side) {
            added += inner + QStringLiteral("<translation id=\"%1\">").arg(ids_[side]) + inner +
                     QLatin1Char(' ') + QStringLiteral("<text>") + Escaped(words[side]) +
                     QStringLiteral("</text>") + inner + QStringLiteral("</translation>");
        }
        added += entryIndent_ + QStringLiteral("</entry>");
        references += referenceIndent_ + QStringLiteral("<entry id=\"%1\"/>").arg(id);
    }
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        if (kept[k]) {
            continue;
        }
        edits.push_back({entries_[k].whole.begin, entries_[k].whole.end, QString()});
        for (const Reference& reference : references_) {
            if (reference.id == entries_[k].id) {
                edits.push_back({reference.whole.begin, reference.whole.end, QString()});
            }
        }
    }
    if (!added.isEmpty()) {
        edits.push_back({entriesEnd_, entriesEnd_, added});
        if (lessonEnd_ >= 0) {
            edits.push_back({lessonEnd_, lessonEnd_, references});
        }
    }
    const Text languages[2] = {firstLanguage, secondLanguage};
    for (int side = 0; side < 2; ++side) {
        if (names_[side] && languages[side] != languages_[side]) {
            edits.push_back({names_[side]->begin, names_[side]->end, Escaped(languages[side])});
        }
    }
    // From the back, so every place still stands where it was read; an
    // insertion before a removal that ends there.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.begin != b.begin ? a.begin > b.begin : a.end > b.end;
    });
    QString out = text_;
    for (const Edit& edit : edits) {
        out.replace(edit.begin, edit.end - edit.begin, edit.with);
    }
    const QByteArray utf8 = out.toUtf8();
    return mark_ + std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}
