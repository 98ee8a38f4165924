#pragma once
// The part of "Lernstand..." that brings suspended cards back into
// learning: every card taken out with "Aussetzen", of whatever language
// pair, whatever list is loaded; the chosen ones or all of them brought
// back.

#include <QGroupBox>
#include <vector>

#include "learn/review_store.h"

class Dialogs;
class QLabel;
class QListWidget;
class QPushButton;

class SuspendedPanel : public QGroupBox {
    Q_OBJECT
  public:
    // `cards` as SuspendedCards reads them; the database is that of
    // `dataFolder`, failures are reported through `dialogs`.
    SuspendedPanel(std::vector<StoredCard> cards, QString dataFolder, Dialogs& dialogs,
                   QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    QPushButton* BringBackChosenButton() const { return bringBackChosen_; }
    QPushButton* BringBackAllButton() const { return bringBackAll_; }

  private:
    // Brings back the cards at `rows` (ascending) and takes them off the list.
    void BringBack(const std::vector<int>& rows);
    void ShowState();

    std::vector<StoredCard> cards_;  // as the list shows them
    QString dataFolder_;
    Dialogs& dialogs_;
    QLabel* summary_;
    QListWidget* list_;
    QPushButton* bringBackChosen_;
    QPushButton* bringBackAll_;
};
