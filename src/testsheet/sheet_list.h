#pragma once
// A list file as a test sheet needs it: the two language names and the
// first-language words, as views into the file's bytes. No text is made per
// line, so a list of a million pairs is read in a few tens of milliseconds.
// The reading follows ReadListFile line for line.

#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/list_formats.h"
#include "platform/text_type.h"

class SheetList {
  public:
    // Throws the file-open error, or the list-index error for a file too
    // short for its language names, as ReadListFile does.
    explicit SheetList(const QString& path);
    // The views point into this object's own bytes.
    SheetList(const SheetList&) = delete;
    SheetList& operator=(const SheetList&) = delete;

    Text firstLanguage;
    Text secondLanguage;
    std::vector<std::string_view> firstWords;

    // The translation of each of `words` (texts of firstWords): the second
    // word of the first pair that holds it; empty for a word not there.
    // Read only when asked, for an answer key.
    TextList AnswersOf(const TextList& words) const;

  private:
    // The second words beside firstWords, index for index.
    std::vector<std::string_view> SecondWords() const;
    // At least those up to index `last`; for the current format only those.
    std::vector<std::string_view> SecondWordsAt(std::size_t last) const;

    void TakeImportedList(const QString& path, const ListFormatRow& format);
    void ReadOldFormat();

    std::string bytes_;
    // Which of the program's own formats the file is; none for another
    // program's list, read whole.
    std::optional<OwnFormat> own_;
    TextList importedSeconds_;  // an imported list's second words
};

// The lines of `bytes` as ReadTextFile splits them: at CR LF, CR or LF, up to
// the first NUL; a line end after the last line adds no empty line. At most
// `limit` lines are taken; LineCount counts them all without keeping any.
std::vector<std::string_view> LineViews(std::string_view bytes,
                                        std::size_t limit = static_cast<std::size_t>(-1));
std::size_t LineCount(std::string_view bytes);
