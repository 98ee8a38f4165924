/*
 * Captures how a delimited text file of word pairs is laid out, so it can be written again with
 * changed pairs while everything else stays byte for byte. Of decodes the bytes, keeps the header
 * lines verbatim, and splits the rest into rows of raw cells, each row with its own line end. It
 * then finds which rows, and which two columns, hold the imported pairs in order. The result is
 * accepted only if Bytes, given the unchanged list, reproduces the input exactly. Bytes writes the
 * head, the rows before the first pair, and each pair's row followed by its trailing rows, then
 * encodes the text as it was read, byte-order mark included.
 */
#include "formats/table_dialect.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <utility>

#include "formats/anki_text.h"
#include "formats/import_text.h"
#include "platform/text.h"

namespace {

// The text of `bytes` in the encoding the reader found, the byte-order mark
// taken off into `mark`.
QString Decoded(const std::string& bytes, const QString& encoding, std::string& mark,
                bool& bigEndian) {
    std::string_view all(bytes);
    // UTF-16 is decoded only behind a byte-order mark; without one the text is empty, so no rows
    // are read and Of finds no pairs.
    if (encoding == QStringLiteral("UTF-16")) {
        if (!import_text::HasUtf16Mark(all)) {
            return QString();
        }
        mark = std::string(all.substr(0, 2));
        // A mark starting with 0xFE is the big-endian FE FF; the flag is kept so Bytes encodes in
        // the same order.
        bigEndian = all[0] == '\xFE';
        all.remove_prefix(2);
        QStringDecoder decoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                               QStringConverter::Flag::Stateless);
        return decoder(QByteArrayView(all.data(), static_cast<qsizetype>(all.size())));
    }
    if (encoding == QStringLiteral("UTF-8")) {
        // The UTF-8 mark is optional; without it mark_ stays empty and Bytes writes none back.
        if (import_text::HasUtf8Mark(all)) {
            mark = std::string(import_text::kUtf8Mark);
            all.remove_prefix(import_text::kUtf8Mark.size());
        }
        return QString::fromUtf8(all.data(), static_cast<qsizetype>(all.size()));
    }
    return ToQString(Text(all));
}

// The end of the line at `pos`: its length, 0 at the end of the text.
qsizetype LineEndLength(QStringView text, qsizetype pos) {
    if (pos >= text.size()) {
        return 0;
    }
    // CR LF counts as one line end of length 2, and a lone CR or LF as length 1, so all three
    // styles are recognised and kept as written.
    if (text[pos] == u'\r') {
        return pos + 1 < text.size() && text[pos + 1] == u'\n' ? 2 : 1;
    }
    return text[pos] == u'\n' ? 1 : 0;
}

// A cell as the reader takes it: quotes off, a doubled quote one, a line
// break inside quotes "\n".
QString ValueOf(QStringView raw) {
    // Unquoted cells are taken whole. Example: the raw cell "say ""hi""" gives say "hi". Anything
    // after the closing quote is appended unchanged, so "a"b gives ab.
    if (!raw.startsWith(u'"')) {
        return raw.toString();
    }
    QString value;
    qsizetype i = 1;
    while (i < raw.size()) {
        if (raw[i] == u'"') {
            if (i + 1 < raw.size() && raw[i + 1] == u'"') {
                value += u'"';
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        // Every line-end style inside quotes becomes a single \n, so a CR LF inside a cell
        // compares equal to a word holding \n.
        const qsizetype end = LineEndLength(raw, i);
        if (end > 0) {
            value += u'\n';
            i += end;
            continue;
        }
        value += raw[i];
        ++i;
    }
    value += raw.mid(i);
    return value;
}

// True when some header line reads #html:true, in any letter case and with surrounding blanks
// ignored; cells are then compared and written as HTML.
bool IsHtmlHeader(QStringView head) {
    for (const QStringView line : head.split(u'\n')) {
        QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(u"#html:", Qt::CaseInsensitive) &&
            trimmed.mid(6).trimmed().compare(u"true", Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<TableDialect> TableDialect::Of(const std::string& bytes, const ImportTable& table,
                                             const ImportedList& list) {
    // Without an encoding, a separator and a non-empty list of complete pairs, there is nothing to
    // match rows against.
    if (table.encoding.isEmpty() || table.separatorChar.isNull() || list.firstWords.empty() ||
        list.firstWords.size() != list.secondWords.size()) {
        return std::nullopt;
    }
    TableDialect dialect;
    dialect.encoding_ = table.encoding;
    dialect.separator_ = table.separatorChar;
    const QString text = Decoded(bytes, table.encoding, dialect.mark_, dialect.bigEndian_);
    const QStringView all(text);

    // The lines before the rows, as they are.
    qsizetype pos = 0;
    // Skips exactly headerLines lines, each up to and past its line end, with CR LF counted once;
    // if the text ends first, the head is the whole text.
    for (int line = 0; line < table.headerLines && pos < all.size(); ++line) {
        while (pos < all.size() && LineEndLength(all, pos) == 0) {
            ++pos;
        }
        pos += LineEndLength(all, pos);
    }
    dialect.head_ = text.left(pos);
    dialect.html_ = IsHtmlHeader(dialect.head_);

    // The rows, each cell as written: a quoted cell up to its closing quote
    // (line breaks and all), then up to the separator or the line's end.
    const QChar separator = dialect.separator_;
    // Cells keep their raw text, quotes included, so an unchanged cell is written back exactly; a
    // separator or line break inside quotes does not end the cell.
    while (pos < all.size()) {
        Row row;
        for (;;) {
            const qsizetype start = pos;
            if (all[pos] == u'"') {
                ++pos;
                while (pos < all.size()) {
                    if (all[pos] == u'"') {
                        if (pos + 1 < all.size() && all[pos + 1] == u'"') {
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        break;
                    }
                    ++pos;
                }
            }
            while (pos < all.size() && all[pos] != separator && LineEndLength(all, pos) == 0) {
                ++pos;
            }
            row.cells << text.mid(start, pos - start);
            if (pos < all.size() && all[pos] == separator) {
                ++pos;
                continue;
            }
            const qsizetype end = LineEndLength(all, pos);
            // Each row keeps its own line end, which is empty only for a last line without one, so
            // files with mixed line ends are reproduced.
            row.lineEnd = text.mid(pos, end);
            pos += end;
            break;
        }
        // The first non-empty line end becomes the default for new rows; a file with no line end
        // at all gets CR LF.
        if (dialect.lineEnd_.isEmpty()) {
            dialect.lineEnd_ = row.lineEnd;
        }
        dialect.rows_.push_back(std::move(row));
    }
    if (dialect.lineEnd_.isEmpty()) {
        dialect.lineEnd_ = QStringLiteral("\r\n");
    }

    // Which rows gave the pairs, in order, and in which two columns.
    const auto holds = [&dialect](const Row& row, int column, const QString& word) {
        // A cell matches a word when its unquoted value equals the word, or, in HTML mode, when
        // its plain-text form does; a missing column never matches.
        if (column >= row.cells.size()) {
            return false;
        }
        const QString value = ValueOf(row.cells[column]);
        return value == word || (dialect.html_ && HtmlToPlainText(value) == word);
    };
    const std::size_t pairs = list.firstWords.size();
    const QString first0 = ToQString(list.firstWords[0]);
    const QString second0 = ToQString(list.secondWords[0]);
    bool found = false;
    // Tries rows from the top and every ordered pair of distinct columns. A match for the first
    // pair starts a greedy scan for each later pair in a later row, skipping rows that match
    // nothing, and the first combination that places all pairs wins. Example: rows "# note",
    // "Haus;house", "", "Baum;tree" with pairs (Haus, house) and (Baum, tree) give columns 0 and 1
    // and pair rows 1 and 3.
    for (std::size_t r0 = 0; r0 < dialect.rows_.size() && !found; ++r0) {
        const Row& row = dialect.rows_[r0];
        for (int a = 0; a < row.cells.size() && !found; ++a) {
            for (int b = 0; b < row.cells.size() && !found; ++b) {
                if (a == b || !holds(row, a, first0) || !holds(row, b, second0)) {
                    continue;
                }
                std::vector<std::size_t> rows{r0};
                std::size_t r = r0 + 1;
                for (std::size_t k = 1; k < pairs; ++k) {
                    const QString first = ToQString(list.firstWords[k]);
                    const QString second = ToQString(list.secondWords[k]);
                    while (r < dialect.rows_.size() && !(holds(dialect.rows_[r], a, first) &&
                                                         holds(dialect.rows_[r], b, second))) {
                        ++r;
                    }
                    // Once the scan runs past the last row, this column choice cannot hold all
                    // pairs, and the next one is tried.
                    if (r == dialect.rows_.size()) {
                        break;
                    }
                    rows.push_back(r++);
                }
                if (rows.size() == pairs) {
                    found = true;
                    dialect.columns_[0] = a;
                    dialect.columns_[1] = b;
                    dialect.pairRows_ = std::move(rows);
                }
            }
        }
    }
    if (!found) {
        return std::nullopt;
    }
    dialect.names_[0] = list.firstLanguage;
    dialect.names_[1] = list.secondLanguage;
    if (!list.firstLanguage.empty() || !list.secondLanguage.empty()) {
        // Searches upward from just above the first pair for a row holding both language names in
        // the pair columns; Bytes rewrites that row with the names it is given.
        for (std::size_t r = dialect.pairRows_.front(); r-- > 0;) {
            if (holds(dialect.rows_[r], dialect.columns_[0], ToQString(list.firstLanguage)) &&
                holds(dialect.rows_[r], dialect.columns_[1], ToQString(list.secondLanguage))) {
                dialect.namesRow_ = static_cast<int>(r);
                break;
            }
        }
    }

    // Kept only when the list as read comes back as the same file.
    const std::string again =
        dialect.Bytes(list.firstLanguage, list.secondLanguage, pairs, [&list](std::size_t k) {
            return KeptPair{list.firstWords[k], list.secondWords[k], static_cast<std::uint32_t>(k)};
        });
    // Any layout this model cannot reproduce exactly for the unchanged list yields no dialect,
    // instead of a rewrite that differs where nothing changed.
    if (again != bytes) {
        return std::nullopt;
    }
    return dialect;
}

// An existing cell whose value already shows the word is returned raw, keeping its quoting and, in
// HTML mode, its markup.
QString TableDialect::Cell(const Row& row, int column, const Text& word) const {
    if (column < row.cells.size()) {
        const QString value = ValueOf(row.cells[column]);
        const QString shown = ToQString(word);
        if (value == shown || (html_ && HtmlToPlainText(value) == shown)) {
            return row.cells[column];
        }
    }
    QString value = ToQString(word);
    // & is replaced first, so the &lt; and &gt; added afterwards are not escaped again.
    if (html_) {
        value.replace(u'&', QStringLiteral("&amp;"))
            .replace(u'<', QStringLiteral("&lt;"))
            .replace(u'>', QStringLiteral("&gt;"));
    }
    const bool quotedBefore = column < row.cells.size() && row.cells[column].startsWith(u'"');
    const bool quoteFirst =
        !pairRows_.empty() && rows_[pairRows_.front()].cells.value(column).startsWith(u'"');
    // The value is quoted, with inner quotes doubled, when it holds the separator, a quote or a
    // line break, when the old cell was quoted, or when the row lacks this column and the first
    // pair row quotes it.
    const bool needs = value.contains(separator_) || value.contains(u'"') ||
                       value.contains(u'\r') || value.contains(u'\n');
    if (!needs && !quotedBefore && !(column >= row.cells.size() && quoteFirst)) {
        return value;
    }
    return u'"' + value.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

std::string TableDialect::Bytes(const Text& firstLanguage, const Text& secondLanguage,
                                std::size_t pairs,
                                const std::function<KeptPair(std::size_t)>& pairAt) const {
    const std::size_t read = pairRows_.size();
    // The rows after each pair up to the next, and before the first.
    const auto tailEnd = [this, read](std::size_t k) {
        // The rows after pair k, up to the next pair row or to the end for the last pair, are its
        // trailing rows.
        return k + 1 < read ? pairRows_[k + 1] : rows_.size();
    };
    // Only the first use of an original pair keeps its row and trailing rows; a repeated or
    // out-of-range origin is written as a fresh row.
    std::vector<KeptPair> list(pairs);
    std::vector<bool> kept(read, false);
    for (std::size_t i = 0; i < pairs; ++i) {
        list[i] = pairAt(i);
        if (list[i].origin < read && !kept[list[i].origin]) {
            kept[list[i].origin] = true;
        } else {
            list[i].origin = KeptPair::kNewPair;  // a second copy is a new row
        }
    }
    // A removed pair's other rows follow the nearest pair before it that
    // stays; without one, they stay at the top.
    std::vector<std::vector<std::size_t>> carried(read + 1);
    // Example with three pairs read and only pair 1 kept: pair 0's trailing rows go to the top
    // slot carried[3], and pair 2's follow pair 1's own.
    std::size_t last = read;  // none yet
    for (std::size_t k = 0; k < read; ++k) {
        if (kept[k]) {
            last = k;
        } else {
            carried[last].push_back(k);
        }
    }

    QString out = head_;
    const auto put = [this, &out](const QStringList& cells, const QString& lineEnd) {
        out += cells.join(separator_);
        out += lineEnd.isEmpty() ? lineEnd_ : lineEnd;
    };
    const auto putRows = [this, &put](std::size_t from, std::size_t to) {
        for (std::size_t r = from; r < to; ++r) {
            const Row& row = rows_[r];
            if (static_cast<int>(r) != namesRow_) {
                put(row.cells, row.lineEnd);
            }
        }
    };
    const auto putTails = [&](std::size_t k) {
        putRows(pairRows_[k] + 1, tailEnd(k));
        for (const std::size_t other : carried[k]) {
            putRows(pairRows_[other] + 1, tailEnd(other));
        }
    };
    const auto replaced = [this](const Row& row, const Text& first, const Text& second) {
        QStringList cells = row.cells;
        while (cells.size() <= std::max(columns_[0], columns_[1])) {
            cells << QString();
        }
        cells[columns_[0]] = Cell(row, columns_[0], first);
        cells[columns_[1]] = Cell(row, columns_[1], second);
        return cells;
    };

    // Rows above the first pair are written as they were, except the names row, whose pair columns
    // take the new language names.
    for (std::size_t r = 0; r < pairRows_.front(); ++r) {
        const Row& row = rows_[r];
        if (static_cast<int>(r) == namesRow_) {
            put(replaced(row, firstLanguage, secondLanguage), row.lineEnd);
        } else {
            put(row.cells, row.lineEnd);
        }
    }
    // Trailing rows of removed pairs with no kept pair before them go right after the rows above
    // the first pair.
    for (const std::size_t other : carried[read]) {
        putRows(pairRows_[other] + 1, tailEnd(other));
    }
    // A new pair is written into a row of empty cells as wide as the first pair row; its empty
    // line end makes put use lineEnd_.
    const Row blank{QStringList(rows_[pairRows_.front()].cells.size()), QString()};
    for (const KeptPair& pair : list) {
        if (pair.origin == KeptPair::kNewPair) {
            put(replaced(blank, Text(pair.first), Text(pair.second)), QString());
            continue;
        }
        const Row& row = rows_[pairRows_[pair.origin]];
        put(replaced(row, Text(pair.first), Text(pair.second)), row.lineEnd);
        putTails(pair.origin);
    }
    // A file without a line end after its last row stays so.
    if (!rows_.empty() && rows_.back().lineEnd.isEmpty() && out.endsWith(lineEnd_)) {
        // Example: "a;b\r\nc;d" has no final line end, so the lineEnd_ that put gave its last row
        // is removed here.
        out.chop(lineEnd_.size());
    }

    QByteArray body;
    if (encoding_ == QStringLiteral("UTF-16")) {
        QStringEncoder encoder(bigEndian_ ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                               QStringConverter::Flag::Stateless);
        body = encoder(out);
    } else if (encoding_ == QStringLiteral("UTF-8")) {
        body = out.toUtf8();
    } else {
        const Text bytes = FromQString(out);
        body = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    // The byte-order mark that was read is put back unchanged, and the body uses the encoding and
    // byte order it was decoded with.
    return mark_ + std::string(body.constData(), static_cast<std::size_t>(body.size()));
}
