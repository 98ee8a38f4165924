/*
 * Builds the editor window's table, filter box and menus around one list, and carries out the
 * commands that act on the selected rows. Each editing command passes the list's change to the
 * model through Follow. AfterChange is connected to the model's Changed signal and then refreshes
 * the title, the undo and redo actions, the selection and the status bar. Commands from the menus,
 * the filter box and the header editor all go through Run, so their failures are reported through
 * dialogs_. Pairs copied or cut are kept in copied_ for a later paste.
 */
#include "edit/list_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

#include "edit/list_sort.h"
#include "edit/list_table_model.h"
#include "edit/list_view.h"
#include "edit/pasted_rows.h"
#include "platform/busy_cursor.h"
#include "platform/cp1252_validator.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/guard.h"
#include "platform/shown_text.h"
#include "platform/text.h"

namespace {

constexpr int kWordColumnWidth = 260;
constexpr int kMessageMs = 6000;

}  // namespace

// savedWords_ is built from list_ after list_ has taken the opened list, which holds only because
// the header declares list_ before savedWords_.
ListEditor::ListEditor(Dialogs& dialogs, QString dataFolder, OpenedList opened, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      dataFolder_(std::move(dataFolder)),
      file_(std::move(opened.file)),
      list_(std::move(opened.list)),
      savedWords_(list_) {
    // An accepted close deletes the window. The Window flag keeps it a top-level window even
    // though it has a parent.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    model_ = new ListTableModel(list_, this);
    // The repetition counts can be edited only when the file's format keeps counts. WriteTo sets
    // this again after a save into another format.
    model_->SetCountsEditable(KeepsCounts(file_.format));
    view_ = new ListView(this);
    view_->setModel(model_);
    auto* delegate = new ListCellDelegate(view_);
    view_->setItemDelegate(delegate);
    view_->setColumnWidth(0, kWordColumnWidth);
    view_->setColumnWidth(1, kWordColumnWidth);
    view_->setAccessibleName(QStringLiteral("Wortpaare der Liste"));

    filter_ = new QLineEdit(this);
    filter_->setPlaceholderText(QStringLiteral("Filtern: nur Paare mit diesem Text zeigen"));
    filter_->setAccessibleName(QStringLiteral("Filter"));
    filter_->setClearButtonEnabled(true);
    filter_->setValidator(new Cp1252Validator(filter_));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(filter_);
    layout->addWidget(view_);
    setCentralWidget(central);
    // Must come before UpdateTitle below, which enables undo_ and redo_; those stay null until
    // BuildMenus has made them.
    BuildMenus();

    connect(model_, &ListTableModel::Changed, this, &ListEditor::AfterChange);
    connect(delegate, &ListCellDelegate::Refused, this,
            [this](const QString& reason) { statusBar()->showMessage(reason, kMessageMs); });
    connect(view_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { EditLanguageHeader(section); });
    // Every change of the text filters again, through Run like the menu commands.
    connect(filter_, &QLineEdit::textChanged, this,
            [this](const QString& text) { Run([this, text] { SetFilterText(text); }); });
    resize(720, 560);
    UpdateTitle();
    statusBar()->showMessage(QStringLiteral("%L1 Paare").arg(list_.size()));
}

ListEditor::~ListEditor() {
    // The table goes while the list it shows is still there: closing the
    // window as a child of the main window hides the table, which then asks
    // the model for its rows once more.
    delete view_;
    view_ = nullptr;
}

void ListEditor::Run(const std::function<void()>& command) {
    RunGuarded(dialogs_, command);
}

void ListEditor::UpdateTitle() {
    // Qt replaces "[*]" with its modified marker whenever setWindowModified is given true.
    setWindowTitle(ShownTitle(QFileInfo(file_.path).fileName()) +
                   QStringLiteral("[*] – Liste bearbeiten"));
    setWindowModified(list_.IsModified());
    undo_->setEnabled(list_.CanUndo());
    redo_->setEnabled(list_.CanRedo());
}

void ListEditor::Undo() {
    model_->Follow(list_.Undo());
}

void ListEditor::Redo() {
    model_->Follow(list_.Redo());
}

// Walks every selection range row by row, skips the model's add row, and maps each view row to its
// list row, since a filter may hide rows in between.
std::vector<std::size_t> ListEditor::SelectedRows() const {
    std::vector<std::size_t> rows;
    for (const QItemSelectionRange& range : view_->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (!model_->IsAddRow(row)) {
                rows.push_back(model_->ListRow(row));
            }
        }
    }
    const QModelIndex current = view_->currentIndex();
    // With no cells selected, the current cell alone counts, unless it is on the add row.
    if (rows.empty() && current.isValid() && !model_->IsAddRow(current.row())) {
        rows.push_back(model_->ListRow(current.row()));
    }
    // A row can appear in several ranges, for example when cells of both word columns in view row
    // 3 are selected. Sorting and then unique leave that row once.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void ListEditor::DeleteSelected() {
    model_->Follow(list_.RemoveRows(SelectedRows()));
}

void ListEditor::MoveSelected(int delta) {
    const std::vector<std::size_t> rows = SelectedRows();
    // Only the first and last rows are passed, so a selection of rows 2 and 5 moves as the whole
    // block 2..5.
    if (!rows.empty()) {
        model_->Follow(list_.MoveRows(rows.front(), rows.back(), delta));
    }
}

void ListEditor::SortBy(int column) {
    const BusyCursor busy;
    // The menus pass columns 0, 1 and 2, which are cast straight to EditColumn.
    model_->Follow(list_.Reorder(SortedOrder(list_, static_cast<EditColumn>(column))));
}

void ListEditor::CopySelected() {
    const std::vector<std::size_t> rows = SelectedRows();
    if (!rows.empty()) {
        QGuiApplication::clipboard()->setText(CopiedRowsText(list_, rows));
        // Runs after the clipboard is set, so copied_ always matches the text just copied.
        KeepCopied(rows);
        statusBar()->showMessage(QStringLiteral("%L1 Paare kopiert").arg(rows.size()), kMessageMs);
    }
}

void ListEditor::CutSelected() {
    // Copied, then removed in one step, which one undo brings back.
    const std::vector<std::size_t> rows = SelectedRows();
    if (!rows.empty()) {
        QGuiApplication::clipboard()->setText(CopiedRowsText(list_, rows));
        KeepCopied(rows);
        model_->Follow(list_.RemoveRows(rows));
        statusBar()->showMessage(QStringLiteral("%L1 Paare ausgeschnitten").arg(rows.size()),
                                 kMessageMs);
    }
}

void ListEditor::KeepCopied(const std::vector<std::size_t>& rows) {
    // Each copy or cut replaces the kept pairs; copied_ holds them as they were at that moment.
    copied_.clear();
    copied_.reserve(rows.size());
    for (const std::size_t row : rows) {
        copied_.push_back(list_.Pair(row));
    }
}

void ListEditor::Paste() {
    Paste(QGuiApplication::clipboard()->text());
}

void ListEditor::Paste(const QString& text) {
    PastedRows pasted = ParsePastedRows(text, list_.Language(0), list_.Language(1));
    TakeBackOrigins(pasted.pairs, copied_, list_);
    // An empty paste changes nothing and leaves the undo history as it was.
    if (pasted.pairs.empty()) {
        statusBar()->showMessage(QStringLiteral("Nichts zum Einfügen."), kMessageMs);
        return;
    }
    // Before the current row, or at the end from the empty last row.
    const QModelIndex current = view_->currentIndex();
    const std::size_t at = current.isValid() ? model_->ListRow(current.row()) : list_.size();
    const std::size_t count = pasted.pairs.size();
    model_->Follow(list_.InsertRows(at, pasted.pairs));
    statusBar()->showMessage(
        QStringLiteral("%L1 Paare eingefügt%2.")
            .arg(count)
            .arg(pasted.headerSkipped
                     ? QStringLiteral(", die Kopfzeile mit den Sprachen übersprungen")
                     : QString()),
        kMessageMs);
}

// Every character is checked before the list changes, so a refused name throws at its first bad
// character and leaves the list untouched.
void ListEditor::RenameLanguage(int side, const QString& name) {
    for (const QChar c : name) {
        const QString reason = RefusalOfCharacter(c);
        if (!reason.isEmpty()) {
            throw AppError(reason);
        }
    }
    const std::optional<EditedChange> change = list_.SetLanguage(side, FromQString(name));
    model_->Follow(change);
    // The warning appears only when the name really changed and the file's format has no room for
    // it.
    if (change && !HoldsLanguageName(file_, side)) {
        dialogs_.Message(QStringLiteral("%1 hat keinen Platz für den Namen dieser Sprache. "
                                        "Der neue Name „%2“ gilt hier und im Gesamtwortschatz; "
                                        "die Datei behält beim Speichern, was sie hatte.")
                             .arg(QDir::toNativeSeparators(file_.path), name));
    }
}

void ListEditor::SetFilterText(const QString& text) {
    // The busy cursor appears only above two million pairs, since this runs on every keystroke.
    const BusyCursor busy(list_.size() > 2000000);
    model_->SetFilter(FromQString(text));
    statusBar()->showMessage(
        text.isEmpty()
            ? QStringLiteral("%L1 Paare").arg(list_.size())
            : QStringLiteral("%L1 von %L2 Paaren").arg(model_->ShownPairs()).arg(list_.size()));
}

void ListEditor::AfterChange(const EditedChange& change) {
    UpdateTitle();
    if (change.kind == EditedChange::Kind::Rows) {
        // Keeps the column of the current cell; with no current index its column is -1, which max
        // turns into 0.
        Select(change.selectFirst, change.selectCount, std::max(view_->currentIndex().column(), 0));
        statusBar()->showMessage(QStringLiteral("%L1 Paare").arg(list_.size()));
    }
}

// Makes the list row `first` current and selects `count` rows across all columns. Nothing happens
// when `first` is hidden by the filter (ViewRow below 0). If the last row is hidden, only the top
// row is selected. For first 10 and count 3, the rows from ViewRow(10) to ViewRow(12) are
// selected.
void ListEditor::Select(std::size_t first, std::size_t count, int column) {
    const int top = model_->ViewRow(first);
    if (top < 0) {
        return;
    }
    const QModelIndex current = model_->index(top, column);
    view_->setCurrentIndex(current);
    if (count > 0) {
        const int bottom = model_->ViewRow(first + count - 1);
        view_->selectionModel()->select(
            QItemSelection(model_->index(top, 0),
                           model_->index(bottom < 0 ? top : bottom, model_->columnCount() - 1)),
            QItemSelectionModel::ClearAndSelect);
    }
    view_->scrollTo(current);
}

void ListEditor::EditLanguageHeader(int section) {
    // Only the two language columns, 0 and 1, have a name that can be edited.
    if (section > 1) {
        return;
    }
    QHeaderView* header = view_->horizontalHeader();
    // A line edit laid over the header section as a child of the header's viewport; it is deleted
    // when editing ends.
    auto* edit = new QLineEdit(header->viewport());
    edit->setValidator(new RefusingValidator(
        false, [this](const QString& reason) { statusBar()->showMessage(reason, kMessageMs); },
        edit));
    edit->setText(ToQString(list_.Language(section)));
    edit->setGeometry(header->sectionViewportPosition(section), 0, header->sectionSize(section),
                      header->height());
    edit->setAccessibleName(QStringLiteral("Name der Sprache"));
    auto* cancel = new QAction(edit);
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    cancel->setShortcutContext(Qt::WidgetShortcut);
    edit->addAction(cancel);
    // The "cancelled" flag makes the editingFinished handler ignore any later emission, so Escape
    // never renames.
    connect(cancel, &QAction::triggered, edit, [edit] {
        edit->setProperty("cancelled", true);
        edit->deleteLater();
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, section] {
        if (edit->property("cancelled").toBool() || edit->property("done").toBool()) {
            return;
        }
        // editingFinished can arrive twice, on Return and again when focus leaves. The "done" flag
        // lets the rename run only once.
        edit->setProperty("done", true);
        // The text is read before deleteLater; the rename then runs through Run, so a refused name
        // is reported.
        const QString name = edit->text();
        edit->deleteLater();
        Run([this, section, name] { RenameLanguage(section, name); });
    });
    edit->show();
    edit->setFocus();
    edit->selectAll();
}

bool ListEditor::CloseQuery() {
    if (!list_.IsModified()) {
        return true;
    }
    switch (dialogs_.YesNoCancel(QStringLiteral("Änderungen an %1 speichern?")
                                     .arg(ShownText(QFileInfo(file_.path).fileName())))) {
        case Dialogs::Answer::Yes: {
            bool saved = false;
            // If the save throws or is refused, saved stays false and the window stays open.
            Run([this, &saved] { saved = Save(); });
            return saved;
        }
        case Dialogs::Answer::No:
            return true;
        // Cancel, and any other answer, keeps the window open.
        default:
            return false;
    }
}

void ListEditor::closeEvent(QCloseEvent* event) {
    // An accepted close deletes the window, because WA_DeleteOnClose is set.
    event->setAccepted(CloseQuery());
}
