#pragma once
// The editor window's tests share this: a main window and one editor on a
// list file of its own, and the files they open.

#include <QAction>
#include <QByteArray>
#include <QKeySequence>
#include <QPointer>
#include <QString>

#include "edit/list_editor.h"
#include "edit/list_table_model.h"
#include "lists/total_store.h"
#include "platform/file_paths.h"
#include "window_fixture.h"

using Kind = ScriptedDialogs::Kind;
using Answer = Dialogs::Answer;

inline const QByteArray kList =
    "14:05:33\r\nDeutsch\r\nEnglisch\r\nHaus\r\nMasu\r\nBaum\r\nhouse\r\nmouse\r\ntree\r\n"
    "3\r\n0\r\n3\r\n";

// Another program's file that saving does not keep whole: KVTML whose
// word is an entity its document type declares, which a word standing
// alone cannot be written back as.
inline const QByteArray kKvtml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE kvtml [<!ENTITY haus \"Haus\">]>\n"
    "<kvtml><e><o l=\"Deutsch\">&haus;</o><t l=\"Englisch\">house</t></e></kvtml>\n";

// A main window and one editor on a list file of its own.
struct EditorFixture : WindowFixture {
    QString path;
    QPointer<ListEditor> editor;

    explicit EditorFixture(const QString& name = "Lektion 1.pauko1",
                           const QByteArray& bytes = kList) {
        Start();
        path = folder.path(name);
        WriteBytes(path, bytes);
        dialogs.AnswerOpen(path);
        Control<QAction>("ListeBearbeiten1")->trigger();
        editor = form->findChild<ListEditor*>();
    }
    ListTableModel& model() { return editor->Model(); }
    QString Cell(int row, int column) {
        return model().data(model().index(row, column), Qt::DisplayRole).toString();
    }
    bool SetCell(int row, int column, const QString& text) {
        return model().setData(model().index(row, column), text, Qt::EditRole);
    }
    QString StorePath() { return StorePath(folder.dataFolder()); }
    static QString StorePath(const QString& dataFolder) {
        return ::StorePath(dataFolder, "Deutsch", "Englisch");
    }
};

// The editor's command under `keys`, as the menu has it.
inline QAction* ActionOf(ListEditor& editor, const QKeySequence& keys) {
    for (QAction* action : editor.findChildren<QAction*>()) {
        if (action->shortcut() == keys) {
            return action;
        }
    }
    return nullptr;
}
