// Reading a KVTML 1.0 document (KWordQuiz, KVocTrain) for keeping it: the
// entries <e> with an original <o> and a first translation <t>, read as
// ReadKvtml1 reads them; the languages named on the root or by the "l" of
// the first <o> and <t> that carry one; the first lesson's number.

#include "formats/kvtml_edit.h"
#include "formats/xml_spans.h"

namespace {

// The attributes on the root that may name a language, as ReadKvtml1 looks
// for them.
const char* const kRootNames[2][3] = {{"original", "lang1", "language1"},
                                      {"translation", "lang2", "language2"}};

// The attributes of an entry's first <o> and <t> that belong to its place
// in the list: the column's name and width.
const char* const kPlaceAttributes[] = {"l", "width"};

// A start tag written anew from its attributes, the one named `named` left
// out: what goes before and after its value.
std::pair<QString, QString> TagAround(const QXmlStreamReader& reader, QLatin1String named) {
    QString before = QLatin1Char('<') + reader.qualifiedName().toString();
    QString after;
    QString* into = &before;
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        QString value = attribute.value().toString();
        value.replace(u'&', QStringLiteral("&amp;"))
            .replace(u'<', QStringLiteral("&lt;"))
            .replace(u'"', QStringLiteral("&quot;"));
        *into += QLatin1Char(' ') + attribute.qualifiedName().toString() + QStringLiteral("=\"");
        if (attribute.qualifiedName() == named) {
            into = &after;
        } else {
            *into += value;
        }
        *into += QLatin1Char('"');
    }
    *into += QLatin1Char('>');
    return {before, after};
}

}  // namespace

bool KvtmlDocument::ReadVersion1(std::vector<Candidate>& candidates) {
    XmlSpans spans(text_);
    QXmlStreamReader& reader = spans.Reader();
    std::vector<QString> path;
    Candidate current;
    int side = -1;   // the side of the <o> or <t> being read
    int inside = 0;  // the depth within it
    bool translated = false;
    bool nameFound[2] = {false, false};
    QString firstLesson;
    QString blanks[3];  // before <e>, <o>, <t>
    QString endBlanks;  // before </e>
    while (spans.Next()) {
        const QXmlStreamReader::TokenType token = spans.Token();
        if (token == QXmlStreamReader::Characters && side >= 0) {
            current.words[side].append(reader.text());
        }
        if (token == QXmlStreamReader::StartElement) {
            path.push_back(reader.name().toString());
            const std::size_t depth = path.size();
            const QXmlStreamAttributes attributes = reader.attributes();
            if (side >= 0) {
                ++inside;
            } else if (depth == 1) {
                if (path.back() != u"kvtml") {
                    return false;
                }
                for (int s = 0; s < 2; ++s) {
                    for (const char* attribute : kRootNames[s]) {
                        const QLatin1String name(attribute);
                        if (!nameFound[s] && !attributes.value(name).isEmpty()) {
                            const auto [before, after] = TagAround(reader, name);
                            names_[s] = Name{Span{spans.Begin(), spans.End()}, before, after,
                                             attributes.value(name).toString(), -1};
                            nameFound[s] = true;
                        }
                    }
                }
            } else if (depth == 3 && path[1] == u"lesson" && path.back() == u"desc" &&
                       firstLesson.isEmpty()) {
                firstLesson = attributes.value(QLatin1String("no")).toString();
            } else if (depth == 2 && path.back() == u"e") {
                current = Candidate();
                current.entry.whole.begin = spans.From();
                blanks[0] = spans.Blanks();
                translated = false;
            } else if (depth == 3 && path[1] == u"e" &&
                       (path.back() == u"o" || path.back() == u"t")) {
                current.entry.tags.push_back(Span{spans.Begin(), spans.End()});
                if (path.back() == u"t" && translated) {
                    continue;  // a further language
                }
                side = path.back() == u"o" ? 0 : 1;
                inside = 0;
                translated = translated || side == 1;
                current.words[side].clear();
                current.entry.texts[side] = Span{spans.End(), spans.End()};
                blanks[side + 1] = spans.Blanks();
                const QLatin1String l("l");
                if (!nameFound[side] && !attributes.value(l).isEmpty()) {
                    nameFound[side] = true;
                    const auto [before, after] = TagAround(reader, l);
                    names_[side] = Name{Span{spans.Begin(), spans.End()}, before, after,
                                        attributes.value(l).toString(), -1};
                }
            }
        } else if (token == QXmlStreamReader::EndElement && !path.empty()) {
            const std::size_t depth = path.size();
            if (side >= 0 && inside > 0) {
                --inside;
            } else if (side >= 0) {
                current.entry.texts[side].end = spans.Begin();
                side = -1;
            } else if (depth == 2 && path.back() == u"e") {
                current.entry.whole.end = spans.End();
                entriesEnd_ = spans.End();
                endBlanks = spans.Blanks();
                if (!current.words[0].isEmpty() && !current.words[1].isEmpty()) {
                    candidates.push_back(std::move(current));
                }
            }
            path.pop_back();
        }
    }
    if (reader.hasError() || candidates.empty()) {
        return false;
    }
    // A name on the first pair's entry goes with the first place; one on an
    // entry that gave no pair is changed where it stands; one on another
    // pair's entry is not renamed in the file.
    const std::vector<Span>& tags = candidates.front().entry.tags;
    for (int s = 0; s < 2; ++s) {
        if (!names_[s]) {
            continue;
        }
        for (std::size_t i = 0; i < tags.size(); ++i) {
            if (tags[i].begin == names_[s]->span.begin) {
                names_[s]->carried = static_cast<int>(i);
            }
        }
        for (const Candidate& candidate : candidates) {
            if (names_[s] && names_[s]->carried < 0 &&
                candidate.entry.whole.begin <= names_[s]->span.begin &&
                names_[s]->span.end <= candidate.entry.whole.end) {
                names_[s].reset();
            }
        }
    }
    bool carries = false;
    for (const Span& span : tags) {
        QXmlStreamReader tag(text_.mid(span.begin, span.end - span.begin));
        tag.readNextStartElement();
        carried_.emplace_back();
        for (const QXmlStreamAttribute& attribute : tag.attributes()) {
            for (const char* place : kPlaceAttributes) {
                if (attribute.qualifiedName() == QLatin1String(place)) {
                    carried_.back().append(attribute);
                    carries = true;
                }
            }
        }
    }
    if (!carries) {
        carried_.clear();
    }
    newEntry_[0] = QString();
    newEntry_[1] = blanks[0] +
                   (firstLesson.isEmpty() ? QStringLiteral("<e>")
                                          : QStringLiteral("<e m=\"%1\">").arg(firstLesson)) +
                   blanks[1] + QStringLiteral("<o>");
    newEntry_[2] = QStringLiteral("</o>") + blanks[2] + QStringLiteral("<t>");
    newEntry_[3] = QStringLiteral("</t>") + endBlanks + QStringLiteral("</e>");
    numbered_ = false;
    return true;
}
