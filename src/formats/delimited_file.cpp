#include "formats/delimited_file.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <utility>

#include "formats/anki_markup.h"
#include "formats/anki_text.h"
#include "formats/import_text.h"
#include "formats/list_formats.h"
#include "formats/separator_sniff.h"
#include "formats/text_rows.h"
#include "platform/line_scan.h"
#include "platform/text.h"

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

// The text of the rows and the encoding it was in: the byte-order mark taken
// off and everything from a NUL on left out, as in every text file.
struct DecodedText {
    QString text;
    QString encoding;
};

DecodedText Decode(const std::string& bytes) {
    std::string_view all(bytes);
    if (import_text::HasUtf16Mark(all)) {
        QStringDecoder decoder(QStringConverter::Utf16);
        QString text = decoder(QByteArrayView(all.data(), static_cast<qsizetype>(all.size())));
        if (text.startsWith(QChar(0xFEFF))) {
            text.remove(0, 1);
        }
        const qsizetype nul = text.indexOf(QChar(0));
        return {nul < 0 ? text : text.left(nul), QStringLiteral("UTF-16")};
    }
    const bool marked = import_text::HasUtf8Mark(all);
    if (marked) {
        all.remove_prefix(import_text::kUtf8Mark.size());
    }
    all = all.substr(0, TextLength(all.data(), all.size()));
    if (marked || IsUtf8(all)) {
        return {QString::fromUtf8(all.data(), static_cast<qsizetype>(all.size())),
                QStringLiteral("UTF-8")};
    }
    return {ToQString(Text(all)), QStringLiteral("Windows-1252")};
}

QString SeparatorName(QChar separator) {
    switch (separator.unicode()) {
        case u'\t':
            return QStringLiteral("Tabulator");
        case u';':
            return QStringLiteral("Semikolon");
        case u',':
            return QStringLiteral("Komma");
        case u' ':
            return QStringLiteral("Leerzeichen");
        case u'|':
            return QStringLiteral("Senkrechter Strich");
        case u':':
            return QStringLiteral("Doppelpunkt");
        case 0:
            return QString();
        default:
            return QStringLiteral("\u201E%1\u201C").arg(separator);
    }
}

// The separator of a row: a tab before a semicolon before a comma, each
// counted outside quotes only; none for a row of one cell.
QChar SeparatorOfRow(QStringView line) {
    bool quoted = false;
    bool seen[3] = {false, false, false};
    for (const QChar c : line) {
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && (c == u'\r' || c == u'\n')) {
            break;
        } else if (!quoted) {
            seen[0] |= c == u'\t';
            seen[1] |= c == u';';
            seen[2] |= c == u',';
        }
    }
    return seen[0] ? QChar(u'\t') : seen[1] ? QChar(u';') : seen[2] ? QChar(u',') : QChar();
}

// "sep=;": a spreadsheet's line that names the separator.
bool IsSeparatorLine(QStringView line) {
    return line.size() == 5 && line.startsWith(u"sep=", Qt::CaseInsensitive);
}

// The first line of KWordQuiz's export, "Title:" and the separator, in
// English or German, older versions with "! " before.
std::optional<QChar> KWordQuizTitleSeparator(QStringView line) {
    for (const QStringView label : {QStringView(u"Title:"), QStringView(u"Titel:"),
                                    QStringView(u"! Title:"), QStringView(u"! Titel:")}) {
        if (line.startsWith(label)) {
            return line.size() > label.size() ? line[label.size()] : QChar();
        }
    }
    return std::nullopt;
}

bool IsKWordQuizAuthorLine(QStringView line, QChar separator) {
    for (const QStringView label : {QStringView(u"Author:"), QStringView(u"Autor:"),
                                    QStringView(u"! Author:"), QStringView(u"! Autor:")}) {
        if (line.startsWith(label) &&
            (line.size() == label.size() || line[label.size()] == separator)) {
            return true;
        }
    }
    return false;
}

// Quotes also keep a leading blank, which spreadsheets may trim, keep a
// first cell from looking like the start of an XML document, and hide a tab
// in a semicolon file, which the reader would take for the separator.
bool NeedsQuotes(const Text& word, char separator) {
    return word.find_first_of(std::string{separator, '"', '\r', '\n', '\t'}) != Text::npos ||
           (!word.empty() && (word[0] == ' ' || word[0] == '\t' || word[0] == '<'));
}

void AppendCell(std::string& out, const Text& word, char separator, bool quoted) {
    const QByteArray utf8 = ToQString(word).toUtf8();
    if (!quoted && !NeedsQuotes(word, separator)) {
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

// The program writes its row of names with both cells quoted, its words
// quoted only where they need it: every spreadsheet shows the same cells,
// and the names read back as names even when they name no language
// ("Vokabeln", "Wort"). A first row quoted so, above a row that starts
// unquoted, in a file with a UTF-8 byte-order mark, is such a row.
bool IsOwnNamesRow(QStringView rows, QChar separator) {
    static const QRegularExpression quoted(QStringLiteral("^\"(?:[^\"]|\"\")*\"$"));
    const qsizetype end = rows.indexOf(u'\n');
    const QStringView first = rows.left(end).trimmed();
    const qsizetype split = first.indexOf(QString(QChar(u'"')) + separator + QChar(u'"'));
    if (end < 0 || split < 0 || !quoted.match(first.left(split + 1)).hasMatch() ||
        !quoted.match(first.mid(split + 2)).hasMatch()) {
        return false;
    }
    for (qsizetype at = end + 1; at < rows.size();) {
        qsizetype next = rows.indexOf(u'\n', at);
        next = next < 0 ? rows.size() : next;
        const QStringView line = rows.mid(at, next - at).trimmed();
        if (!line.isEmpty()) {
            return !line.startsWith(u'"');
        }
        at = next + 1;
    }
    return false;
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

bool LooksLikeTable(std::string_view bytes) {
    // The first line is enough; a spreadsheet's UTF-16 text is decoded.
    const DecodedText head = Decode(std::string(bytes.substr(0, 4096)));
    const QStringView text(head.text);
    const QStringView first = text.left(text.indexOf(QRegularExpression(QStringLiteral("[\r\n]"))));
    return IsSeparatorLine(first) || IsAnkiHeaderLine(first) || !SeparatorOfRow(first).isNull();
}

ImportTable ReadDelimitedTable(const std::string& bytes, QChar chosenSeparator, bool keepMarkup,
                               bool ankiName) {
    const DecodedText decoded = Decode(bytes);
    const bool marked = import_text::HasUtf8Mark(bytes);
    ImportTable table;
    table.encoding = decoded.encoding;
    TextRows rows(decoded.text);
    std::optional<QChar> separator;
    AnkiHeader anki;
    bool kwordquiz = false;
    // The lines before the rows: a spreadsheet's "sep=;", Anki's header
    // lines, KWordQuiz's title and author. They are applied, not loaded.
    for (bool first = true; !rows.AtEnd(); first = false) {
        const QStringView line = rows.PeekLine();
        if (first && IsSeparatorLine(line)) {
            separator = line.at(4);
        } else if (IsAnkiHeaderLine(line)) {
            anki.Apply(line, rows.Line());
        } else if (const std::optional<QChar> titled = KWordQuizTitleSeparator(line);
                   first && titled) {
            separator = *titled;
            kwordquiz = true;
        } else if (!(kwordquiz && IsKWordQuizAuthorLine(line, separator.value_or(QChar())))) {
            break;
        }
        rows.SkipLine();
    }
    if (anki.Separator()) {
        separator = anki.Separator();
    }
    QChar rowEnd;
    if (!chosenSeparator.isNull()) {
        separator = chosenSeparator;
    } else if (!separator) {
        // The one the rows agree on; a title or a blank line may come first.
        const TableSeparators sniffed = SniffSeparators(rows.Rest());
        separator = sniffed.cell;
        rowEnd = sniffed.row;
    }
    table.separatorChar = *separator;
    table.separator = SeparatorName(*separator);
    if (!rowEnd.isNull()) {
        table.separator += QStringLiteral(", Zeilen getrennt durch %1").arg(SeparatorName(rowEnd));
    }
    if (marked && rowEnd.isNull() && !anki.Seen() && IsOwnNamesRow(rows.Rest(), *separator)) {
        table.firstRowNamesLanguages = true;
    }
    TextRows cells(rows.Rest(), rowEnd);
    const int headerLines = rows.Line() - 1;
    table.headerLines = headerLines;
    while (!cells.AtEnd()) {
        table.lineNumbers.push_back(cells.Line() + headerLines);
        table.rows.push_back(cells.NextRow(*separator));
    }
    if (!anki.Seen()) {
        // Anki quotes what holds its separator: its rows are taken as written.
        table.cellsPerRow = FitLongRows(table.rows, *separator);
    }
    if (kwordquiz) {
        // KWordQuiz writes the entries only, no names of the languages.
        table.firstRowNamesLanguages = false;
    }
    // Sounds and cloze deletions are no words; HTML is plain text where the
    // header says the fields are HTML, or where they look like Anki's.
    if (anki.Seen()) {
        table.markupRemoved = !keepMarkup && (CleanAnkiFields(table.rows, false) || anki.Html());
        anki.ApplyToRows(table, *separator, !keepMarkup);
    } else if (!keepMarkup && ankiName) {
        table.markupRemoved = CleanAnkiFields(table.rows, LooksLikeAnkiHtml(table.rows));
    }
    return table;
}

std::string DelimitedBytes(char separator, const Text& firstLanguage, const Text& secondLanguage,
                           const TextList& firstWords, const TextList& secondWords) {
    std::string out(import_text::kUtf8Mark);
    const auto row = [&](const Text& a, const Text& b, bool quoted) {
        AppendCell(out, a, separator, quoted);
        out += separator;
        AppendCell(out, b, separator, quoted);
        out += "\r\n";
    };
    // A list without language names has no row of names: an empty one
    // would come back as a pair of empty words. The names are quoted, which
    // marks them as the program's own (IsOwnNamesRow).
    if (!firstLanguage.empty() || !secondLanguage.empty()) {
        row(firstLanguage, secondLanguage, true);
    }
    const std::size_t pairs = std::min(firstWords.size(), secondWords.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        row(firstWords[i], secondWords[i], false);
    }
    return out;
}
