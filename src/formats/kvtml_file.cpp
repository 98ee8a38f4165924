#include "formats/kvtml_file.h"

#include <QXmlStreamReader>
#include <optional>
#include <utility>

#include "formats/import_text.h"
#include "formats/kvtml_pieces.h"
#include "formats/kvtml_reading.h"
#include "platform/memory_pages.h"

bool HasKvtmlRoot(std::string_view bytes) {
    if (!import_text::HasUtf16Mark(bytes)) {
        std::size_t i = import_text::HasUtf8Mark(bytes) ? import_text::kUtf8Mark.size() : 0;
        while (i < bytes.size() &&
               (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) {
            ++i;
        }
        if (i >= bytes.size() || bytes[i] != '<') {
            return false;
        }
    }
    BytesDevice device(bytes);
    QXmlStreamReader reader(&device);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            return reader.name() == u"kvtml";
        }
    }
    return false;
}

TablePlan ReadKvtml(const QString& path, std::string& bytes) {
    // A large file's entries are read on all cores where that reads them as
    // one pass would; every other file, and one that a piece would read
    // differently, refuse or skip, in one pass.
    TablePlan plan;
    if (std::optional<ImportedList> list = ReadKvtmlInPieces(path, bytes)) {
        ReleaseFront(bytes, bytes.size());
        plan.list = std::move(*list);
        return plan;
    }
    BytesDevice device(bytes, &bytes);
    QXmlStreamReader reader(&device);
    PrepareKvtmlReader(reader);
    plan.list = KvtmlReading(path, reader, KvtmlReading::Refusals::Throw).Run(&plan.skipped);
    RefuseTableWithoutPairs(path, plan);
    return plan;
}
