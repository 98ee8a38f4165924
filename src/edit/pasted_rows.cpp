/*
 * Converts between clipboard text and list pairs. ParsePastedRows picks tab or semicolon as the
 * separator from the first row, splits rows and quoted cells, and skips a first row that names the
 * count column or both languages. It turns every row that is not blank into an EditedPair, and
 * throws AppError on the first character a word cannot hold. CopiedRowsText writes the language
 * names and the chosen rows tab-separated, quoting where needed. TakeBackOrigins gives pasted
 * pairs matching copied ones an origin that no row of the list still holds.
 */
#include "edit/pasted_rows.h"

#include <QStringList>
#include <algorithm>
#include <string>
#include <unordered_map>

#include "lists/count_list.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace {

constexpr int kMaxCount = 999;

// The rows and cells of `text`, quotes taken away.
std::vector<QStringList> SplitRows(const QString& text, QChar separator) {
    std::vector<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    // Tells a quote opening a cell from a quote inside one: in a"b the quote stays text.
    bool cellStarted = false;
    const auto endCell = [&] {
        row << cell;
        cell.clear();
        cellStarted = false;
    };
    const auto endRow = [&] {
        endCell();
        rows.push_back(row);
        row.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes is one literal quote.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                // A line break inside quotes becomes one blank, CR LF included, so "a\r\nb" gives
                // "a b".
                if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                    text.at(i + 1) == QLatin1Char('\n')) {
                    ++i;
                }
                cell += QLatin1Char(' ');
            } else {
                cell += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && !cellStarted) {
            quoted = true;
            cellStarted = true;
        } else if (c == separator) {
            endCell();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF ends one row, not two.
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            endRow();
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    // Keeps a last row without a line break, while text ending in a line break adds no empty row:
    // "a;b\n" gives one row.
    if (cellStarted || !cell.isEmpty() || !row.isEmpty()) {
        endRow();
    }
    return rows;
}

// A tab in the first row (outside quotes) parts cells by tabs, else
// semicolons do.
QChar SeparatorOf(const QString& text) {
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            // Each quote toggles, so a doubled quote leaves the state unchanged.
            quoted = !quoted;
        } else if (!quoted && (c == QLatin1Char('\r') || c == QLatin1Char('\n'))) {
            break;
        } else if (!quoted && c == QLatin1Char('\t')) {
            return QLatin1Char('\t');
        }
    }
    return QLatin1Char(';');
}

Text CellText(const QString& cell) {
    for (const QChar c : cell) {
        const QString reason = RefusalOfCharacter(c);
        if (!reason.isEmpty()) {
            // Throwing on the first refused character leaves the whole paste undone, not part of
            // it.
            throw AppError(QStringLiteral("Nichts wurde eingefügt. %1").arg(reason));
        }
    }
    return FromQString(cell);
}

bool Names(const QStringList& row, const Text& a, const Text& b) {
    // Both cells must convert to Windows-1252 before they are compared A to Z regardless of case.
    return row.size() >= 2 && IsCp1252(row[0]) && IsCp1252(row[1]) &&
           EqualFoldAtoZ(FromQString(row[0]), a) && EqualFoldAtoZ(FromQString(row[1]), b);
}

// The column from the third on that a header names as the repeat counts;
// -1 when none does.
int CountColumnOf(const QStringList& header) {
    static const QStringList kTitles{
        QStringLiteral("wiederholungen"), QStringLiteral("wiederholung"), QStringLiteral("anzahl"),
        QStringLiteral("zähler"),         QStringLiteral("abfragen"),     QStringLiteral("count"),
        QStringLiteral("repeats"),        QStringLiteral("repetitions")};
    for (qsizetype c = 2; c < header.size(); ++c) {
        // Titles are matched trimmed and lower-cased; the leftmost match wins.
        if (kTitles.contains(header[c].trimmed().toLower())) {
            return static_cast<int>(c);
        }
    }
    return -1;
}

// A number in another column (a word type, a page, a score) is no count.
Text CountOf(const QStringList& row, int countColumn) {
    if (countColumn >= 0 && countColumn < row.size()) {
        const std::optional<int> number = PlainNumber(FromQString(row[countColumn].trimmed()));
        if (number && *number >= 0 && *number <= kMaxCount) {
            return IntToStr(*number);
        }
    }
    // Without a count column or a valid number, a pair gets a count of 3.
    return "3";
}

QString CopiedCell(const Text& word) {
    const QString cell = ToQString(word);
    // Only cells holding a tab, quote or line break are quoted, with each quote doubled.
    if (cell.contains(QLatin1Char('\t')) || cell.contains(QLatin1Char('"')) ||
        cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'))) {
        return QLatin1Char('"') + QString(cell).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
               QLatin1Char('"');
    }
    return cell;
}

}  // namespace

QString RefusalOfCharacter(QChar c) {
    // Covers codes 0 to 31 and 127.
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
        return QStringLiteral("Ein Steuerzeichen (Nummer %1) kann in keinem Wort stehen.")
            .arg(c.unicode());
    }
    if (!IsCp1252(QString(c))) {
        return QStringLiteral(
                   "Das Zeichen „%1“ kann Paukomat nicht speichern "
                   "(nur westeuropäische Schrift).")
            .arg(c.isSurrogate() ? QStringLiteral("?") : QString(c));
    }
    return QString();
}

PastedRows ParsePastedRows(const QString& text, const Text& firstLanguage,
                           const Text& secondLanguage) {
    // Surrogate pairs are one character beyond Windows-1252 either way.
    std::vector<QStringList> rows = SplitRows(text, SeparatorOf(text));
    PastedRows pasted;
    std::size_t from = 0;
    const int countColumn = rows.empty() ? -1 : CountColumnOf(rows[0]);
    // A row naming the count column is taken as a header even if it does not name the languages.
    pasted.headerSkipped = countColumn >= 0;
    if (!rows.empty() && !firstLanguage.empty() && !secondLanguage.empty()) {
        if (Names(rows[0], firstLanguage, secondLanguage)) {
            pasted.headerSkipped = true;
        } else if (Names(rows[0], secondLanguage, firstLanguage) &&
                   !EqualFoldAtoZ(firstLanguage, secondLanguage)) {
            pasted.headerSkipped = true;
            pasted.swapped = true;
        }
    }
    from = pasted.headerSkipped ? 1 : 0;
    for (std::size_t i = from; i < rows.size(); ++i) {
        QStringList& row = rows[i];
        // Tabs inside a quoted cell become blanks, as in the edit boxes.
        for (QString& cell : row) {
            // Tabs are replaced before the blank check, so a cell of only tabs counts as empty.
            cell.replace(QLatin1Char('\t'), QLatin1Char(' '));
        }
        const bool empty = std::all_of(
            row.begin(), row.end(), [](const QString& cell) { return cell.trimmed().isEmpty(); });
        if (empty) {
            continue;
        }
        EditedPair pair;
        pair.first = CellText(row[0]);
        // A row with one cell gives a pair with an empty second word.
        pair.second = row.size() > 1 ? CellText(row[1]) : Text();
        pair.count = CountOf(row, countColumn);
        if (pasted.swapped) {
            // The pasted columns then follow the list's order.
            std::swap(pair.first, pair.second);
        }
        pasted.pairs.push_back(std::move(pair));
    }
    return pasted;
}

QString CopiedRowsText(const EditedList& list, const std::vector<std::size_t>& rows) {
    // The language row comes first, so pasting the text back recognises it as a header.
    QString text = CopiedCell(list.Language(0)) + QLatin1Char('\t') + CopiedCell(list.Language(1)) +
                   QLatin1Char('\n');
    for (const std::size_t row : rows) {
        text += CopiedCell(list.First(row)) + QLatin1Char('\t') + CopiedCell(list.Second(row)) +
                QLatin1Char('\n');
    }
    return text;
}

void TakeBackOrigins(std::vector<EditedPair>& pasted, const std::vector<EditedPair>& copied,
                     const EditedList& list) {
    // A multimap, since the same two words may have been copied more than once.
    std::unordered_multimap<std::string, std::size_t> byWords;
    std::uint32_t most = 0;
    for (std::size_t k = 0; k < copied.size(); ++k) {
        if (copied[k].origin != EditedPair::kAdded) {
            byWords.emplace(copied[k].first + '\t' + copied[k].second, k);
            // One more than the largest origin, to size `held`.
            most = std::max(most, copied[k].origin + 1);
        }
    }
    if (byWords.empty()) {
        return;
    }
    // Origins still held by a row of the list are marked, so only copied rows that have since left
    // the list give their origin back.
    std::vector<bool> held(most, false);
    for (std::size_t row = 0; row < list.size(); ++row) {
        if (list.Origin(row) < most) {
            held[list.Origin(row)] = true;
        }
    }
    for (EditedPair& pair : pasted) {
        const auto [first, last] = byWords.equal_range(pair.first + '\t' + pair.second);
        for (auto it = first; it != last; ++it) {
            const EditedPair& from = copied[it->second];
            // Each origin goes to at most one pasted pair, which also takes back that pair's
            // count.
            if (!held[from.origin]) {
                held[from.origin] = true;
                pair.origin = from.origin;
                pair.count = from.count;
                break;
            }
        }
    }
}
