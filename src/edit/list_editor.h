#pragma once
// The window that edits one list file in a table: fix a word, add, delete,
// move, sort, filter, copy and paste pairs, undo and redo every change back
// to the file as opened, and save in the file's own format with the merge
// into the total vocabulary store. The main window's loaded words are not
// touched; a learner loads the saved file to practise with it.

#include <QMainWindow>
#include <cstddef>
#include <functional>
#include <vector>

#include "edit/edited_file.h"
#include "edit/saved_words.h"

class Dialogs;
class ListTableModel;
class ListView;
class QAction;
class QLineEdit;

class ListEditor : public QMainWindow {
    Q_OBJECT
  public:
    // `dataFolder` holds the total vocabulary store, as the main window's.
    ListEditor(Dialogs& dialogs, QString dataFolder, OpenedList opened, QWidget* parent = nullptr);
    ~ListEditor() override;

    const EditedFile& File() const { return file_; }
    const EditedList& List() const { return list_; }
    ListTableModel& Model() { return *model_; }
    ListView& View() { return *view_; }
    QLineEdit& FilterBox() { return *filter_; }

    // The menu's commands, also for the tests. Each reports its failures.
    // Saving returns whether the file was written.
    bool Save();
    bool SaveAs();
    void Undo();
    void Redo();
    void DeleteSelected();
    void MoveSelected(int delta);
    void SortBy(int column);
    void CopySelected();
    void CutSelected();
    void Paste();
    void Paste(const QString& text);
    void RenameLanguage(int side, const QString& name);
    void SetFilterText(const QString& text);

    // The close question for unsaved changes: true when the window may
    // close (saved, or the changes given up).
    bool CloseQuery();

    // The list rows of the selected cells, ascending.
    std::vector<std::size_t> SelectedRows() const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenus();
    void Run(const std::function<void()>& command);
    void UpdateTitle();
    void Select(std::size_t first, std::size_t count, int column);
    void AfterChange(const EditedChange& change);
    void EditLanguageHeader(int section);
    // Writes the list as `target` says and merges it into the store; the
    // window then edits `target`. Nothing changes when the write fails.
    bool WriteTo(EditedFile target, const Text& timeStamp);
    // For a file never written: the offer of a copy beside it.
    bool SaveCopy();
    // The pairs of `rows` as copied or cut, so pasted back they keep where
    // they came from.
    void KeepCopied(const std::vector<std::size_t>& rows);
    // After a write: the list into the total vocabulary store of its pair,
    // unless a language has no name.
    void MergeIntoStore(WordBlockBytes blocks);
    // After a write: the learning database's cards of pairs whose words
    // changed since the last save take the new words along.
    void CardsFollowWords();

    Dialogs& dialogs_;
    QString dataFolder_;
    EditedFile file_;
    EditedList list_;
    SavedWords savedWords_;
    ListTableModel* model_ = nullptr;
    ListView* view_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    // The pairs last copied or cut in this window.
    std::vector<EditedPair> copied_;
    // Replacing another program's file was agreed to in this window.
    bool replaceAgreed_ = false;
};
