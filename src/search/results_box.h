#pragma once
// The box that shows the search results: read-only lines, replaced as a
// whole in one call, with the scroll bar always shown, reading right to
// left, and the selection still visible when the box has no focus. It
// holds a result as the position of its pair in the loaded lists and builds
// the text of a line only when the line comes into view or is copied, so a
// million results appear as fast as ten.

#include <QAbstractListModel>
#include <QTableView>
#include <cstddef>
#include <vector>

#include "platform/text_type.h"

class ResultsModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    // The header line followed by one line per pair of `pairs`. The lists
    // are read, not copied: they must outlive the model's lines, and the
    // lines show what the lists hold at the positions given. The loaded
    // lists only ever grow, so what a search found stays as it was.
    void SetResults(Text header, const TextList& firstWords, const TextList& secondWords,
                    std::vector<std::size_t> pairs);
    std::size_t LineCount() const { return firstWords_ != nullptr ? pairs_.size() + 1 : 0; }
    // The text of line `row` (< LineCount()).
    Text Line(std::size_t row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    Text header_;
    const TextList* firstWords_ = nullptr;
    const TextList* secondWords_ = nullptr;
    std::vector<std::size_t> pairs_;
};

class ResultsBox : public QTableView {
    Q_OBJECT
  public:
    explicit ResultsBox(QWidget* parent = nullptr);

    // Replaces the lines as a whole; see ResultsModel::SetResults.
    void SetResults(Text header, const TextList& firstWords, const TextList& secondWords,
                    std::vector<std::size_t> pairs);
    // Every line's text, built now: for checking what the box shows.
    TextList Lines() const;
    // The selected lines, one per line of text, for the clipboard.
    QString SelectedText() const;

  protected:
    void changeEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

  private:
    void FitRowsToFont();

    ResultsModel* model_;
};
