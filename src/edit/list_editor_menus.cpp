// The editor window's menus: its commands and their keys.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <functional>

#include "edit/list_editor.h"

void ListEditor::BuildMenus() {
    // Makes an action whose trigger runs its command through Run, so menu failures are reported
    // like every other command. It returns the action so that undo_ and redo_ can be kept.
    const auto add = [this](QMenu* menu, const QString& text, const QKeySequence& keys,
                            std::function<void()> command) {
        QAction* action = menu->addAction(text);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, [this, command] { Run(command); });
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    add(file, QStringLiteral("&Speichern"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(); });
    add(file, QStringLiteral("Speichern &unter..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        [this] { SaveAs(); });
    file->addSeparator();
    add(file, QStringLiteral("S&chließen"), QKeySequence(Qt::CTRL | Qt::Key_W),
        [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    // UpdateTitle enables these two from the list's CanUndo and CanRedo after every change.
    undo_ = add(edit, QStringLiteral("&Rückgängig"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                [this] { Undo(); });
    redo_ = add(edit, QStringLiteral("&Wiederherstellen"), QKeySequence(Qt::CTRL | Qt::Key_Y),
                [this] { Redo(); });
    edit->addSeparator();
    add(edit, QStringLiteral("&Ausschneiden"), QKeySequence(Qt::CTRL | Qt::Key_X),
        [this] { CutSelected(); });
    add(edit, QStringLiteral("&Kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C),
        [this] { CopySelected(); });
    add(edit, QStringLiteral("&Einfügen"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Paste(); });
    add(edit, QStringLiteral("Paare &löschen"), QKeySequence(Qt::Key_Delete),
        [this] { DeleteSelected(); });
    edit->addSeparator();
    // The deltas -1 and 1 move the selected block one row up or down.
    add(edit, QStringLiteral("Nach &oben"), QKeySequence(Qt::ALT | Qt::Key_Up),
        [this] { MoveSelected(-1); });
    add(edit, QStringLiteral("Nach &unten"), QKeySequence(Qt::ALT | Qt::Key_Down),
        [this] { MoveSelected(1); });
    edit->addSeparator();
    // Sorting has no key. The numbers 0, 1 and 2 are the columns SortBy casts to EditColumn.
    add(edit, QStringLiteral("Nach erster &Sprache sortieren"), QKeySequence(),
        [this] { SortBy(0); });
    add(edit, QStringLiteral("Nach &zweiter Sprache sortieren"), QKeySequence(),
        [this] { SortBy(1); });
    add(edit, QStringLiteral("Nach &Wiederholungen sortieren"), QKeySequence(),
        [this] { SortBy(2); });
    edit->addSeparator();
    add(edit, QStringLiteral("&Filtern"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        // Selecting the whole text lets new typing replace the old filter.
        filter_->setFocus();
        filter_->selectAll();
    });
    // Disabled until the constructor's UpdateTitle sets them from the list.
    undo_->setEnabled(false);
    redo_->setEnabled(false);
}
