/*
 * Builds the rows of a sheet from cells fed in reading order. Runs of empty cells and empty rows
 * are held only as counts, and they become real entries only when a non-empty cell or row follows,
 * so empty cells and rows at the end never exist. Every cell and row that becomes real is checked
 * against sheet_limits, and going past a bound throws a refusal naming the file. Error cells are
 * gathered per row and get their row index when the row ends.
 */
#include "formats/sheet_rows.h"

#include <QLocale>
#include <algorithm>
#include <utility>

#include "formats/import_text.h"
#include "formats/list_formats.h"

namespace {

using namespace sheet_limits;

// Counts of empty runs are kept below this, so adding never overflows;
// anything that large is past every bound anyway.
constexpr std::int64_t kCountCap = std::int64_t{1} << 40;

// b may be any caller's count, so it is capped first to keep a + b within 2^41; the result never
// exceeds kCountCap, and that cap lies far above every limit, so a capped count still fails the
// checks.
std::int64_t CappedSum(std::int64_t a, std::int64_t b) {
    return std::min(a + std::min(b, kCountCap), kCountCap);
}

// German digit grouping, so 4000000 appears as "4.000.000" in a refusal.
QString Number(std::int64_t value) {
    return QLocale(QLocale::German).toString(static_cast<qlonglong>(value));
}

}  // namespace

void SheetRowsBuilder::Refuse(const QString& reason) const {
    throw import_text::Refusal(path_, reason);
}

void SheetRowsBuilder::AddCells(std::int64_t count) {
    // The count includes the empty cells placed between others, so one cell far to the right of a
    // long gap can pass the bound.
    if (cells_ + count > kMaxCells) {
        Refuse(QStringLiteral("Die Tabelle hat mehr als %1 Zellen; so viele liest Paukomat nicht.")
                   .arg(Number(kMaxCells)));
    }
    cells_ += count;
}

void SheetRowsBuilder::Cell(const QString& text, std::int64_t repeat) {
    repeat = std::max<std::int64_t>(repeat, 1);
    if (text.isEmpty()) {
        // An empty cell is only counted here; it becomes real only if a non-empty cell follows in
        // this row, which is how empty cells at a row's end are dropped.
        emptyCells_ = CappedSum(emptyCells_, repeat);
        return;
    }
    if (text.size() > kMaxCellLength) {
        Refuse(QStringLiteral("Eine Zelle der Tabelle ist länger als %1 Zeichen.")
                   .arg(Number(kMaxCellLength)));
    }
    const auto kept = static_cast<std::int64_t>(row_.size());
    // repeat is capped so the sum cannot overflow; emptyCells_ is already capped by CappedSum.
    if (kept + emptyCells_ + std::min(repeat, kCountCap) > kMaxColumns) {
        Refuse(QStringLiteral("Eine Zeile der Tabelle hat mehr als %1 Spalten.")
                   .arg(Number(kMaxColumns)));
    }
    AddCells(emptyCells_ + repeat);
    // Fills the pending gap with empty strings before the copies. Example: with 2 kept cells, 3
    // pending empty ones and repeat 2, the row gets cells 0 and 1, empties at 2 to 4, and the text
    // at 5 and 6.
    row_.resize(static_cast<std::size_t>(kept + emptyCells_));
    row_.insert(row_.end(), static_cast<std::size_t>(repeat), text);
    emptyCells_ = 0;
}

void SheetRowsBuilder::ErrorCell(const QString& text, std::int64_t repeat) {
    const QString shown = text.isEmpty() ? QStringLiteral("#FEHLER") : text;
    repeat = std::max<std::int64_t>(repeat, 1);
    // The column must be read before Cell, which clears the pending empties; the error's row stays
    // 0 until EndRow knows where the row lands.
    const std::int64_t column = static_cast<std::int64_t>(row_.size()) + emptyCells_;
    Cell(shown, repeat);
    rowErrors_.push_back({0, column, repeat, shown});
}

void SheetRowsBuilder::MoveToColumn(std::int64_t column) {
    const std::int64_t next = static_cast<std::int64_t>(row_.size()) + emptyCells_;
    // A column at or before the next free place is ignored, so cells never move back.
    if (column > next) {
        emptyCells_ = CappedSum(emptyCells_, column - next);
    }
}

void SheetRowsBuilder::KeepPendingRows() {
    rows_.resize(rows_.size() + static_cast<std::size_t>(emptyRows_));
    emptyRows_ = 0;
}

void SheetRowsBuilder::EndRow(std::int64_t repeat) {
    repeat = std::max<std::int64_t>(repeat, 1);
    // Pending empty cells at the row's end are dropped. A row with no real cell is only counted
    // and its errors are discarded, so empty rows at the end never appear.
    emptyCells_ = 0;
    if (row_.empty()) {
        emptyRows_ = CappedSum(emptyRows_, repeat);
        rowErrors_.clear();
        return;
    }
    const auto kept = static_cast<std::int64_t>(rows_.size());
    if (kept + emptyRows_ + std::min(repeat, kCountCap) > kMaxRows) {
        Refuse(QStringLiteral("Die Tabelle hat mehr als %1 Zeilen.").arg(Number(kMaxRows)));
    }
    // Each copy of the row counts, so a row of words repeated a million
    // times is refused before it is copied.
    if (repeat > 1) {
        AddCells((repeat - 1) * static_cast<std::int64_t>(row_.size()));
    }
    KeepPendingRows();
    // The copies were counted against the bound of cells above.
    for (std::int64_t i = 0; i < repeat && !rowErrors_.empty(); ++i) {
        for (SheetCellError error : rowErrors_) {
            // After KeepPendingRows, rows_.size() is the index of the first copy, and each copy i
            // gets the errors again. Example: 3 rows kept, 2 pending empty rows and repeat 2 put
            // the errors on rows 5 and 6.
            error.row = static_cast<std::int64_t>(rows_.size()) + i;
            errors_.push_back(std::move(error));
        }
    }
    rowErrors_.clear();
    for (std::int64_t i = 1; i < repeat; ++i) {
        rows_.push_back(row_);
    }
    rows_.push_back(std::move(row_));
    row_.clear();
}

void SheetRowsBuilder::MoveToRow(std::int64_t row) {
    const std::int64_t next = static_cast<std::int64_t>(rows_.size()) + emptyRows_;
    if (row > next) {
        emptyRows_ = CappedSum(emptyRows_, row - next);
    }
}

SheetRows SheetRowsBuilder::Take() {
    if (!row_.empty()) {
        EndRow();
    }
    // Pending empty rows and cells are discarded and the counters reset, so the builder can gather
    // again; errors_ is left for TakeErrors.
    emptyRows_ = 0;
    emptyCells_ = 0;
    cells_ = 0;
    return std::exchange(rows_, {});
}

std::vector<SheetCellError> SheetRowsBuilder::TakeErrors() {
    return std::exchange(errors_, {});
}
