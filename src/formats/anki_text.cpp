/*
 * Reads the header lines of Anki's text export and turns HTML fields into plain text. Apply is
 * called for each header line before the rows and records the separator, the HTML flag, the column
 * names and the columns to drop. ApplyToRows then reshapes the loaded table once. HtmlToPlainText
 * makes one pass over a field: it drops tags, turns block borders into blanks and decodes known
 * entities.
 */
#include "formats/anki_text.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <utility>

namespace {

// "#key:value" with one of the keys Anki writes or reads.
const QRegularExpression& HeaderPattern() {
    // The pattern is anchored over the whole line; the key is matched regardless of case, and the
    // value may be empty.
    static const QRegularExpression pattern(
        QStringLiteral("^#(separator|html|columns|tags column|notetype column|deck column|guid "
                       "column|notetype|deck|tags|if matches):(.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

std::optional<QChar> SeparatorNamed(QStringView value) {
    // A name is compared after trimming and lowercasing. Otherwise a value of exactly one
    // character is taken as written: "#separator:|" gives '|', while "#separator: ;" gives none,
    // being two characters and no name.
    const QString name = value.trimmed().toString().toLower();
    for (const auto& [named, separator] :
         {std::pair{u"tab", u'\t'}, std::pair{u"comma", u','}, std::pair{u"semicolon", u';'},
          std::pair{u"space", u' '}, std::pair{u"pipe", u'|'}, std::pair{u"colon", u':'}}) {
        if (name == QStringView(named)) {
            return QChar(separator);
        }
    }
    return value.size() == 1 ? std::optional<QChar>(value[0]) : std::nullopt;
}

// Named entities a field of a vocabulary list is likely to hold.
constexpr std::pair<const char16_t*, char16_t> kEntities[] = {
    {u"amp", u'&'},    {u"lt", u'<'},     {u"gt", u'>'},     {u"quot", u'"'},   {u"apos", u'\''},
    {u"nbsp", u' '},   {u"auml", u'ä'},   {u"ouml", u'ö'},   {u"uuml", u'ü'},   {u"Auml", u'Ä'},
    {u"Ouml", u'Ö'},   {u"Uuml", u'Ü'},   {u"szlig", u'ß'},  {u"eacute", u'é'}, {u"egrave", u'è'},
    {u"ecirc", u'ê'},  {u"aacute", u'á'}, {u"agrave", u'à'}, {u"acirc", u'â'},  {u"iacute", u'í'},
    {u"oacute", u'ó'}, {u"uacute", u'ú'}, {u"ntilde", u'ñ'}, {u"ccedil", u'ç'}, {u"euro", u'€'},
    {u"ndash", u'–'},  {u"mdash", u'—'},  {u"hellip", u'…'}, {u"laquo", u'«'},  {u"raquo", u'»'},
    {u"bdquo", u'„'},  {u"ldquo", u'“'},  {u"rdquo", u'”'},  {u"lsquo", u'‘'},  {u"rsquo", u'’'},
    {u"sbquo", u'‚'},  {u"middot", u'·'}, {u"deg", u'°'},    {u"copy", u'©'},   {u"iexcl", u'¡'},
    {u"iquest", u'¿'}};

// The character of an entity's name ("amp", "#228", "#xE4"), if known.
std::optional<QString> Entity(QStringView name) {
    if (name.startsWith(u'#')) {
        bool ok = false;
        // After "#" an x or X means hex digits follow; otherwise the digits are decimal. "#xE4"
        // and "#228" name the same code point.
        const uint code = name.size() > 1 && (name[1] == u'x' || name[1] == u'X')
                              ? name.mid(2).toUInt(&ok, 16)
                              : name.mid(1).toUInt(&ok, 10);
        // Unparsable digits, zero and codes beyond Unicode give no character, so the text of the
        // entity stays as written.
        if (!ok || code == 0 || code > 0x10FFFF) {
            return std::nullopt;
        }
        const char32_t character = code;
        // fromUcs4 yields a surrogate pair for code points above the 16-bit range.
        return QString::fromUcs4(&character, 1);
    }
    for (const auto& [entity, character] : kEntities) {
        if (name == QStringView(entity)) {
            return QString(QChar(character));
        }
    }
    return std::nullopt;
}

// Tags whose border parts two lines of text.
bool PartsLines(QStringView tag) {
    for (const char16_t* name : {u"br", u"div", u"p", u"li", u"tr", u"td", u"hr", u"h1", u"h2",
                                 u"h3", u"ul", u"ol", u"table"}) {
        if (tag.compare(QStringView(name), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsAnkiHeaderLine(QStringView line) {
    // The cheap '#' test keeps the regular expression off ordinary rows.
    return line.startsWith(u'#') && HeaderPattern().match(line.toString()).hasMatch();
}

void AnkiHeader::Apply(QStringView line, int lineNumber) {
    const QRegularExpressionMatch match = HeaderPattern().match(line.toString());
    if (!match.hasMatch()) {
        return;
    }
    // Any recognised key marks the header as seen, including keys otherwise ignored here such as
    // "#deck:" or "#tags:".
    seen_ = true;
    const QString key = match.captured(1).toLower();
    const QStringView value = match.capturedView(2);
    if (key == u"separator") {
        // A later separator line replaces an earlier one; an unknown name of more than one
        // character clears it.
        separator_ = SeparatorNamed(value);
    } else if (key == u"html") {
        html_ = value.trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
    } else if (key == u"columns") {
        columnNames_ = value.toString();
        columnNamesLine_ = lineNumber;
    } else if (key.endsWith(u" column")) {
        bool ok = false;
        const int column = value.trimmed().toInt(&ok);
        if (ok && column >= 1) {
            otherColumns_.push_back(column);
        }
    }
}

void AnkiHeader::ApplyToRows(ImportTable& table, QChar separator, bool plainText) const {
    std::vector<int> dropped = otherColumns_;
    // Columns are removed from the highest down and each only once, so a removal never shifts a
    // column still to come. For columns 2 and 4 of a five-cell row, index 3 goes first, then index
    // 1.
    std::sort(dropped.begin(), dropped.end(), std::greater<>());
    dropped.erase(std::unique(dropped.begin(), dropped.end()), dropped.end());
    const auto shape = [&](QStringList& row) {
        for (const int column : dropped) {
            // A row shorter than a dropped column keeps all its cells.
            if (column - 1 < row.size()) {
                row.removeAt(column - 1);
            }
        }
        if (html_ && plainText) {
            for (QString& cell : row) {
                cell = HtmlToPlainText(cell);
            }
        }
    };
    for (QStringList& row : table.rows) {
        shape(row);
    }
    // Cleared so that only column names naming two languages leave a language row.
    table.firstRowNamesLanguages = false;
    if (!columnNames_.isEmpty()) {
        QStringList names =
            separator.isNull() ? QStringList{columnNames_} : columnNames_.split(separator);
        // The names go through the same column drops and HTML conversion as the rows, so they line
        // up with the cells below.
        shape(names);
        if (std::count_if(names.begin(), names.end(),
                          [](const QString& name) { return IsLanguageName(name); }) >= 2) {
            table.rows.insert(table.rows.begin(), names);
            // The line numbers stay parallel to the rows and point at the "#columns:" line.
            table.lineNumbers.insert(table.lineNumbers.begin(), columnNamesLine_);
            table.firstRowNamesLanguages = true;
        }
    }
}

QString HtmlToPlainText(QStringView html) {
    QString text;
    text.reserve(html.size());
    for (qsizetype i = 0; i < html.size();) {
        const QChar c = html[i];
        if (c == u'<') {
            const qsizetype close = html.indexOf(u'>', i);
            // A '<' with no later '>' is kept, together with everything after it, as text.
            if (close < 0) {
                text += html.mid(i);
                break;
            }
            QStringView tag = html.mid(i + 1, close - i - 1).trimmed();
            // A closing tag loses its slash, so "</div>" is matched like "<div>".
            if (tag.startsWith(u'/')) {
                tag = tag.mid(1);
            }
            qsizetype nameEnd = 0;
            // The name ends at the first character that is neither a letter nor a digit, so
            // "<br/>" and "<div class=x>" give "br" and "div".
            while (nameEnd < tag.size() && tag[nameEnd].isLetterOrNumber()) {
                ++nameEnd;
            }
            // Other tags such as b or span vanish without a blank, so "<b>Hu</b>nd" stays "Hund".
            if (PartsLines(tag.left(nameEnd))) {
                text += u' ';
            }
            i = close + 1;
        } else if (c == u'&') {
            const qsizetype semicolon = html.indexOf(u';', i);
            const std::optional<QString> character =
                semicolon > i && semicolon - i <= 10 ? Entity(html.mid(i + 1, semicolon - i - 1))
                                                     : std::nullopt;
            if (character) {
                text += *character;
                i = semicolon + 1;
            } else {
                text += c;
                ++i;
            }
        } else {
            text += c;
            ++i;
        }
    }
    // simplified merges the blanks left by neighbouring block tags and trims both ends.
    return text.simplified();
}
