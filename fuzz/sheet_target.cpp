// Fuzz target: any bytes read as an .ods and as an .xlsx file. A sheet is
// refused in German or read into rows within a sheet's bounds, whose cells
// hold no line break or tab.

#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/sheet_readers.h"
#include "fuzz_check.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const QString path = QStringLiteral("blatt");
    using Reader = SheetContent (*)(const QString&, const std::string&);
    for (const Reader read : {Reader(&ReadOdsSheet), Reader(&ReadXlsxSheet)}) {
        SheetContent sheet;
        try {
            sheet = read(path, bytes);
        } catch (const AppError&) {
            continue;
        }
        FUZZ_CHECK(static_cast<std::int64_t>(sheet.rows.size()) <= sheet_limits::kMaxRows);
        FUZZ_CHECK(sheet.rows.empty() || !sheet.rows.back().empty());
        for (const SheetRow& row : sheet.rows) {
            FUZZ_CHECK(static_cast<std::int64_t>(row.size()) <= sheet_limits::kMaxColumns);
            FUZZ_CHECK(row.empty() || !row.back().isEmpty());
            for (const QString& cell : row) {
                FUZZ_CHECK(cell.size() <= sheet_limits::kMaxCellLength);
                FUZZ_CHECK(!cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r')) &&
                           !cell.contains(QLatin1Char('\t')));
            }
        }
    }
    return 0;
}
