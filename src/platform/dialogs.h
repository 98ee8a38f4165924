#pragma once
// Every modal box the program shows goes through this interface, so handlers
// run in tests with scripted answers and no person at the screen.

#include <QDir>
#include <QString>
#include <optional>

#include "platform/text_type.h"

class QPrinter;
struct ImportTable;
struct TableChoice;

// The question ConfirmReplace asks about `path`.
inline QString ReplaceQuestion(const QString& path) {
    return QStringLiteral("Die Datei %1 existiert bereits. Ersetzen?")
        .arg(QDir::toNativeSeparators(path));
}

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // Plain message box: the program's title, no icon, "OK".
    virtual void Message(const QString& text) = 0;
    // "Bestätigung", question icon, "&Ja" / "&Nein". True for Ja.
    virtual bool Confirm(const QString& text) = 0;
    // Before a file of another program at `path` is replaced: "Die Datei …
    // existiert bereits. Ersetzen?", "&Ja" / "&Nein", Nein the default. True
    // for Ja; Nein, Escape and the close box keep the file.
    virtual bool ConfirmReplace(const QString& path) = 0;
    // A question whose "Ja" overwrites or gives up data: "Bestätigung",
    // warning icon, "&Ja" / "&Nein", Nein the default. True for Ja; Enter,
    // Escape and the close box keep the data.
    virtual bool ConfirmLoss(const QString& text) = 0;
    // "Warnung", warning icon, Yes / No, No the default (the one warning
    // asks whether to delete). True for Yes.
    virtual bool Warning(const QString& text) = 0;
    // "Warnung", warning icon, "OK" / "Abbrechen". True for OK; closing the
    // box otherwise counts as Abbrechen.
    virtual bool WarningOkCancel(const QString& text) = 0;
    // "Bestätigung", question icon, "&Ja" / "&Nein" / "Abbrechen"; Escape and
    // closing the box count as Abbrechen.
    enum class Answer { Yes, No, Cancel };
    virtual Answer YesNoCancel(const QString& text) = 0;
    // The standard error report: error icon, the program's title, the text.
    virtual void ErrorReport(const QString& text) = 0;
    // Input box with an empty default: Cancel gives the empty text too. Only
    // characters that Windows-1252 holds can be typed.
    virtual Text Input(const QString& caption, const QString& prompt) = 0;

    // File dialogs: the chosen path, or nothing when cancelled. Filters are
    // in the "Beschreibung|*.muster|..." form.
    virtual std::optional<QString> OpenFile(const QString& filter, const QString& lastPath) = 0;
    // `chosenFilter`, when given, receives the index of the filter entry
    // chosen, from 0.
    virtual std::optional<QString> SaveFile(const QString& filter, int* chosenFilter = nullptr) = 0;
    // The save dialog for a PDF document; the caller appends ".pdf".
    virtual std::optional<QString> SavePdfFile(const QString& filter) = 0;
    // The print dialog, which sets up `printer`. True when the user chose to
    // print, false for Cancel.
    virtual bool Print(QPrinter& printer) = 0;

    // "Tabelle importieren" for the table read from `path`: its first rows,
    // starting from `preset`; `knownFirst` and `knownSecond` name the
    // languages of a table without a row of names (those of the words
    // already loaded, or empty). The choice the learner loads with Enter, or
    // nothing for Escape. A choice given back names both languages.
    virtual std::optional<TableChoice> ChooseTableImport(const QString& path,
                                                         const ImportTable& table,
                                                         const TableChoice& preset,
                                                         const QString& knownFirst,
                                                         const QString& knownSecond) = 0;
};
