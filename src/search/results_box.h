#pragma once
// The box that shows the search results: read-only lines, replaced as a
// whole in one call, with the scroll bar always shown, reading right to
// left, and the selection still visible when the box has no focus. It
// shows only the lines in view, so a hundred thousand results (or a
// million) appear at once.

#include <QAbstractListModel>
#include <QListView>

#include "platform/text.h"

class ResultsModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    void SetLines(TextList lines);
    const TextList& Lines() const { return lines_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    TextList lines_;
};

class ResultsBox : public QListView {
    Q_OBJECT
  public:
    explicit ResultsBox(QWidget* parent = nullptr);

    void SetLines(TextList lines);
    const TextList& Lines() const { return model_->Lines(); }
    // The selected lines, one per line of text, for the clipboard.
    QString SelectedText() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    ResultsModel* model_;
};
