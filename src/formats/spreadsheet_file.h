#pragma once
// The sheets of LibreOffice Calc (.ods) and Excel (.xlsx): zip archives of
// XML, read with QuaZip and QXmlStreamReader.

#include <QString>
#include <string>
#include <string_view>

#include "formats/table_import.h"

// Whether `bytes` begin as a zip archive, as both kinds of sheet do.
bool IsZipArchive(std::string_view bytes);

enum class SpreadsheetKind { Ods, Xlsx };

// The first sheet's cells as rows (QStringList per row, trailing empty cells
// dropped). Throws the German refusal for a broken archive or sheet.
ImportTable ReadSpreadsheetTable(const QString& path, const std::string& bytes,
                                 SpreadsheetKind kind);
