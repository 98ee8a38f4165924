/*
 * Opens a spreadsheet archive once, passes it to the reader for its kind, and turns the first
 * sheet's rows and error cells into an ImportTable. IsZipArchive lets a caller check the format
 * before reading.
 */
#include "formats/spreadsheet_file.h"

#include <stdexcept>
#include <utility>

#include "formats/sheet_readers.h"
#include "formats/zip_parts.h"

bool IsZipArchive(std::string_view bytes) {
    // Compares against the four-byte zip local file header signature; input shorter than four
    // bytes never matches.
    return bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

namespace {

SheetContent ReadSheet(const QString& path, ZipParts& zip, SpreadsheetKind kind) {
    switch (kind) {
        case SpreadsheetKind::Ods:
            return ReadOdsSheet(path, zip);
        case SpreadsheetKind::Xlsx:
            return ReadXlsxSheet(path, zip);
    }
    // A kind beside these is no sheet read, never an empty one.
    throw std::logic_error("a sheet of no known kind");
}

}  // namespace

ImportTable ReadSpreadsheetTable(const QString& path, const std::string& bytes,
                                 SpreadsheetKind kind) {
    ZipParts zip(path, bytes);
    SheetContent sheet = ReadSheet(path, zip, kind);
    ImportTable table;
    table.sheetName = std::move(sheet.name);
    table.rows.reserve(sheet.rows.size());
    // Each row's cells are moved into the table and its storage then freed, so the sheet and the
    // table do not both hold every cell at the same time.
    for (SheetRow& row : sheet.rows) {
        table.rows.emplace_back(std::make_move_iterator(row.begin()),
                                std::make_move_iterator(row.end()));
        SheetRow().swap(row);
    }
    for (const SheetCellError& error : sheet.errors) {
        // Within the bounds of a sheet, so they fit.
        table.cellErrors.push_back({static_cast<std::size_t>(error.row),
                                    static_cast<int>(error.column), static_cast<int>(error.columns),
                                    error.shown});
    }
    return table;
}
