// Reading a KVTML 2.0 document for keeping it: the first two identifiers'
// names, the entries with a <text> in both, the lessons' and word types'
// references to them.

#include <algorithm>

#include "formats/kvtml_edit.h"
#include "formats/xml_spans.h"

// Walks text_ token by token, keeping the path of open element names. The depth and the second
// name (the section: identifiers, entries, lessons or another) decide what each element means.
// Returns false at once for a root whose version starts with 1, and after the walk on a read
// error.
bool KvtmlDocument::ReadVersion2(std::vector<Candidate>& candidates) {
    Candidate current;
    // Which word the open <translation> fills, 0 or 1, or -1 when it matches neither identifier or
    // that word is already set.
    int slot = -1;
    // While inside the <text> of a taken translation, points to the word its character data is
    // appended to.
    QString* capture = nullptr;
    int identifiers = 0;
    int named = -1;  // which of the two languages the identifier read names
    // Counts closed containers, so references read before the same container end share a number,
    // and Bytes reorders them as one group.
    int containers = 0;
    bool firstLesson = false;
    bool lessonSeen = false;
    QString entryIndent;

    XmlSpans spans(text_);
    QXmlStreamReader& reader = spans.Reader();
    std::vector<QString> path;
    while (spans.Next()) {
        const QXmlStreamReader::TokenType token = spans.Token();
        const qsizetype begin = spans.Begin();
        const qsizetype end = spans.End();
        if (token == QXmlStreamReader::Characters && capture != nullptr) {
            capture->append(reader.text());
        }
        if (token == QXmlStreamReader::StartElement) {
            path.push_back(reader.name().toString());
            const std::size_t depth = path.size();
            const QString id = reader.attributes().value(QLatin1String("id")).toString();
            const QString section = depth >= 2 ? path[1] : QString();
            if (depth == 1 &&
                reader.attributes().value(QLatin1String("version")).startsWith(u'1')) {
                return false;
            }
            if (depth == 3 && section == u"identifiers" && path.back() == u"identifier") {
                // Only the first two identifiers are taken. A third sets named to -1, so its
                // <name> is ignored.
                named = identifiers < 2 ? identifiers : -1;
                if (named >= 0) {
                    ids_[identifiers++] = id;
                }
            } else if (depth == 4 && section == u"identifiers" && path.back() == u"name" &&
                       named >= 0) {
                // The span starts empty at the end of the start tag and is closed at the end tag,
                // where written gets the raw text with entities unresolved.
                names_[named] = Name{Span{end, end}, QString(), QString(), QString(), -1};
            } else if (depth == 3 && section == u"entries" && path.back() == u"entry") {
                current = Candidate();
                current.entry.id = id;
                current.entry.whole.begin = spans.From();
                entryIndent = spans.Blanks();
                bool number = false;
                // nextId_ ends one above the largest numeric id: ids 0, 1 and 7 give 8. Ids that
                // are not numbers leave it unchanged.
                const long long value = id.toLongLong(&number);
                if (number) {
                    nextId_ = std::max(nextId_, value + 1);
                }
            } else if (depth == 4 && section == u"entries" && path.back() == u"translation") {
                slot = id == ids_[0] && current.words[0].isEmpty()   ? 0
                       : id == ids_[1] && current.words[1].isEmpty() ? 1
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
                references_.push_back({id, Span{spans.From(), end}, containers});
                // Each direct reference of the first lesson moves lessonEnd_, so new references go
                // in after the last one.
                if (firstLesson && depth == 4) {
                    lessonEnd_ = end;
                    referenceIndent_ = spans.Blanks();
                }
            }
        } else if (token == QXmlStreamReader::EndElement && !path.empty()) {
            const std::size_t depth = path.size();
            const QString section = depth >= 2 ? path[1] : QString();
            if (depth == 4 && section == u"identifiers" && path.back() == u"name" && named >= 0 &&
                names_[named]) {
                // An empty <name/> has no text to replace, so the language counts as not named in
                // the file.
                if (spans.EmptyElement()) {
                    names_[named].reset();
                } else {
                    names_[named]->span.end = begin;
                    names_[named]->written =
                        text_.mid(names_[named]->span.begin, begin - names_[named]->span.begin);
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
                entriesEnd_ = end;
                // Entries lacking a word on either side are not candidates. They stay in text_
                // untouched by Bytes.
                if (!current.words[0].isEmpty() && !current.words[1].isEmpty()) {
                    candidates.push_back(std::move(current));
                }
            } else if (path.back() == u"container") {
                ++containers;
                if (depth == 3 && section == u"lessons") {
                    firstLesson = false;
                }
            }
            path.pop_back();
        }
    }
    if (reader.hasError()) {
        return false;
    }
    // Builds the new-entry template from the last entry's leading blanks, with each level one
    // space deeper. With blanks of a newline and two spaces, <translation> and </translation>
    // stand at three spaces and <text> at four.
    const QString inner = entryIndent + QLatin1Char(' ');
    newEntry_[0] = entryIndent + QStringLiteral("<entry id=\"");
    for (int side = 0; side < 2; ++side) {
        newEntry_[side + 1] =
            (side == 0 ? QStringLiteral("\">")
                       : QStringLiteral("</text>") + inner + QStringLiteral("</translation>")) +
            inner + QStringLiteral("<translation id=\"%1\">").arg(ids_[side]) + inner +
            QLatin1Char(' ') + QStringLiteral("<text>");
    }
    newEntry_[3] = QStringLiteral("</text>") + inner + QStringLiteral("</translation>") +
                   entryIndent + QStringLiteral("</entry>");
    // 2.0 entries carry ids, so Bytes numbers new ones from nextId_.
    numbered_ = true;
    return true;
}
