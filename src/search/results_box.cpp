#include "search/results_box.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <algorithm>

#include "search/word_match.h"

void ResultsModel::SetLines(TextList lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() ||
        static_cast<std::size_t>(index.row()) >= lines_.size()) {
        return QVariant();
    }
    return ToQString(lines_[static_cast<std::size_t>(index.row())]);
}

ResultsBox::ResultsBox(QWidget* parent) : QListView(parent), model_(new ResultsModel(this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLayoutDirection(Qt::RightToLeft);
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
}

void ResultsBox::SetLines(TextList lines) {
    model_->SetLines(std::move(lines));
}

QString ResultsBox::SelectedText() const {
    QModelIndexList rows = selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    TextList lines;
    lines.reserve(static_cast<std::size_t>(rows.size()));
    for (const QModelIndex& row : rows) {
        lines.push_back(model_->Lines()[static_cast<std::size_t>(row.row())]);
    }
    return ResultsText(lines);
}

void ResultsBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectedText());
        return;
    }
    QListView::keyPressEvent(event);
}
