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

ListEditor* OpenListEditor(TForm1& form, const QString& path) {
    const QString canonical = QFileInfo(path).absoluteFilePath();
    for (ListEditor* editor : form.findChildren<ListEditor*>(Qt::FindDirectChildrenOnly)) {
        if (QFileInfo(editor->File().path).absoluteFilePath() == canonical) {
            editor->raise();
            editor->activateWindow();
            return editor;
        }
    }
    OpenedList opened = [&path] {
        const BusyCursor busy;
        return OpenListForEditing(path);
    }();
    auto* editor = new ListEditor(form.dialogs, form.state.DataFolder, std::move(opened), &form);
    editor->setWindowFlag(Qt::Window);
    editor->show();
    return editor;
}

void WireListEditing(TForm1& form) {
    form.installEventFilter(new EditorsCloseQuery(form));
    QObject::connect(form.ui->ListeBearbeiten1, &QAction::triggered, &form, [&form] {
        RunGuarded(form.dialogs, [&form] {
            const QString start =
                lastEditedPath.isEmpty() ? form.OpenDialog1FileName : lastEditedPath;
            const std::optional<QString> path = form.dialogs.OpenFile(EditOpenFilter(), start);
            if (path) {
                lastEditedPath = *path;
                OpenListEditor(form, *path);
            }
        });
    });
}
