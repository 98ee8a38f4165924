#pragma once
// Dialogs for tests: answers come from queues filled by the test, every box
// shown is recorded, and a box nobody expected fails the running test.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "formats/table_import.h"
#include "platform/dialogs.h"

class ScriptedDialogs : public Dialogs {
  public:
    enum class Kind {
        Message,
        Confirm,
        Warning,
        ErrorReport,
        Input,
        OpenFile,
        SaveFile,
        WarningOkCancel,
        SavePdfFile,
        Print,
        ConfirmReplace,
        ImportTable,
        YesNoCancel,
        ConfirmLoss
    };

    struct Shown {
        Kind kind;
        // Input boxes: the caption; the print dialog: what it showed preset,
        // "printer|paper|copies".
        QString caption;
        QString text;  // message text, prompt or filter
    };

    // Answers, used in the order given.
    void AnswerConfirm(bool yes) { confirms_.push_back(yes); }
    // Whether a file of another program is replaced (text: the question).
    void AnswerReplace(bool yes) { replaces_.push_back(yes); }
    // A question whose "Ja" overwrites or gives up data (ConfirmLoss).
    void AnswerLoss(bool yes) { losses_.push_back(yes); }
    void AnswerWarning(bool yes) { warnings_.push_back(yes); }  // also OK / Abbrechen
    void AnswerYesNoCancel(Answer answer) { threeWays_.push_back(answer); }
    void AnswerInput(const Text& text) { inputs_.push_back(text); }
    void AnswerOpen(std::optional<QString> path) { opens_.push_back(std::move(path)); }
    // `filter`: the index of the filter entry the save dialog reports chosen.
    void AnswerSave(std::optional<QString> path, int filter = 0) {
        saves_.push_back(std::move(path));
        saveFilters_.push_back(filter);
    }
    void AnswerSavePdf(std::optional<QString> path) { pdfSaves_.push_back(std::move(path)); }
    // A path prints into that PDF file, as the print dialog's file printer
    // does; nothing is Cancel.
    void AnswerPrint(std::optional<QString> pdfPath) {
        prints_.push_back(pdfPath ? std::optional<PrintAnswer>(PrintAnswer{*pdfPath, {}, {}, 0})
                                  : std::nullopt);
    }
    // What the learner sets in the print dialog: a file (empty: the printer
    // named), the paper's key and the copies (empty, 0: as preset); then
    // whether copies are collated, both sides printed (long edge), the
    // pages asked for ("1-2,4"; empty: all) and the last page first. A file
    // that exists is asked about as Qt's dialog does, once; Nein cancels.
    struct PrintAnswer {
        PrintAnswer(QString file_ = {}, QString printer_ = {}, QString paper_ = {}, int copies_ = 0)
            : file(std::move(file_)),
              printer(std::move(printer_)),
              paper(std::move(paper_)),
              copies(copies_) {}
        QString file;
        QString printer;
        QString paper;
        int copies = 0;
        bool collate = true;
        bool twoSided = false;
        QString pages;
        bool reverse = false;
        // The dialog's CUPS pages (name, value, ...), kept as Qt's dialog
        // keeps them.
        QStringList cupsOptions;
    };
    void AnswerPrintWith(const PrintAnswer& answer) { prints_.push_back(answer); }

    // "Tabelle importieren" answered with Enter on the preset as shown...
    void AnswerImportPreset() { imports_.push_back({true, std::nullopt}); }
    // ... with a choice of the test's own, or with Escape (nothing).
    void AnswerImport(std::optional<TableChoice> choice) {
        imports_.push_back({false, std::move(choice)});
    }
    // The preset and the known languages the window was last shown with.
    const std::optional<TableChoice>& lastImportPreset() const { return lastImportPreset_; }
    const QString& lastKnownFirst() const { return lastKnownFirst_; }
    const QString& lastKnownSecond() const { return lastKnownSecond_; }

    const std::vector<Shown>& shown() const { return shown_; }
    // The texts shown of one kind, in order.
    QStringList Texts(Kind kind) const;
    // The last path passed to OpenFile as the dialog's starting point.
    const QString& lastOpenStart() const { return lastOpenStart_; }
    bool AllAnswersUsed() const;
    void Clear();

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
    std::optional<TableChoice> ChooseTableImport(const QString& path, const ImportTable& table,
                                                 const TableChoice& preset,
                                                 const QString& knownFirst,
                                                 const QString& knownSecond) override;

  private:
    struct ImportAnswer {
        bool preset;
        std::optional<TableChoice> choice;
    };
    std::vector<Shown> shown_;
    std::deque<bool> confirms_;
    std::deque<bool> replaces_;
    std::deque<bool> losses_;
    std::deque<bool> warnings_;
    std::deque<Answer> threeWays_;
    std::deque<Text> inputs_;
    std::deque<std::optional<QString>> opens_;
    std::deque<std::optional<QString>> saves_;
    std::deque<std::optional<QString>> pdfSaves_;
    std::deque<std::optional<PrintAnswer>> prints_;
    std::deque<int> saveFilters_;
    std::deque<ImportAnswer> imports_;
    std::optional<TableChoice> lastImportPreset_;
    QString lastKnownFirst_;
    QString lastKnownSecond_;
    QString lastOpenStart_;
};
