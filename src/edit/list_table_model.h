#pragma once
// The editor's table over an edited list: the two words and the repeat
// count of each pair, and an empty last row that grows the list when it is
// filled. Cells are made only when the view asks for them, so a million
// pairs open as fast as ten. A filter shows the pairs holding a text, as
// the word search finds them, with the numbers they have in the list.

#include <QAbstractTableModel>
#include <cstddef>
#include <optional>
#include <vector>

#include "edit/edited_list.h"

class ListTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    ListTableModel(EditedList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Takes a word (Windows-1252, no control characters) or a count (0 to
    // 999); refuses anything else. A word in the last row adds a pair.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Whether the count column may be edited: only a format that keeps the
    // counts saves them.
    void SetCountsEditable(bool editable) { countsEditable_ = editable; }

    // The list's row shown in view row `row`; the list's size for the last,
    // empty row.
    std::size_t ListRow(int row) const;
    // The view row of the list's row `row`, or -1 when the filter hides it.
    int ViewRow(std::size_t row) const;
    bool IsAddRow(int row) const { return row == rowCount() - 1; }
    std::size_t ShownPairs() const { return filtered_ ? shown_.size() : list_.size(); }

    // Shows only the pairs whose first or second word holds `needle`, A to
    // Z regardless of case; the empty text shows all.
    void SetFilter(const Text& needle);

    // Brings the view up to date after a change of the list, or its undoing.
    void Follow(const std::optional<EditedChange>& change);

  signals:
    // After every change the view followed.
    void Changed(const EditedChange& change);

  private:
    void Refilter(const EditedChange* keep);

    EditedList& list_;
    bool countsEditable_ = true;
    Text needle_;
    bool filtered_ = false;
    // The list rows shown while filtered, ascending.
    std::vector<std::size_t> shown_;
    // Whether shown_ holds exactly the pairs matching needle_, the list
    // unchanged since: a longer needle then looks only among them.
    bool narrowable_ = false;
};
