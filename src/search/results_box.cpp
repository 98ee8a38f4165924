/*
 * Shows search results in a one-column table made to behave like a list. The model holds a header
 * text, pointers to the two word lists and the matching pair indices, and builds each line only
 * when it is asked for. Row 0 is the header, and row n is the line of the pair stored at position
 * n - 1. The view hides its headers and grid, sizes its rows to the font, copies its selection as
 * text and reports focus and selection to screen readers by row.
 */
#include "search/results_box.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <limits>

#include "platform/text.h"
#include "search/result_text.h"
#include "search/results_access.h"

void ResultsModel::SetResults(Text header, const TextList& firstWords, const TextList& secondWords,
                              std::vector<std::size_t> pairs) {
    // Only pointers to the caller's lists are kept, so the lists must outlive these results; the
    // reset makes attached views drop every row they know of.
    beginResetModel();
    header_ = std::move(header);
    firstWords_ = &firstWords;
    secondWords_ = &secondWords;
    pairs_ = std::move(pairs);
    endResetModel();
}

Text ResultsModel::Line(std::size_t row) const {
    if (row == 0) {
        return header_;
    }
    // Row n shows pair pairs_[n - 1]; at() throws for a row past the pairs, such as row 4 when
    // there are three pairs.
    return ResultLine(*firstWords_, *secondWords_, pairs_.at(row - 1));
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    // A view counts its rows in int; more lines than that are never shown.
    const std::size_t most = static_cast<std::size_t>(std::numeric_limits<int>::max());
    // A valid parent is a line asking for children, and lines have none.
    return parent.isValid() ? 0 : static_cast<int>(std::min(LineCount(), most));
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    // The row check also turns away an index left over from longer results.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) {
        return QVariant();
    }
    return ToQString(Line(static_cast<std::size_t>(index.row())));
}

ResultsBox::ResultsBox(QWidget* parent) : QTableView(parent), model_(new ResultsModel(this)) {
    AnnounceResultsAsList();
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setShowGrid(false);
    setWordWrap(false);
    // Tab goes on to the next control, as from any list, not to the next row.
    setTabKeyNavigation(false);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FitRowsToFont();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Right-to-left mirrors the view, so the always-shown scroll bar stands on the left.
    setLayoutDirection(Qt::RightToLeft);
    // The inactive highlight copies the active one, so the selection looks the same after the box
    // loses focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
}

void ResultsBox::SetResults(Text header, const TextList& firstWords, const TextList& secondWords,
                            std::vector<std::size_t> pairs) {
    model_->SetResults(std::move(header), firstWords, secondWords, std::move(pairs));
}

TextList ResultsBox::Lines() const {
    TextList lines;
    lines.reserve(model_->LineCount());
    for (std::size_t row = 0; row < model_->LineCount(); ++row) {
        lines.push_back(model_->Line(row));
    }
    return lines;
}

QString ResultsBox::SelectedText() const {
    QModelIndexList rows = selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    TextList lines;
    lines.reserve(static_cast<std::size_t>(rows.size()));
    for (const QModelIndex& row : rows) {
        lines.push_back(model_->Line(static_cast<std::size_t>(row.row())));
    }
    return ResultsText(lines);
}

void ResultsBox::FitRowsToFont() {
    // As high as a list's lines: the text and a pixel above and below.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2);
}

void ResultsBox::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitRowsToFont();
    }
}

QModelIndex ResultsBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // One column: Home and End go to the first and the last line, as in a list.
    if (action == MoveHome || action == MoveEnd) {
        modifiers |= Qt::ControlModifier;
    }
    return QTableView::moveCursor(action, modifiers);
}

void ResultsBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // A screen reader hears of the line by its place in the list; the
    // table view would count header cells the box does not have.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The child index is the row, as ResultsBoxAccess numbers its lines.
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
    // Calling QAbstractItemView directly skips QTableView's handler and the cell-counted focus
    // event it would send.
    QAbstractItemView::currentChanged(current, previous);
}

void ResultsBox::selectionChanged(const QItemSelection& selected,
                                  const QItemSelection& deselected) {
    if (QAccessible::isActive()) {
        // SelectionWithin only tells the reader to ask the list again which lines are selected.
        QAccessibleEvent event(this, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&event);
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

void ResultsBox::keyPressEvent(QKeyEvent* event) {
    // Copy is handled here, so the clipboard gets the selected lines joined by '\n' and the view's
    // own copy handling never runs.
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectedText());
        return;
    }
    QTableView::keyPressEvent(event);
}
