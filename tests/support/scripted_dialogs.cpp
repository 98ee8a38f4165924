/*
 * Stands in for the program's dialogs in tests. Each override first appends what the box would
 * show to shown_, then takes its answer from the front of its own queue through Next, so answers
 * are used per kind of box in the order the test queued them. When a queue is empty the running
 * test fails, naming the box and its text, and a default is returned: false, Cancel, an empty Text
 * or no path. Print and ChooseTableImport also turn the queued answer into what the real dialog
 * would leave behind.
 */
#include "scripted_dialogs.h"

#include <QFileInfo>
#include <QPageRanges>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QTest>

namespace {

// `what` and `text` only name the box in the failure. qFail records the failure and returns, so
// the fallback goes back to the code under test, which keeps running.
template <typename T>
T Next(std::deque<T>& queue, const char* what, const QString& text, T fallback) {
    if (queue.empty()) {
        const QByteArray message = QByteArray("unexpected ") + what + ": " + text.toUtf8();
        QTest::qFail(message.constData(), __FILE__, __LINE__);
        return fallback;
    }
    // Into the fallback, which is there already: an optional moved into a
    // new one trips GCC's -Wmaybe-uninitialized in optimised builds.
    fallback = std::move(queue.front());
    queue.pop_front();
    return fallback;
}

}  // namespace

// Walks shown_ in order, so the texts keep the order in which the boxes appeared.
QStringList ScriptedDialogs::Texts(Kind kind) const {
    QStringList texts;
    for (const Shown& s : shown_) {
        if (s.kind == kind) {
            texts << s.text;
        }
    }
    return texts;
}

// True when every answer queue is empty; the save-filter indices, queued together with each save
// answer, are not checked.
bool ScriptedDialogs::AllAnswersUsed() const {
    return confirms_.empty() && replaces_.empty() && losses_.empty() && warnings_.empty() &&
           threeWays_.empty() && inputs_.empty() && opens_.empty() && saves_.empty() &&
           pdfSaves_.empty() && prints_.empty() && imports_.empty();
}

// Empties the record and the queues; lastOpenStart_, lastImportPreset_ and the last known
// languages keep their values.
void ScriptedDialogs::Clear() {
    shown_.clear();
    confirms_.clear();
    replaces_.clear();
    losses_.clear();
    warnings_.clear();
    threeWays_.clear();
    inputs_.clear();
    opens_.clear();
    saves_.clear();
    pdfSaves_.clear();
    prints_.clear();
    imports_.clear();
    saveFilters_.clear();
}

void ScriptedDialogs::Message(const QString& text) {
    shown_.push_back({Kind::Message, QString(), text});
}

bool ScriptedDialogs::Confirm(const QString& text) {
    shown_.push_back({Kind::Confirm, QString(), text});
    return Next(confirms_, "confirmation", text, false);
}

// Records the question built from `path`, so tests compare it against the wording the program
// shows.
bool ScriptedDialogs::ConfirmReplace(const QString& path) {
    const QString text = ReplaceQuestion(path);
    shown_.push_back({Kind::ConfirmReplace, QString(), text});
    return Next(replaces_, "question before replacing", text, false);
}

bool ScriptedDialogs::ConfirmLoss(const QString& text) {
    shown_.push_back({Kind::ConfirmLoss, QString(), text});
    return Next(losses_, "question before data is given up", text, false);
}

bool ScriptedDialogs::Warning(const QString& text) {
    shown_.push_back({Kind::Warning, QString(), text});
    return Next(warnings_, "warning", text, false);
}

// Shares warnings_ with Warning, so answers for both kinds come from one queue in one order.
bool ScriptedDialogs::WarningOkCancel(const QString& text) {
    shown_.push_back({Kind::WarningOkCancel, QString(), text});
    return Next(warnings_, "OK/Cancel warning", text, false);
}

Dialogs::Answer ScriptedDialogs::YesNoCancel(const QString& text) {
    shown_.push_back({Kind::YesNoCancel, QString(), text});
    return Next(threeWays_, "Ja/Nein/Abbrechen question", text, Answer::Cancel);
}

void ScriptedDialogs::ErrorReport(const QString& text) {
    shown_.push_back({Kind::ErrorReport, QString(), text});
}

// The caption goes into Shown::caption and the prompt into text; a failure names the prompt.
Text ScriptedDialogs::Input(const QString& caption, const QString& prompt) {
    shown_.push_back({Kind::Input, caption, prompt});
    return Next(inputs_, "input box", prompt, Text());
}

std::optional<QString> ScriptedDialogs::OpenFile(const QString& filter, const QString& lastPath) {
    shown_.push_back({Kind::OpenFile, QString(), filter});
    lastOpenStart_ = lastPath;
    return Next(opens_, "open dialog", filter, std::optional<QString>());
}

// A filter index is taken even when no path answer is left; with none queued it is 0, and it is
// written only when `chosenFilter` is given.
std::optional<QString> ScriptedDialogs::SaveFile(const QString& filter, int* chosenFilter) {
    shown_.push_back({Kind::SaveFile, QString(), filter});
    const int chosen = saveFilters_.empty() ? 0 : saveFilters_.front();
    if (!saveFilters_.empty()) {
        saveFilters_.pop_front();
    }
    if (chosenFilter != nullptr) {
        *chosenFilter = chosen;
    }
    return Next(saves_, "save dialog", filter, std::optional<QString>());
}

std::optional<QString> ScriptedDialogs::SavePdfFile(const QString& filter) {
    shown_.push_back({Kind::SavePdfFile, QString(), filter});
    return Next(pdfSaves_, "PDF save dialog", filter, std::optional<QString>());
}

// Records the preset as "printer|paper|copies"; the printer name is left empty unless the output
// is native, e.g. "|A4|1" for PDF output on A4 with one copy.
bool ScriptedDialogs::Print(QPrinter& printer) {
    const QString preset =
        QStringLiteral("%1|%2|%3")
            .arg(printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName()
                                                                  : QString(),
                 QPageSize::key(printer.pageLayout().pageSize().id()))
            .arg(printer.copyCount());
    shown_.push_back({Kind::Print, preset, QString()});
    const std::optional<PrintAnswer> answer =
        Next(prints_, "print dialog", QString(), std::optional<PrintAnswer>());
    if (!answer) {
        return false;
    }
    // Tries every page size id and sets the one whose key equals `paper`; an unknown key leaves
    // the paper as preset.
    if (!answer->paper.isEmpty()) {
        for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
            const auto size = static_cast<QPageSize::PageSizeId>(id);
            if (QPageSize::key(size) == answer->paper) {
                printer.setPageSize(QPageSize(size));
            }
        }
    }
    // Zero copies keeps the preset count.
    if (answer->copies > 0) {
        printer.setCopyCount(answer->copies);
    }
    if (answer->file.isEmpty()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(answer->printer);
    } else {
        // An existing file is asked about once through ConfirmReplace, which uses an answer from
        // replaces_; Nein ends the print with false.
        if (QFileInfo::exists(answer->file) && !ConfirmReplace(answer->file)) {
            return false;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer->file);
    }
    // After the printer: each queue has its own choices.
    printer.setCollateCopies(answer->collate);
    printer.setDuplex(answer->twoSided ? QPrinter::DuplexLongSide : QPrinter::DuplexNone);
    // Parsed by QPageRanges::fromString, e.g. "1-2,4"; empty leaves the print range alone.
    if (!answer->pages.isEmpty()) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(QPageRanges::fromString(answer->pages));
    }
    printer.setPageOrder(answer->reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    // Set only when the printer has a print engine to take the property.
    if (!answer->cupsOptions.isEmpty() && printer.printEngine() != nullptr) {
        printer.printEngine()->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00),
                                           answer->cupsOptions);
    }
    return true;
}

// Records the path and keeps the preset and known languages for the test to inspect; the table
// itself is not used.
std::optional<TableChoice> ScriptedDialogs::ChooseTableImport(const QString& path,
                                                              const ImportTable& /*table*/,
                                                              const TableChoice& preset,
                                                              const QString& knownFirst,
                                                              const QString& knownSecond) {
    shown_.push_back({Kind::ImportTable, QString(), path});
    lastImportPreset_ = preset;
    lastKnownFirst_ = knownFirst;
    lastKnownSecond_ = knownSecond;
    const ImportAnswer answer =
        Next(imports_, "import window", path, ImportAnswer{false, std::nullopt});
    // A preset answer hands back the preset as shown; otherwise the test's own choice, or nothing
    // for Escape.
    return answer.preset ? std::optional<TableChoice>(preset) : answer.choice;
}
