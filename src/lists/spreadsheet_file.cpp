/*
 * Always refuses an ODS or XLSX spreadsheet: it never reads the bytes and throws NotAList naming
 * the path, with a German reason that names the kind.
 */
#include "lists/spreadsheet_file.h"

ImportTable ReadSpreadsheetTable(const QString& path, const std::string& /*bytes*/,
                                 SpreadsheetKind kind) {
    throw import_text::NotAList(
        path,
        kind == SpreadsheetKind::Ods
            ? QStringLiteral("Tabellen von LibreOffice (.ods) liest diese Fassung noch nicht.")
            : QStringLiteral("Tabellen von Excel (.xlsx) liest diese Fassung noch nicht."));
}
