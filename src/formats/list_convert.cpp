/*
 * Converts a list file from one format to another. Every refusal comes before anything is read.
 * The target's ending must name a writable format, the target must not be the source file itself,
 * and an existing target is replaced only with the overwrite flag. The source is then read whole
 * by the list reader and written in the target's format. Because writing starts only after reading
 * has returned, a read error leaves the target untouched. The skipped table rows are passed back
 * to the caller.
 */
#include "formats/list_convert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "formats/list_formats.h"
#include "lists/list_file.h"
#include "platform/errors.h"
#include "platform/text.h"

std::vector<SkippedRow> ConvertListFile(const QString& source, const QString& target,
                                        const Text& timeStamp, bool overwrite, QChar separator) {
    // This is null both for an unknown ending and for a format that is never written. The message
    // lists the writable endings joined with "und" instead of "oder".
    const ListFormatRow* const format = FormatOfTargetName(target);
    if (!format) {
        throw AppError(QStringLiteral("Das Format von %1 ist an der Endung nicht zu erkennen. "
                                      "Möglich sind %2.")
                           .arg(QDir::toNativeSeparators(target),
                                WritableEndingsText().replace(QStringLiteral(" oder "),
                                                              QStringLiteral(" und "))));
    }
    // The same file under another name or through a link is still the
    // source: compared by the file, not the name.
    std::error_code error;
    // With the error_code overload, a path that does not exist yet sets `error` and gives false,
    // so a new target passes this test.
    if (std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(source).toStdString()),
                                    std::filesystem::path(QFile::encodeName(target).toStdString()),
                                    error)) {
        throw AppError(
            QStringLiteral("%1 ist dieselbe Datei wie %2. Paukomat schreibt eine "
                           "Liste nie über die Datei, aus der sie stammt; nichts wurde "
                           "geschrieben.")
                .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(source)));
    }
    // This runs only after the same-file test, so `overwrite` can never let a list replace its own
    // source.
    if (!overwrite && QFileInfo(target).exists()) {
        throw AppError(QStringLiteral("Die Datei %1 gibt es schon; sie wird nur mit --overwrite "
                                      "ersetzt. Nichts wurde geschrieben.")
                           .arg(QDir::toNativeSeparators(target)));
    }
    ListFileContents list;
    list.firstLanguage = FromQString(QStringLiteral("Erste Sprache"));
    list.secondLanguage = FromQString(QStringLiteral("Zweite Sprache"));
    std::vector<SkippedRow> skipped;
    // The read repeat counts are not passed to the writer, so the target holds no counts.
    ReadListFile(source, list.firstLanguage, list.secondLanguage, list.firstWords, list.secondWords,
                 list.repeatCounts, &skipped, TableChooser(), separator);
    WriteListAs(target, *format, timeStamp, list.firstLanguage, list.secondLanguage,
                list.firstWords, list.secondWords);
    return skipped;
}
