#pragma once
// The editor's table view: spreadsheet keys (typing starts editing, Enter
// moves down, Tab to the right, Esc cancels) and cell editors that refuse
// what a list cannot hold at once, saying why.

#include <QStyledItemDelegate>
#include <QTableView>
#include <QValidator>
#include <functional>

// Refuses characters Windows-1252 cannot hold and control characters (a
// pasted line break or tab becomes a blank), and numbers outside 0 to 999
// for a count; `refused` hears the reason.
class RefusingValidator : public QValidator {
    Q_OBJECT
  public:
    RefusingValidator(bool count, std::function<void(const QString&)> refused, QObject* parent);
    State validate(QString& input, int& pos) const override;

  private:
    bool count_;
    std::function<void(const QString&)> refused_;
};

class ListCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

  signals:
    void Refused(const QString& reason) const;
};

class ListView : public QTableView {
    Q_OBJECT
  public:
    explicit ListView(QWidget* parent = nullptr);

  protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
};
