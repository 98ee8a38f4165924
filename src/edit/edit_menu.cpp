/*
 * Opens list files in editor windows that are children of the main window, and makes closing the
 * main window ask each visible editor first. OpenListEditor reuses an editor whose file resolves
 * to the same absolute path; otherwise it reads the file under a busy cursor and makes a new
 * editor. ListeBearbeiten1Click starts the open dialog in the last folder chosen here, or else in
 * the main window's path.
 */
#include "edit/edit_menu.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>

#include "app/main_window.h"
#include "edit/list_editor.h"
#include "platform/busy_cursor.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "ui_main_window.h"

namespace {

// Before the main window asks whether to end, each editor with unsaved
// changes asks about them; Abbrechen there keeps everything open.
class EditorsCloseQuery : public QObject {
  public:
    explicit EditorsCloseQuery(TForm1& form) : QObject(&form), form_(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &form_ || event->type() != QEvent::Close) {
            return false;
        }
        // Only direct child editors are asked, in the order findChildren gives. The first refusal
        // ignores the close event and consumes it, so the main window never sees it.
        for (ListEditor* editor : form_.findChildren<ListEditor*>(Qt::FindDirectChildrenOnly)) {
            if (!editor->isVisible()) {
                continue;  // closed already, going
            }
            editor->raise();
            if (!editor->CloseQuery()) {
                event->ignore();
                return true;
            }
        }
        return false;
    }

  private:
    TForm1& form_;
};

QString lastEditedPath;

}  // namespace

void WatchEditorsOnClose(TForm1& form) {
    form.installEventFilter(new EditorsCloseQuery(form));
}

ListEditor* TForm1::OpenListEditor(const QString& path) {
    const QString canonical = QFileInfo(path).absoluteFilePath();
    for (ListEditor* editor : findChildren<ListEditor*>(Qt::FindDirectChildrenOnly)) {
        if (QFileInfo(editor->File().path).absoluteFilePath() == canonical) {
            editor->raise();
            editor->activateWindow();
            return editor;
        }
    }
    // If the read throws, no editor is made and the error reaches the caller.
    OpenedList opened = [&path] {
        const BusyCursor busy;
        return OpenListForEditing(path);
    }();
    auto* editor = new ListEditor(dialogs_, state_.DataFolder, std::move(opened), this);
    // Qt::Window makes the child a top-level window while the main window stays its parent, so
    // findChildren still finds it.
    editor->setWindowFlag(Qt::Window);
    editor->show();
    return editor;
}

void TForm1::ListeBearbeiten1Click() {
    const QString start = lastEditedPath.isEmpty() ? OpenDialog1FileName : lastEditedPath;
    const std::optional<QString> path = dialogs_.OpenFile(EditOpenFilter(), start);
    if (path) {
        lastEditedPath = *path;
        OpenListEditor(*path);
    }
}
