#pragma once
// A KVTML document of another program kept as it was read, so an edited
// list goes back into it changed in place: a changed word changes its
// <text>, a removed pair removes its entry and the lessons' references to
// it, an added pair becomes a new entry in the first lesson. Languages
// beyond the two shown, lessons, grades, comments, word types, title and
// author stay as they are, and so does every byte the edit does not touch.

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/imported_list.h"
#include "formats/kept_pair.h"
#include "platform/text_type.h"

class KvtmlDocument {
  public:
    // The document `bytes` (KVTML 2.0, or 1.0 as KWordQuiz and KVocTrain
    // write it; UTF-8, UTF-16 or the encoding it declares), whose entries
    // gave `list`. None when the entries cannot be told pair by pair or the
    // document would not come back byte for byte: then the file cannot be
    // kept.
    static std::optional<KvtmlDocument> Of(const std::string& bytes, const ImportedList& list);

    // The document for the list now: `pairs` pairs, the i-th given by
    // `pairAt`. The entries stand in the list's order, in the places the
    // kept ones had (entries that gave no pair stay where they are); new
    // ones follow the last.
    std::string Bytes(const Text& firstLanguage, const Text& secondLanguage, std::size_t pairs,
                      const std::function<KeptPair(std::size_t)>& pairAt) const;

    // Whether a language's name is written in the file, so a new name goes
    // there (otherwise the file keeps what it had, a code or nothing).
    bool HoldsName(int side) const { return names_[side].has_value(); }

  private:
    struct Span {
        qsizetype begin = 0;
        qsizetype end = 0;
    };
    struct Entry {
        QString id;
        Span whole;  // with the blanks before it
        Span texts[2];
        std::vector<Span> tags;  // 1.0: the start tags of its <o> and <t>s, in order
    };
    struct Reference {
        QString id;
        Span whole;         // with the blanks before it
        int container = 0;  // the lesson or word type it stands in
    };
    // Where a language's name stands: the new name goes between `before`
    // and `after` in place of `span` (a 2.0 <name>'s text; a 1.0 start tag
    // written anew around its attribute).
    struct Name {
        Span span;
        QString before;
        QString after;
        QString written;  // the name as the file has it
        // 1.0: the name is the "l" of the first entry's tag at this place
        // among its <o> and <t>s, carried with the first place; -1 if not.
        int carried = -1;
    };
    struct Candidate {
        Entry entry;
        QString words[2];
    };

    // Each reads text_ into everything but entries_, and the entries that
    // have words of both languages into `candidates`; false when the
    // document is not of that version or cannot be read.
    bool ReadVersion2(std::vector<Candidate>& candidates);
    bool ReadVersion1(std::vector<Candidate>& candidates);
    // A word as the document's text writes it: & and < as XML has them, a
    // character the encoding cannot carry as its number.
    QString Escaped(const Text& word) const;
    std::string Encoded(const QString& text) const;
    // The k-th entry as it goes into place `place` holding `words`.
    QString EntryText(std::size_t k, std::size_t place, const Text (&words)[2],
                      const Text (&languages)[2]) const;
    // 1.0: the i-th start tag of the k-th entry, with the attributes the
    // first place carries when it goes there, without them when it leaves.
    QString StartTag(std::size_t k, std::size_t i, bool first, const Text (&languages)[2]) const;

    std::string mark_;
    QByteArray encoding_;  // as QStringConverter names it
    QString text_;
    QString ids_[2];
    std::vector<Entry> entries_;  // those that gave the pairs, in order
    std::vector<Reference> references_;
    std::optional<Name> names_[2];
    Text languages_[2];
    qsizetype entriesEnd_ = -1;  // after the last entry
    // A new entry: newEntry_[0], its id (when entries have ids), [1], the
    // first word, [2], the second word, [3].
    QString newEntry_[4];
    bool numbered_ = true;
    // 1.0: the attributes of the first entry's <o> and <t>s that belong to
    // the first place (the columns' names and widths), whichever pair is
    // first; empty when it has none.
    std::vector<QXmlStreamAttributes> carried_;
    qsizetype lessonEnd_ = -1;  // after the first lesson's last reference
    QString referenceIndent_;
    long long nextId_ = 0;
};
