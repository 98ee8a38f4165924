#pragma once
// The cells of a spreadsheet's first sheet as rows of text, gathered from a
// reader that walks the sheet's XML. Sheets say "this row 1048576 times" or
// "this cell 16384 times" for the empty rest of a sheet, so runs of empty
// cells and rows are only counted and become real cells only when something
// follows them; every real cell and row counts against a bound, and a sheet
// beyond it is refused instead of eating the memory.

#include <QString>
#include <cstdint>
#include <vector>

using SheetRow = std::vector<QString>;
using SheetRows = std::vector<SheetRow>;

// Cells whose formula gives an error ("#WERT!", "Err:510"): where they are
// (from 0) and what they show.
struct SheetCellError {
    std::int64_t row = 0;
    std::int64_t column = 0;
    std::int64_t columns = 1;  // side by side
    QString shown;
};

namespace sheet_limits {
// As many rows and columns as LibreOffice Calc and Excel give a sheet.
inline constexpr std::int64_t kMaxRows = 1048576;
inline constexpr std::int64_t kMaxColumns = 16384;
// Cells kept, empty ones between others included: far beyond any word list.
inline constexpr std::int64_t kMaxCells = 4000000;
// Characters of one cell.
inline constexpr std::int64_t kMaxCellLength = 100000;
}  // namespace sheet_limits

class SheetRowsBuilder {
  public:
    // `path` names the file in the refusals.
    explicit SheetRowsBuilder(const QString& path) : path_(path) {}

    // The next cell of the current row, `repeat` times side by side. An empty
    // text is an empty cell. Throws the refusal when a bound is passed.
    void Cell(const QString& text, std::int64_t repeat = 1);
    // The same for a cell showing an error; its row gives no pair.
    void ErrorCell(const QString& text, std::int64_t repeat = 1);
    // The current row is complete; it stands `repeat` times.
    void EndRow(std::int64_t repeat = 1);
    // Where the next cell of the current row lies, from 0; a place already
    // passed is ignored. Places in between stay empty.
    void MoveToColumn(std::int64_t column);
    // Where the next row lies, from 0, once the current one has ended.
    void MoveToRow(std::int64_t row);

    // The rows so far, without the empty ones at the end and without the
    // empty cells at the end of each row.
    SheetRows Take();
    // The error cells of the rows taken, in their order.
    std::vector<SheetCellError> TakeErrors();

  private:
    void Refuse(const QString& reason) const;
    void AddCells(std::int64_t count);
    void KeepPendingRows();

    const QString& path_;
    SheetRows rows_;
    SheetRow row_;
    std::vector<SheetCellError> errors_;
    std::vector<SheetCellError> rowErrors_;  // of the current row, its place not yet known
    std::int64_t emptyCells_ = 0;            // empty cells in the current row not yet kept
    std::int64_t emptyRows_ = 0;             // empty rows not yet kept
    std::int64_t cells_ = 0;                 // cells kept in all rows
};
