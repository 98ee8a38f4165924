#pragma once
// The Dialogs of the running program, built on Qt's message, input and file
// dialogs.

#include <QPointer>
#include <QWidget>
#include <map>

#include "platform/dialogs.h"

class QFileDialog;

class QtDialogs : public Dialogs {
  public:
    // `parent` is the window the boxes belong to; it may be set later.
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    void Message(const QString& text) override;
    bool Confirm(const QString& text) override;
    bool ConfirmReplace(const QString& path) override;
    bool ConfirmLoss(const QString& text) override;
    bool Warning(const QString& text) override;
    bool WarningOkCancel(const QString& text) override;
    Answer YesNoCancel(const QString& text) override;
    void ErrorReport(const QString& text) override;
    Text Input(const QString& caption, const QString& prompt) override;
    std::optional<QString> OpenFile(const QString& filter, const QString& lastPath) override;
    std::optional<QString> SaveFile(const QString& filter, int* chosenFilter = nullptr) override;
    std::optional<QString> SavePdfFile(const QString& filter) override;
    bool Print(QPrinter& printer) override;
    // The window lives with the lists (formats/import_window.cpp).
    std::optional<TableChoice> ChooseTableImport(const QString& path, const ImportTable& table,
                                                 const TableChoice& preset,
                                                 const QString& knownFirst,
                                                 const QString& knownSecond) override;

  private:
    // A question box with "&Ja" and "&Nein"; `icon` is a QMessageBox::Icon.
    bool AskYesNo(int icon, const QString& title, const QString& text, bool noIsDefault = false);
    // A box with two buttons, the second what Escape and the close box mean;
    // true for the first. The first is the default unless `noIsDefault`.
    // Roles are QMessageBox's.
    bool AskTwoWays(int icon, const QString& title, const QString& text, const QString& yesText,
                    int yesRole, const QString& noText, int noRole, bool noIsDefault = false);

    // Every file dialog is run through here: read-only to the disk, and a
    // save dialog starts in the folder last saved to with its filter.
    std::optional<QString> RunFileDialog(QFileDialog& dialog);

    QPointer<QWidget> parent_;
    // Filter of a save dialog -> folder of the file last saved with it.
    std::map<QString, QString> lastSaveFolders_;
};

// "Vokabeldateien|*.pauko|Alt|*.x" becomes "Vokabeldateien (*.pauko);;Alt (*.x)";
// a description that already names its pattern keeps it as it stands.
QString QtFileFilter(const QString& barFilter);

// The text a message box shows: cut to a length the window system takes (see
// shown_text.h); the program's line separator (LF CR) and a lone CR become
// plain line breaks, so no stray symbol appears; a word longer than 80
// characters gets zero-width spaces so the box can wrap it.
QString DisplayText(const QString& text);
