#pragma once
// What the readers of other programs' files share: the byte-order marks,
// words taken as the program keeps them, and the refusals naming the file.

#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>

#include "platform/errors.h"
#include "platform/text_type.h"

// Shared by the readers of other programs' files.
namespace import_text {

// The byte-order mark of UTF-8 text.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// Whether `bytes` begin with a byte-order mark of UTF-16, either way round.
inline bool HasUtf16Mark(std::string_view bytes) {
    const std::string_view first = bytes.substr(0, 2);
    return first == "\xFF\xFE" || first == "\xFE\xFF";
}
// Whether `bytes` begin with the byte-order mark of UTF-8.
inline bool HasUtf8Mark(std::string_view bytes) {
    return bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark;
}

// A word or name of a file as the program keeps it. Throws the refusal
// naming `path` and the word when a character has no Windows-1252 byte or the
// word holds a line break.
Text ToText(const QString& path, QStringView word);
// The same without a refusal: nothing where ToText would refuse the word.
std::optional<Text> TryToText(QStringView word);
// Why ToText would refuse `word` ("Das Wort \"дом\" enthält Zeichen, ..."),
// empty when the program can hold it.
QString WhyNotText(QStringView word);
// The refusal for a file that is broken as a whole, with `reason`.
AppError Refusal(const QString& path, const QString& reason);
// The refusal for a file no reader of the program recognises: what the
// program reads, and `reason`.
AppError NotAList(const QString& path, const QString& reason);

}  // namespace import_text
