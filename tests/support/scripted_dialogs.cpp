#include "scripted_dialogs.h"

#include <QPrinter>
#include <QTest>

namespace {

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

QStringList ScriptedDialogs::Texts(Kind kind) const {
    QStringList texts;
    for (const Shown& s : shown_) {
        if (s.kind == kind) {
            texts << s.text;
        }
    }
    return texts;
}

bool ScriptedDialogs::AllAnswersUsed() const {
    return confirms_.empty() && warnings_.empty() && inputs_.empty() && opens_.empty() &&
           saves_.empty() && pdfSaves_.empty() && prints_.empty();
}

void ScriptedDialogs::Clear() {
    shown_.clear();
    confirms_.clear();
    warnings_.clear();
    inputs_.clear();
    opens_.clear();
    saves_.clear();
    pdfSaves_.clear();
    prints_.clear();
    saveFilters_.clear();
}

void ScriptedDialogs::Message(const QString& text) {
    shown_.push_back({Kind::Message, QString(), text});
}

bool ScriptedDialogs::Confirm(const QString& text) {
    shown_.push_back({Kind::Confirm, QString(), text});
    return Next(confirms_, "confirmation", text, false);
}

bool ScriptedDialogs::Warning(const QString& text) {
    shown_.push_back({Kind::Warning, QString(), text});
    return Next(warnings_, "warning", text, false);
}

bool ScriptedDialogs::WarningOkCancel(const QString& text) {
    shown_.push_back({Kind::WarningOkCancel, QString(), text});
    return Next(warnings_, "OK/Cancel warning", text, false);
}

void ScriptedDialogs::ErrorReport(const QString& text) {
    shown_.push_back({Kind::ErrorReport, QString(), text});
}

Text ScriptedDialogs::Input(const QString& caption, const QString& prompt) {
    shown_.push_back({Kind::Input, caption, prompt});
    return Next(inputs_, "input box", prompt, Text());
}

std::optional<QString> ScriptedDialogs::OpenFile(const QString& filter, const QString& lastPath) {
    shown_.push_back({Kind::OpenFile, QString(), filter});
    lastOpenStart_ = lastPath;
    return Next(opens_, "open dialog", filter, std::optional<QString>());
}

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

bool ScriptedDialogs::Print(QPrinter& printer) {
    shown_.push_back({Kind::Print, QString(), QString()});
    const std::optional<QString> path =
        Next(prints_, "print dialog", QString(), std::optional<QString>());
    if (!path) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*path);
    return true;
}
