/*
 * Strips Anki's sound tags and cloze markup from fields and decides whether fields hold HTML.
 * LooksLikeAnkiHtml samples the leading rows for known tags or entities. CleanAnkiFields applies
 * WithoutAnkiMarkup to every cell and, when asked, HtmlToPlainText after it.
 */
#include "formats/anki_markup.h"

#include <QRegularExpression>

#include "formats/anki_text.h"

namespace {

// Rows enough to tell HTML fields from a word with a "<" in it.
constexpr std::size_t kLookedAtRows = 200;

}  // namespace

QString WithoutAnkiMarkup(QStringView field) {
    // Fields without either marker come back unchanged, with their blanks untouched.
    if (!field.contains(u"[sound:") && !field.contains(u"{{c")) {
        return field.toString();
    }
    static const QRegularExpression sound(QStringLiteral("\\[sound:[^\\]]*\\]"));
    // For "{{c1::Hund::Tier}}" the lazy group captures "Hund", and the hint after the second "::"
    // is dropped; the hint may not run past the first "}}".
    static const QRegularExpression cloze(
        QStringLiteral("\\{\\{c\\d+::(.*?)(?:::(?:(?!\\}\\}).)*)?\\}\\}"));
    QString text = field.toString();
    text.replace(sound, QString());
    text.replace(cloze, QStringLiteral("\\1"));
    return text.simplified();
}

bool LooksLikeAnkiHtml(const std::vector<QStringList>& rows) {
    static const QRegularExpression markup(
        QStringLiteral("</?(b|i|u|br|div|span|p|sub|sup|font)\\s*/?>|<img\\s[^>]*>|<(span|div|"
                       "font)\\s[^>]*>|&(nbsp|amp|lt|gt|quot);"),
        QRegularExpression::CaseInsensitiveOption);
    for (std::size_t r = 0; r < rows.size() && r < kLookedAtRows; ++r) {
        for (const QString& cell : rows[r]) {
            // The character test runs first, so the regular expression only sees cells that could
            // match; "a<b" passes the test but fails the pattern.
            if ((cell.contains(u'<') || cell.contains(u'&')) && markup.match(cell).hasMatch()) {
                return true;
            }
        }
    }
    return false;
}

bool CleanAnkiFields(std::vector<QStringList>& rows, bool html) {
    bool changed = false;
    for (QStringList& row : rows) {
        for (QString& cell : row) {
            QString clean = WithoutAnkiMarkup(cell);
            if (html) {
                clean = HtmlToPlainText(clean);
            }
            // Only cells that really differ are assigned, so the result reports an actual change.
            if (clean != cell) {
                cell = std::move(clean);
                changed = true;
            }
        }
    }
    return changed;
}
