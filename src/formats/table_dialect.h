#pragma once
// A text table of another program (CSV, TSV, a spreadsheet's text, Anki's
// export) kept as it was read, so an edited list goes back into it in the
// file's own dialect: encoding and byte-order mark, separator, quoting, line
// ends, the lines before the rows ("sep=;", Anki's header lines), the
// language row or none, and every column beside the two of the list, row by
// row. A file saved back unchanged is the same file, byte for byte.

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/imported_list.h"
#include "formats/kept_pair.h"
#include "formats/table_import.h"
#include "platform/text_type.h"

class TableDialect {
  public:
    // The dialect of the file `bytes`, read by the table reader as `table`,
    // whose rows gave `list`. None when the rows cannot be told pair by
    // pair, or when the file would not come back byte for byte: then the
    // file cannot be kept.
    static std::optional<TableDialect> Of(const std::string& bytes, const ImportTable& table,
                                          const ImportedList& list);

    // The file for the list now: `pairs` pairs, the i-th given by `pairAt`.
    // A pair keeps its row with the other columns; a changed word changes
    // its cell only; a new pair is a row of its own with the other cells
    // empty; a removed pair's row goes. Rows that gave no pair stay after
    // the pair they followed. The names go into the language row, where
    // the file has one.
    std::string Bytes(const Text& firstLanguage, const Text& secondLanguage, std::size_t pairs,
                      const std::function<KeptPair(std::size_t)>& pairAt) const;

    // Whether the file has a row naming the languages, where new names go.
    bool HasNamesRow() const { return namesRow_ >= 0; }

  private:
    struct Row {
        QStringList cells;  // as written, quotes and all
        QString lineEnd;    // "\r\n", "\n", "\r"; empty at the end of the file
    };
    // The cell of `row` in `column` holding `word`: as written while it
    // holds that word, otherwise written anew in the file's manner.
    QString Cell(const Row& row, int column, const Text& word) const;

    std::string mark_;  // the byte-order mark, as the file has it
    QString encoding_;  // as ImportTable names it
    bool bigEndian_ = false;
    QChar separator_;
    bool html_ = false;  // Anki's fields hold HTML
    QString head_;       // the lines before the rows
    std::vector<Row> rows_;
    // The row each pair of the list as read came from; the row that names
    // the languages, or -1.
    std::vector<std::size_t> pairRows_;
    int namesRow_ = -1;
    int columns_[2] = {0, 1};
    QString lineEnd_;
    Text names_[2];
};
