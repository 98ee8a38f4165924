#pragma once
// One row of the table of list formats (ListFormats()): what a format is
// called, and how a file of it is told, read, written and saved back by the
// list editor. A row is made with every behaviour given, none has a default,
// so a format joins the table with all of them or the build stops; where a
// format has no such behaviour (a spreadsheet is never written), its row
// says so by name. Each behaviour is a std::variant: the code that chooses
// among them visits every alternative, so one added stops the build until
// every choice handles it.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "formats/imported_list.h"
#include "formats/table_import.h"
#include "platform/text_type.h"

// The program's own two formats. Only the name's ending tells them apart,
// and they are the one choice the code makes by a switch.
enum class OwnFormat { Current, Old };

class ListFormatRow;

// The visitor of a behaviour: one lambda for each alternative.
template <class... Handlers>
struct EachOf : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
EachOf(Handlers...) -> EachOf<Handlers...>;

// How a file is told to be of the format.
namespace told {
// By the end of its name alone: the program's own formats.
struct ByName {};
// By its content, whatever its name. A file named as the format whose
// content does not hold it is refused with `misnamed`.
struct ByContent {
    ByContent(bool (*test)(std::string_view bytes), QString refusal)
        : holds(test), misnamed(std::move(refusal)) {}
    bool (*holds)(std::string_view bytes);
    QString misnamed;
};
// By rows parted by a separator: looked for after every other format, as a
// separator may stand in any first line. A file named as the format is read
// as one whatever it holds (a table of one column gives no pair, and says
// why).
struct ByRows {
    explicit ByRows(bool (*test)(std::string_view bytes)) : holds(test) {}
    bool (*holds)(std::string_view bytes);
};
}  // namespace told
using Recognition = std::variant<told::ByContent, told::ByRows, told::ByName>;

// How a file of the format is read.
namespace reads {
// By the program's own reader of that format.
struct Own {
    explicit Own(OwnFormat own) : format(own) {}
    OwnFormat format;
};
// A document of pairs, with the entries that gave none listed as skipped.
// The languages loaded stand where the file names none; `bytes` may be
// spent. A document naming more than two languages is read
// as a table instead (`languages`), so the learner chooses which two; none
// for one of two.
struct Document {
    using Reader = TablePlan (*)(const QString& path, std::string& bytes,
                                 const QString& loadedFirst, const QString& loadedSecond);
    using Languages = std::optional<ImportTable> (*)(const std::string& bytes);
    Document(Reader reader, Languages table) : pairs(reader), languages(table) {}
    Reader pairs;
    Languages languages;
};
// A table: its cells, parted by `separator` unless that is null, the
// markup of Anki's fields kept with `keepMarkup`; the pairs are taken from
// them as the learner or the presets choose. The table can be read again
// while `bytes` live.
struct Table {
    using Reader = ImportTable (*)(const QString& path, const std::string& bytes, QChar separator,
                                   bool keepMarkup);
    explicit Table(Reader reader) : cells(reader) {}
    Reader cells;
};
}  // namespace reads
using Reading = std::variant<reads::Own, reads::Document, reads::Table>;

// How a list is written in the format: whole pairs only, through the
// checked writer; throws the create error.
namespace writes {
struct With {
    using Writer = void (*)(const QString& path, const Text& timeStamp, const Text& firstLanguage,
                            const Text& secondLanguage, const TextList& firstWords,
                            const TextList& secondWords);
    explicit With(Writer writer) : list(writer) {}
    Writer list;
};
// Never: the program reads such files and leaves them as they are.
struct Never {};
}  // namespace writes
using Writing = std::variant<writes::With, writes::Never>;

// What the list editor's Ctrl+S does with a file of the format.
namespace saved {
// Writes it whole in the format: the program's own.
struct Whole {};
// Changes the document in place, keeping everything it holds beside the
// pairs; a document that cannot be kept is written anew in the format.
struct InPlace {};
// Writes the table back in the dialect it was read in; one that cannot be
// kept is written anew in the format `rewrittenAs` names for its bytes.
struct AsTable {
    using Choice = const ListFormatRow& (*)(std::string_view bytes);
    explicit AsTable(Choice choice) : rewrittenAs(choice) {}
    Choice rewrittenAs;
};
// Never writes it: offers a copy in the program's format beside it.
struct CopyBeside {};
}  // namespace saved
using SaveBack = std::variant<saved::AsTable, saved::Whole, saved::InPlace, saved::CopyBeside>;

// None of the behaviours has a default: each variant's first alternative
// needs its function, so `{}` gives no row a behaviour it does not name.
static_assert(!std::is_default_constructible_v<Recognition> &&
              !std::is_default_constructible_v<Reading> &&
              !std::is_default_constructible_v<Writing> &&
              !std::is_default_constructible_v<SaveBack>);

// What a format is called and where it is offered.
struct FormatNames {
    // The name the dialogs and the help give it, and the entry of the open
    // dialog it is listed under ("Tabellen" for every table).
    QString name;
    QString openEntry;
    // Name endings, lower case, the first appended when saving.
    QStringList endings;
    // The media type the desktop entry and the AppStream file claim for
    // it; empty for one not claimed (any text file is no list).
    QString mediaType;
    // Offered in the save dialog after the program's own format.
    bool saveEntry;
};

class ListFormatRow {
  public:
    ListFormatRow(FormatNames names, Recognition recognition, Reading reading, Writing writing,
                  SaveBack savedBack)
        : name(std::move(names.name)),
          openEntry(std::move(names.openEntry)),
          endings(std::move(names.endings)),
          mediaType(std::move(names.mediaType)),
          saveEntry(names.saveEntry),
          recognition(std::move(recognition)),
          reading(reading),
          writing(writing),
          savedBack(savedBack) {}

    QString name;
    QString openEntry;
    QStringList endings;
    QString mediaType;
    bool saveEntry;

    Recognition recognition;
    Reading reading;
    Writing writing;
    SaveBack savedBack;

    // Which of the program's own formats the row is; none for another
    // program's.
    std::optional<OwnFormat> Own() const {
        const auto* own = std::get_if<reads::Own>(&reading);
        return own ? std::optional<OwnFormat>(own->format) : std::nullopt;
    }
    bool Writable() const { return std::holds_alternative<writes::With>(writing); }
};
static_assert(!std::is_default_constructible_v<ListFormatRow>);
