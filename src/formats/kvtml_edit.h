#pragma once
// A KVTML 2.0 document of another program kept as it was read, so an edited
// list goes back into it changed in place: a changed word changes its
// <text>, a removed pair removes its entry and the lessons' references to
// it, an added pair becomes a new entry in the first lesson. Languages
// beyond the two shown, lessons, grades, comments, word types, title and
// author stay as they are, and so does every byte the edit does not touch.

#include <QString>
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
    // The document `bytes` (UTF-8), whose entries gave `list`. None when
    // the entries cannot be told pair by pair (or the file is no KVTML 2.0
    // in UTF-8): then the file cannot be kept.
    static std::optional<KvtmlDocument> Of(const std::string& bytes, const ImportedList& list);

    // The document for the list now: `pairs` pairs, the i-th given by
    // `pairAt`. Entries stay in the document's order; new ones follow the
    // last.
    std::string Bytes(const Text& firstLanguage, const Text& secondLanguage, std::size_t pairs,
                      const std::function<KeptPair(std::size_t)>& pairAt) const;

  private:
    struct Span {
        qsizetype begin = 0;
        qsizetype end = 0;
    };
    struct Entry {
        QString id;
        Span whole;  // with the blanks before it
        Span texts[2];
    };
    struct Reference {
        QString id;
        Span whole;  // with the blanks before it
    };

    std::string mark_;
    QString text_;
    QString ids_[2];
    std::vector<Entry> entries_;  // those that gave the pairs, in order
    std::vector<Reference> references_;
    std::optional<Span> names_[2];
    Text languages_[2];
    qsizetype entriesEnd_ = -1;  // after the last entry
    QString entryIndent_;
    qsizetype lessonEnd_ = -1;  // after the first lesson's last reference
    QString referenceIndent_;
    long long nextId_ = 0;
};
