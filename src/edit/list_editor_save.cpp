// The editor window's saving: Ctrl+S, "Speichern unter...", the copy of a
// file never written, and the merge into the store after every write.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <filesystem>
#include <system_error>

#include "edit/list_editor.h"
#include "edit/list_table_model.h"
#include "lists/total_store.h"
#include "platform/busy_cursor.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_paths.h"

namespace {

constexpr int kMessageMs = 6000;

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Whether two names reach the file being edited: the same name as written
// or made absolute, or a link to it.
bool SameFileAs(const QString& a, const QString& b) {
    if (QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath()) {
        return true;
    }
    std::error_code error;
    return std::filesystem::equivalent(QFile::encodeName(a).toStdString(),
                                       QFile::encodeName(b).toStdString(), error);
}

}  // namespace

bool ListEditor::Save() {
    if (file_.copyOnly) {
        return SaveCopy();
    }
    if (!KeepsWholeFile(file_) && !replaceAgreed_) {
        if (!dialogs_.ConfirmLoss(
                QStringLiteral("Die Datei %1 gehört einem anderen Programm. Paukomat "
                               "schreibt nur die Sprachen und die Wortpaare hinein; "
                               "was sonst darin steht, geht verloren. Ersetzen?")
                    .arg(Native(file_.path)))) {
            return false;
        }
        replaceAgreed_ = true;
    }
    if (ChangedOnDisk(file_) &&
        !dialogs_.ConfirmLoss(QStringLiteral("Die Datei %1 wurde geändert, seit sie hier geöffnet "
                                             "wurde, wohl von einem anderen Programm. Trotzdem mit "
                                             "diesem Stand überschreiben?")
                                  .arg(Native(file_.path)))) {
        return false;
    }
    // A list saved unchanged keeps its time stamp, so the file stays the same.
    const bool sameTime = !list_.IsModified() && !file_.timeStamp.empty();
    return WriteTo(file_, sameTime ? file_.timeStamp : TimeOfDayText());
}

bool ListEditor::SaveCopy() {
    const QString copy = CopyPathOf(file_.path);
    if (!dialogs_.Confirm(QStringLiteral("Paukomat schreibt keine Tabellendokumente: %1 bleibt, "
                                         "wie es ist. Die Liste stattdessen als Vokabeldatei "
                                         "daneben speichern, als %2?")
                              .arg(Native(file_.path), Native(copy)))) {
        return false;
    }
    if (FileExists(copy) && !dialogs_.ConfirmReplace(copy)) {
        return false;
    }
    EditedFile next = file_;
    next.path = copy;
    next.format = &OwnListFormat(OwnFormat::Current);
    next.copyOnly = false;
    next.table.reset();
    next.kvtml.reset();
    next.timeStamp.clear();
    return WriteTo(next, TimeOfDayText());
}

bool ListEditor::SaveAs() {
    int chosenFilter = 0;
    const std::optional<QString> chosen = dialogs_.SaveFile(EditSaveFilter(), &chosenFilter);
    if (!chosen) {
        return false;
    }
    const SaveTarget target = EditSaveTarget(*chosen, chosenFilter);
    if (SameFileAs(*chosen, file_.path) || SameFileAs(target.path, file_.path)) {
        // Onto the file being edited, also one whose ending names no format
        // written (Anki's ".txt"): the save of Ctrl+S, with its questions.
        return Save();
    }
    if (FileExists(target.path) && !dialogs_.ConfirmReplace(target.path)) {
        return false;
    }
    EditedFile next = file_;
    next.path = target.path;
    next.format = target.format;
    next.timeStamp.clear();
    next.table.reset();  // another file: written in the format its name asks
    next.kvtml.reset();
    next.copyOnly = false;
    replaceAgreed_ = WriteTo(next, TimeOfDayText());
    return replaceAgreed_;
}

bool ListEditor::WriteTo(EditedFile target, const Text& timeStamp) {
    // The word blocks of a list file are made once, for the file and the
    // store alike.
    WordBlockBytes blocks;
    {
        const BusyCursor busy;
        if (KeepsCounts(target.format)) {
            blocks = WordBlocksOf(target.path, list_);
        }
        SaveEditedList(target, list_, timeStamp, blocks);
    }
    // Written: from now on the window edits that file.
    file_ = std::move(target);
    model_->SetCountsEditable(KeepsCounts(file_.format));
    list_.MarkSaved();
    UpdateTitle();
    statusBar()->showMessage(QStringLiteral("Gespeichert: %1").arg(Native(file_.path)), kMessageMs);
    MergeIntoStore(std::move(blocks));
    CardsFollowWords();
    return true;
}

void ListEditor::CardsFollowWords() {
    const std::vector<RenamedPair> renamed = savedWords_.Renamed(list_);
    try {
        const int followed = FollowRenamedPairsIn(dataFolder_, savedWords_.Language(0),
                                                  savedWords_.Language(1), renamed);
        savedWords_ = SavedWords(list_);
        if (followed > 0) {
            QString shown = statusBar()->currentMessage();
            if (!shown.endsWith('.')) {
                shown += '.';
            }
            statusBar()->showMessage(shown + QStringLiteral(" Lernkarten mit geänderten Wörtern "
                                                            "behalten ihren Lernstand: %L1.")
                                                 .arg(followed),
                                     kMessageMs);
        }
    } catch (const AppError& error) {
        // The cards stay with the old words; the next save tries again.
        dialogs_.Message(QStringLiteral("Die Liste wurde in %1 gespeichert. Der Lernstand der "
                                        "geänderten Wörter wurde aber nicht übernommen: %2 Er "
                                        "bleibt bei den alten Wörtern erhalten; beim nächsten "
                                        "Speichern wird es noch einmal versucht.")
                             .arg(Native(file_.path), ErrorReportText(error.message())));
    }
}

void ListEditor::MergeIntoStore(WordBlockBytes blocks) {
    // The store learns the list as at every save; its words stay there, also
    // those taken out of the list. The file is written by now: what stops
    // the merge is told as such, never as a failed save.
    const Text& first = list_.Language(0);
    const Text& second = list_.Language(1);
    if (first.empty() || second.empty()) {
        statusBar()->showMessage(
            QStringLiteral("Gespeichert: %1. Ohne die Namen beider Sprachen kommt die Liste "
                           "nicht in den Gesamtwortschatz.")
                .arg(Native(file_.path)),
            kMessageMs);
        return;
    }
    try {
        const BusyCursor busy;
        if (!KeepsCounts(file_.format)) {
            blocks = WordBlocksOf(StorePath(dataFolder_, first, second), list_);
        }
        MergeListIntoStore(dataFolder_, TimeOfDayText(), first, second, std::move(blocks));
    } catch (const AppError& error) {
        dialogs_.Message(QStringLiteral("Die Liste wurde in %1 gespeichert, aber nicht in den "
                                        "Gesamtwortschatz übernommen: %2")
                             .arg(Native(file_.path), ErrorReportText(error.message())));
    }
}
