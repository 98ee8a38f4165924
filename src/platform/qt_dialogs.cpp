#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

#include "platform/cp1252_validator.h"
#include "platform/shown_text.h"
#include "platform/text.h"

QString QtFileFilter(const QString& barFilter) {
    const QStringList parts = barFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (description.contains(QLatin1Char('(')) ? description
                                                           : description + " (" + patterns + ")");
    }
    return filters.join(QStringLiteral(";;"));
}

namespace {

// A box's label wraps only between words, so one long word from a file would
// make the box wider than the screen, its buttons out of reach. A zero-width
// space every kLongestWord characters of such a word lets it wrap there.
constexpr int kLongestWord = 80;

QString BreakLongWords(const QString& text) {
    QString out;
    int run = 0;
    for (QChar c : text) {
        if (c.isSpace()) {
            run = 0;
        } else if (++run > kLongestWord) {
            out += QChar(0x200B);
            run = 1;
        }
        out += c;
    }
    return out;
}

}  // namespace

QString DisplayText(const QString& text) {
    QString out = ShownText(text);
    out.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return BreakLongWords(out);
}

namespace {

// Longer than any prompt the program itself composes around short words.
constexpr int kWrappedPromptLength = 200;

QString ProgramTitle() {
    return QApplication::applicationName();
}

// A message quotes captions, words and paths: shown as typed, never as
// markup, its line breaks kept.
void ShowPlain(QMessageBox& box, const QString& text) {
    box.setTextFormat(Qt::PlainText);
    box.setText(DisplayText(text));
}

}  // namespace

void QtDialogs::Message(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, ProgramTitle(), QString(), QMessageBox::Ok, parent_);
    ShowPlain(box, text);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

bool QtDialogs::Confirm(const QString& text) {
    return AskYesNo(QMessageBox::Question, QStringLiteral("Bestätigung"), text);
}

bool QtDialogs::ConfirmReplace(const QString& path) {
    // Replacing is the step that cannot be undone, so Enter keeps the file.
    return AskTwoWays(QMessageBox::Warning, QStringLiteral("Bestätigung"), ReplaceQuestion(path),
                      QStringLiteral("&Ja"), QMessageBox::YesRole, QStringLiteral("&Nein"),
                      QMessageBox::NoRole, true);
}

bool QtDialogs::ConfirmLoss(const QString& text) {
    return AskYesNo(QMessageBox::Warning, QStringLiteral("Bestätigung"), text, true);
}

bool QtDialogs::Warning(const QString& text) {
    // The warning asks before the settings are deleted: Enter keeps them.
    return AskYesNo(QMessageBox::Warning, QStringLiteral("Warnung"), text, true);
}

bool QtDialogs::WarningOkCancel(const QString& text) {
    return AskTwoWays(QMessageBox::Warning, QStringLiteral("Warnung"), text, QStringLiteral("OK"),
                      QMessageBox::AcceptRole, QStringLiteral("Abbrechen"),
                      QMessageBox::RejectRole);
}

Dialogs::Answer QtDialogs::YesNoCancel(const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Bestätigung"), QString(),
                    QMessageBox::NoButton, parent_);
    ShowPlain(box, text);
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) {
        return Answer::Yes;
    }
    return box.clickedButton() == no ? Answer::No : Answer::Cancel;
}

bool QtDialogs::AskYesNo(int icon, const QString& title, const QString& text, bool noIsDefault) {
    return AskTwoWays(icon, title, text, QStringLiteral("&Ja"), QMessageBox::YesRole,
                      QStringLiteral("&Nein"), QMessageBox::NoRole, noIsDefault);
}

bool QtDialogs::AskTwoWays(int icon, const QString& title, const QString& text,
                           const QString& yesText, int yesRole, const QString& noText, int noRole,
                           bool noIsDefault) {
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), title, QString(), QMessageBox::NoButton,
                    parent_);
    ShowPlain(box, text);
    QPushButton* yes = box.addButton(yesText, static_cast<QMessageBox::ButtonRole>(yesRole));
    QPushButton* no = box.addButton(noText, static_cast<QMessageBox::ButtonRole>(noRole));
    box.setDefaultButton(noIsDefault ? no : yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void QtDialogs::ErrorReport(const QString& text) {
    QMessageBox box(QMessageBox::Critical, ProgramTitle(), QString(), QMessageBox::Ok, parent_);
    ShowPlain(box, text);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

Text QtDialogs::Input(const QString& caption, const QString& prompt) {
    QInputDialog dialog(parent_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(ShownTitle(caption));
    dialog.setLabelText(DisplayText(prompt));
    // The prompt quotes words from lists: shown as typed, never as markup.
    if (auto* label = dialog.findChild<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
    }
    dialog.setTextValue(QString());
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        edit->setValidator(new Cp1252Validator(edit));
    }
    // Wrapped, a prompt holding a long word from a file keeps the box on
    // the screen (see DisplayText).
    if (prompt.size() > kWrappedPromptLength) {
        if (auto* label = dialog.findChild<QLabel*>()) {
            label->setWordWrap(true);
        }
    }
    if (dialog.exec() != QDialog::Accepted) {
        return Text();
    }
    return FromQString(dialog.textValue());
}

std::optional<QString> QtDialogs::OpenFile(const QString& filter, const QString& lastPath) {
    // The first time the dialog opens in the home folder, later where the
    // last chosen file is.
    const QString start = lastPath.isEmpty() ? QDir::homePath() : lastPath;
    QFileDialog dialog(parent_, QStringLiteral("Öffnen"), start, QtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The learner may type the name of a file that does not exist; reading
    // it then reports the error.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!lastPath.isEmpty()) {
        dialog.selectFile(lastPath);
    }
    return RunFileDialog(dialog);
}

std::optional<QString> QtDialogs::SaveFile(const QString& filter, int* chosenFilter) {
    QFileDialog dialog(parent_, QStringLiteral("Speichern unter"), QDir::homePath(),
                       QtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The caller appends the extension itself and replaces without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const std::optional<QString> chosen = RunFileDialog(dialog);
    if (chosen && chosenFilter != nullptr) {
        *chosenFilter = std::max(
            0, static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter())));
    }
    return chosen;
}

std::optional<QString> QtDialogs::RunFileDialog(QFileDialog& dialog) {
    // Qt's file dialog offers Delete on any file or folder, and a folder
    // goes with all it holds, past every trash. Here a file dialog only
    // chooses a path: its view of the disk is read-only, which takes
    // renaming and new folders away too. Always Qt's own dialog, so this
    // holds on every desktop and no desktop dialog brings a delete of its
    // own.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ReadOnly, true);

    // A save dialog opens where the learner last saved a file of its kind
    // in this run; the kind is told by the filter. A bare name typed there
    // lands in that folder.
    const bool saving = dialog.acceptMode() == QFileDialog::AcceptSave;
    const QString kind = dialog.nameFilters().join(QStringLiteral(";;"));
    if (saving) {
        const auto last = lastSaveFolders_.find(kind);
        if (last != lastSaveFolders_.end()) {
            dialog.setDirectory(last->second);
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    if (saving) {
        lastSaveFolders_[kind] = QFileInfo(chosen).absolutePath();
    }
    return chosen;
}

std::optional<QString> QtDialogs::SavePdfFile(const QString& filter) {
    // The same dialog as every other file the program saves.
    return SaveFile(filter);
}

bool QtDialogs::Print(QPrinter& printer) {
    QPrintDialog dialog(&printer, parent_);
    // Pages can be chosen; there is no selection or current page to print.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}
