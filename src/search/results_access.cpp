/*
 * Shows the results box to screen readers as a list of line items. A factory, installed once,
 * wraps every ResultsBox in a list interface. That interface makes one line interface per row when
 * the row is first asked for, registers it with Qt's cache and finds it again by row later. Each
 * line holds only the box and its row, so its text, place and state are read anew from the box on
 * every query.
 */
#include "search/results_access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScrollBar>
#include <unordered_map>

#include "search/results_box.h"

namespace {

// One line of the box, known by its row.
class ResultLineAccess : public QAccessibleInterface {
  public:
    ResultLineAccess(ResultsBox* box, int row) : box_(box), row_(row) {}

    // The QPointer turns null once the box is destroyed, and a row at or past the model's current
    // count is left over from longer results; either way the line is stale.
    bool isValid() const override { return box_ != nullptr && row_ < box_->model()->rowCount(); }
    // A line has no QObject of its own; it reaches the box through parent().
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return box_ != nullptr ? box_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(box_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    // Only the name is given; every other kind of text, and any stale line, reads as empty.
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) {
            return QString();
        }
        return Index().data().toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return QRect();
        }
        const QRect inView = box_->visualRect(Index());
        // visualRect is in viewport coordinates, so the corner is mapped to the screen and the
        // size is kept.
        return QRect(box_->viewport()->mapToGlobal(inView.topLeft()), inView.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = box_->selectionModel()->isRowSelected(row_, QModelIndex());
        s.focused = box_->hasFocus() && box_->currentIndex().row() == row_;
        // A line scrolled out of the viewport stays selectable but is marked invisible and
        // offscreen.
        if (!box_->viewport()->rect().intersects(box_->visualRect(Index()))) {
            s.invisible = true;
            s.offscreen = true;
        }
        return s;
    }

    int Row() const { return row_; }
    const ResultsBox* Box() const { return box_.data(); }

  private:
    QModelIndex Index() const { return box_->model()->index(row_, 0); }

    QPointer<ResultsBox> box_;
    int row_;
};

class ResultsBoxAccess : public QAccessibleWidget {
  public:
    explicit ResultsBoxAccess(ResultsBox* box) : QAccessibleWidget(box, QAccessible::List) {}
    // Deleting each registered id removes that line from Qt's cache along with the list that made
    // it.
    ~ResultsBoxAccess() override {
        for (const auto& [row, id] : lines_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    // Children follow the model's rows, so child 0 is row 0, the header line.
    int childCount() const override { return Box()->model()->rowCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        const auto known = lines_.find(index);
        if (known != lines_.end()) {
            return QAccessible::accessibleInterface(known->second);
        }
        auto* line = new ResultLineAccess(Box(), index);
        // Registering hands the line to Qt's cache and returns its id; keeping the id makes later
        // requests for the same row return the same object.
        lines_[index] = QAccessible::registerAccessibleInterface(line);
        return line;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || child->role() != QAccessible::ListItem) {
            return -1;
        }
        // Any child with the ListItem role is taken for a line of this kind; a line of another box
        // gives -1.
        const auto* line = static_cast<const ResultLineAccess*>(child);
        return line->Box() == Box() ? line->Row() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Qt passes screen coordinates, and indexAt wants viewport ones.
        const QPoint inView = Box()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = Box()->indexAt(inView);
        return index.isValid() ? child(index.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = Box()->currentIndex();
        return Box()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

  private:
    ResultsBox* Box() const { return static_cast<ResultsBox*>(widget()); }

    // Row -> id of its line's interface, made when first asked for.
    mutable std::unordered_map<int, QAccessible::Id> lines_;
};

QAccessibleInterface* ResultsAsList(const QString& className, QObject* object) {
    if (className == QLatin1String("ResultsBox")) {
        return new ResultsBoxAccess(static_cast<ResultsBox*>(object));
    }
    return nullptr;
}

}  // namespace

void AnnounceResultsAsList() {
    // The function-local static runs the installation once per process, so the call in every
    // ResultsBox constructor adds no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(ResultsAsList);
        return true;
    }();
    (void)installed;
}
