// Loading a list into the loaded words, saving the list being built, and
// merging it into the total vocabulary store of its language pair.

#include <QAction>
#include <QFileInfo>
#include <QWidget>

#include "app/main_window.h"
#include "app/panel_steps.h"
#include "app/widget_text.h"
#include "formats/list_formats.h"
#include "formats/table_import.h"
#include "lists/list_file.h"
#include "lists/total_store.h"
#include "platform/busy_cursor.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/finally.h"
#include "platform/guard.h"
#include "platform/text.h"
#include "ui_main_window.h"

namespace {

// The program's own two formats first, the first one preselected; then
// every list at once and the lists of other programs, which are told apart
// by their content.
const QString kOpenFilter = OpenDialogFilter();
// The save dialog lists the old extension; ".pauko1" is appended all the
// same. The entries after it choose the formats of other programs.
const QString kSaveFilter = SaveDialogFilter();

// The file the list is saved to. A file of another program already there is
// replaced only when the learner says so; Nein opens the dialog again. The
// program's own list files are replaced without a question.
std::optional<SaveTarget> ChooseSaveTarget(Dialogs& dialogs) {
    for (;;) {
        int chosenFilter = 0;
        const std::optional<QString> path = dialogs.SaveFile(kSaveFilter, &chosenFilter);
        if (!path) {
            return std::nullopt;
        }
        const SaveTarget target = SavedListTarget(*path, chosenFilter);
        if (IsOwnListFormat(*target.format) || !QFileInfo::exists(target.path) ||
            dialogs.ConfirmReplace(target.path)) {
            return target;
        }
    }
}

}  // namespace

void TForm1::Button1Click() {
    RunLoadSteps([this] { return dialogs_.OpenFile(kOpenFilter, OpenDialog1FileName); }, true);
}

void TForm1::LoadListFromPath(const QString& path) {
    RunLoadSteps([&path] { return std::optional<QString>(path); }, false);
}

void TForm1::LoadStartFiles(const QStringList& paths) {
    // Each file on its own: one that cannot be read is reported and the
    // next one still loads.
    for (const QString& path : paths) {
        RunGuarded(dialogs_, [this, &path] { LoadListFromPath(path); });
    }
}

void TForm1::RunLoadSteps(const std::function<std::optional<QString>()>& choosePath,
                          bool fromDialog) {
    SetOuterWidth(kOuterWidth);
    SetTestModeControlsVisible(false);
    state_.RepeatCounts.clear();
    // Loading always ends in the normal view with the quiz button, also
    // after a cancelled dialog or a file that could not be read.
    const Finally normalView([this] {
        SetNewListControlsVisible(false);
        ui_->Button2->show();
        ui_->Button6->show();
        ui_->Speichern1->setEnabled(false);
        ui_->RichEdit1->hide();
    });
    ReadListIfChosen(choosePath(), fromDialog);
}

void TForm1::ReadListFromOpenDialog() {
    ReadListIfChosen(dialogs_.OpenFile(kOpenFilter, OpenDialog1FileName), true);
}

void TForm1::ReadListIfChosen(const std::optional<QString>& path, bool askForTables) {
    if (!path) {
        return;
    }
    OpenDialog1FileName = *path;
    std::vector<SkippedRow> skipped;
    bool asked = false;
    std::optional<BusyCursor> busy(std::in_place);
    // The window asks without the wait pointer; Escape leaves the loaded
    // words as they are. A file named at start passes it only when it names
    // no languages and none are loaded, or more than two to choose from: a
    // list is never loaded without names.
    const TableChooser askLearner = [this, &path, &busy, &asked, askForTables](
                                        const ImportTable& table,
                                        const TableChoice& preset) -> std::optional<TableChoice> {
        if (!askForTables && !table.chooseLanguages && !preset.firstLanguage.trimmed().isEmpty() &&
            !preset.secondLanguage.trimmed().isEmpty()) {
            return preset;
        }
        busy.reset();
        asked = true;
        std::optional<TableChoice> choice =
            dialogs_.ChooseTableImport(*path, table, preset, ToQString(state_.FirstLanguage),
                                       ToQString(state_.SecondLanguage));
        busy.emplace();
        return choice;
    };
    ReadListFile(*path, state_.FirstLanguage, state_.SecondLanguage, state_.FirstWords,
                 state_.SecondWords, state_.RepeatCounts, &skipped, askLearner);
    busy.reset();
    // Rows of a table that gave no pair are not dropped without a word; the
    // import window has listed them already.
    if (!skipped.empty() && !asked) {
        dialogs_.Message(SkippedRowsMessage(*path, skipped));
    }
}

void TForm1::Button4Click() {
    UpdateAddButton(true);
    if (state_.NewFirstWords.empty() || state_.NewFirstWords.back().empty()) {
        dialogs_.Message(QStringLiteral("Es ist sinnlos, jetzt zu Speichern!!!"));
        return;
    }
    if (const std::optional<SaveTarget> target = ChooseSaveTarget(dialogs_)) {
        {
            const BusyCursor busy;
            WriteListAs(target->path, *target->format, TimeOfDayText(), state_.FirstLanguage,
                        state_.SecondLanguage, state_.NewFirstWords, state_.NewSecondWords);
        }
        dialogs_.Message(QStringLiteral("Es wurde Gespeichert."));
        SetCaption(ui_->Label1, QStringLiteral("Speichern war Erfolgreich."));
    }
    // The store learns the list also when the save dialog was cancelled.
    MergeIntoTotalStore();
}

void TForm1::Laden1Click() {
    if (RenameArmedItem(ui_->Laden1)) {
        return;
    }
    Button1Click();
}

void TForm1::Speichern1Click() {
    if (RenameArmedItem(ui_->Speichern1)) {
        return;
    }
    Button4Click();
}

void TForm1::MergeIntoTotalStore() {
    const BusyCursor busy;
    MergeListIntoStore(state_.DataFolder, TimeOfDayText(), state_.FirstLanguage,
                       state_.SecondLanguage, state_.NewFirstWords, state_.NewSecondWords);
}
