#include "lists/delimited_file.h"

#include <QStringDecoder>
#include <algorithm>
#include <utility>

#include "platform/line_scan.h"

namespace {

// Lead and continuation bytes in their places; what else is wrong comes back
// from the decoder as a character no Windows-1252 byte holds, and is refused.
bool IsUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t size = bytes.size();
    while (i < size) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || i + length > size) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// The text of the rows in one of two encodings, the byte-order mark taken
// off and everything from a NUL on left out, as in every text file.
struct RowText {
    std::string converted;  // UTF-16 turned into UTF-8
    std::string_view text;
    bool utf8 = true;
};

RowText DecodeRows(const std::string& bytes) {
    RowText rows;
    std::string_view all(bytes);
    if (import_text::HasUtf16Mark(all)) {
        QStringDecoder decoder(QStringConverter::Utf16);
        const QString text =
            decoder(QByteArrayView(all.data(), static_cast<qsizetype>(all.size())));
        const QByteArray utf8 = text.toUtf8();
        rows.converted.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        all = rows.converted;
    } else if (import_text::HasUtf8Mark(all)) {
        all.remove_prefix(import_text::kUtf8Mark.size());
    }
    rows.text = all.substr(0, TextLength(all.data(), all.size()));
    rows.utf8 = !rows.converted.empty() || import_text::HasUtf8Mark(bytes) || IsUtf8(rows.text);
    return rows;
}

bool IsAscii(std::string_view cell) {
    return std::all_of(cell.begin(), cell.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

class RowReader {
  public:
    RowReader(const QString& path, const RowText& rows, char separator)
        : path_(path), rows_(rows), text_(rows.text), separator_(separator) {}

    // The next row's first two cells and how many it has; false at the end.
    bool Next(std::string& first, std::string& second, std::size_t& cells) {
        if (pos_ >= text_.size()) {
            return false;
        }
        first.clear();
        second.clear();
        cells = 0;
        std::string cell;
        for (;;) {
            ReadCell(cell);
            if (cells == 0) {
                first = cell;
            } else if (cells == 1) {
                second = cell;
            }
            ++cells;
            if (pos_ >= text_.size()) {
                return true;
            }
            const char c = text_[pos_++];
            if (c == '\r' || c == '\n') {
                if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') {
                    ++pos_;
                }
                return true;
            }
        }
    }

    Text ToText(const std::string& cell) const {
        if (!rows_.utf8 || IsAscii(cell)) {
            return import_text::BytesToText(path_, cell);
        }
        return import_text::ToText(
            path_, QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size())));
    }

  private:
    // Up to the next separator or line end; a quoted cell to its closing
    // quote, a doubled quote standing for one.
    void ReadCell(std::string& cell) {
        cell.clear();
        if (pos_ < text_.size() && text_[pos_] == '"') {
            ++pos_;
            while (pos_ < text_.size()) {
                const char c = text_[pos_];
                if (c == '"') {
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                        cell += '"';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                if (c == '\r' || c == '\n') {
                    // A list file has one word per line: a word cannot span two.
                    throw import_text::Refusal(
                        path_, QStringLiteral("Das Wort \"%1…\" enthält einen Zeilenumbruch.")
                                   .arg(ToQString(ToText(cell)).left(80)));
                }
                cell += c;
                ++pos_;
            }
        }
        // Unquoted, or what follows a closing quote.
        std::size_t end = pos_;
        while (end < text_.size() && text_[end] != separator_ && text_[end] != '\r' &&
               text_[end] != '\n') {
            ++end;
        }
        cell.append(text_.data() + pos_, end - pos_);
        pos_ = end;
    }

    const QString& path_;
    const RowText& rows_;
    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
};

// Quotes also keep a leading blank, which spreadsheets may trim, keep a
// first cell from looking like the start of an XML document, and hide a tab
// in a semicolon file, which the reader would take for the separator.
bool NeedsQuotes(const Text& word, char separator) {
    return word.find_first_of(std::string{separator, '"', '\r', '\n', '\t'}) != Text::npos ||
           (!word.empty() && (word[0] == ' ' || word[0] == '\t' || word[0] == '<'));
}

void AppendCell(std::string& out, const Text& word, char separator) {
    const QByteArray utf8 = ToQString(word).toUtf8();
    if (!NeedsQuotes(word, separator)) {
        out.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        return;
    }
    out += '"';
    for (const char c : utf8) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

}  // namespace

char SeparatorOfFirstRow(std::string_view bytes) {
    if (import_text::HasUtf8Mark(bytes)) {
        bytes.remove_prefix(import_text::kUtf8Mark.size());
    }
    bool quoted = false;
    bool seen[3] = {false, false, false};
    for (const char c : bytes) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\r' || c == '\n' || c == '\0')) {
            break;
        } else if (!quoted) {
            seen[0] |= c == '\t';
            seen[1] |= c == ';';
            seen[2] |= c == ',';
        }
    }
    return seen[0] ? '\t' : seen[1] ? ';' : seen[2] ? ',' : '\0';
}

ImportedList ReadDelimited(const QString& path, const std::string& bytes) {
    const RowText rows = DecodeRows(bytes);
    RowReader reader(path, rows, SeparatorOfFirstRow(rows.text));
    ImportedList list;
    std::string first;
    std::string second;
    std::size_t cells = 0;
    if (reader.Next(first, second, cells)) {
        list.firstLanguage = reader.ToText(first);
        list.secondLanguage = reader.ToText(second);
    }
    while (reader.Next(first, second, cells)) {
        if (cells >= 2 && !first.empty() && !second.empty()) {
            // Decoding drops a byte-order mark, so a cell of nothing else
            // counts as empty.
            Text firstWord = reader.ToText(first);
            Text secondWord = reader.ToText(second);
            if (!firstWord.empty() && !secondWord.empty()) {
                list.firstWords.push_back(std::move(firstWord));
                list.secondWords.push_back(std::move(secondWord));
            }
        }
    }
    return list;
}

std::string DelimitedBytes(char separator, const Text& firstLanguage, const Text& secondLanguage,
                           const TextList& firstWords, const TextList& secondWords) {
    std::string out(import_text::kUtf8Mark);
    const auto row = [&](const Text& a, const Text& b) {
        AppendCell(out, a, separator);
        out += separator;
        AppendCell(out, b, separator);
        out += "\r\n";
    };
    row(firstLanguage, secondLanguage);
    const std::size_t pairs = std::min(firstWords.size(), secondWords.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        row(firstWords[i], secondWords[i]);
    }
    return out;
}
