#include "formats/separator_sniff.h"

#include <algorithm>
#include <array>
#include <map>

#include "formats/text_rows.h"

namespace {

// Rows enough to see how a table is parted; reading them all would only
// cost time.
constexpr int kSniffedRows = 100;

bool IsBlankRow(const QStringList& row) {
    return row.size() == 1 && row.front().trimmed().isEmpty();
}

// The number of cells most rows of two or more cells have, and how many
// have it; smaller numbers first where counts tie. A row of one cell (a
// title, a note) is one under every separator and tells nothing.
std::pair<int, int> CommonCellCount(const std::map<int, int>& counts) {
    std::pair<int, int> best{0, 0};
    for (const auto& [cells, rows] : counts) {
        if (cells >= 2 && rows > best.second) {
            best = {cells, rows};
        }
    }
    return best;
}

// How many of the first rows agree on two or more cells under `separators`.
int Agreement(QStringView text, TableSeparators separators) {
    TextRows rows(text, separators.row);
    std::map<int, int> counts;
    for (int read = 0; read < kSniffedRows && !rows.AtEnd();) {
        const QStringList row = rows.NextRow(separators.cell);
        if (!IsBlankRow(row)) {
            ++counts[static_cast<int>(row.size())];
            ++read;
        }
    }
    const auto [cells, agreeing] = CommonCellCount(counts);
    return cells >= 2 ? agreeing : 0;
}

}  // namespace

TableSeparators SniffSeparators(QStringView text) {
    static constexpr std::array<TableSeparators, 6> kCandidates{{
        {QChar(u'\t'), QChar()},
        {QChar(u';'), QChar()},
        {QChar(u','), QChar()},
        {QChar(u'|'), QChar()},
        {QChar(u'\t'), QChar(u';')},
        {QChar(u','), QChar(u';')},
    }};
    TableSeparators best{QChar(), QChar()};
    int bestAgreement = 0;
    for (const TableSeparators& candidate : kCandidates) {
        const int agreement = Agreement(text, candidate);
        if (agreement > bestAgreement) {
            best = candidate;
            bestAgreement = agreement;
        }
    }
    return best;
}

int FitLongRows(std::vector<QStringList>& rows, QChar separator) {
    // Counted as written: a sheet's empty last column still is a column.
    const auto common = [](const std::vector<QStringList>& table) {
        std::map<int, int> counts;
        for (const QStringList& row : table) {
            if (!IsBlankRow(row)) {
                ++counts[static_cast<int>(row.size())];
            }
        }
        return CommonCellCount(counts);
    };
    const auto [cells, agreeing] = common(rows);
    // "beautiful, nice": what follows the separator starts with a blank, as
    // in a sentence; "Englisch;Bemerkung" is a column of its own.
    std::vector<QStringList> joined = rows;
    for (QStringList& row : joined) {
        const bool continues =
            row.size() > 2 && std::all_of(row.begin() + 2, row.end(), [](const QString& cell) {
                return cell.startsWith(u' ');
            });
        if (continues && !separator.isNull()) {
            row = QStringList{row.front(), row.mid(1).join(separator)};
        }
    }
    const auto [joinedCells, joinedAgreeing] = common(joined);
    int fitted = cells;
    if (joinedCells == 2 && joinedAgreeing >= agreeing) {
        rows = std::move(joined);
        fitted = 2;
    }
    for (QStringList& row : rows) {
        while (row.size() > std::max(fitted, 1) && row.back().isEmpty()) {
            row.removeLast();
        }
    }
    return fitted;
}
