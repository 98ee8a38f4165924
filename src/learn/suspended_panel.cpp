/*
 * Shows the suspended cards given at construction in a list under a summary line and brings the
 * chosen ones, or all, back into learning. Row i of the list shows cards_[i], and BringBack
 * removes a card from both at the same index, so the two stay aligned. Each bring-back opens the
 * store for learning and calls BringBackCards, then reopens it for reading to see which cards are
 * no longer suspended; only those leave the list. ShowState updates the summary text and the
 * buttons after every change and every change of selection.
 */
#include "learn/suspended_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "learn/progress.h"
#include "platform/guard.h"

SuspendedPanel::SuspendedPanel(std::vector<StoredCard> cards, QString dataFolder, Dialogs& dialogs,
                               QWidget* parent)
    : QGroupBox(QStringLiteral("Ausgesetzte Karten aller Sprachpaare"), parent),
      cards_(std::move(cards)),
      dataFolder_(std::move(dataFolder)),
      dialogs_(dialogs),
      summary_(new QLabel(this)),
      list_(new QListWidget(this)),
      bringBackChosen_(new QPushButton(QStringLiteral("Ausgewählte zurückholen"), this)),
      bringBackAll_(new QPushButton(QStringLiteral("Alle zurückholen"), this)) {
    setObjectName(QStringLiteral("suspendedPanel"));
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    // Several rows can be chosen at once, with Shift or Ctrl.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setAccessibleName(QStringLiteral("Ausgesetzte Karten"));
    list_->setMaximumHeight(120);
    for (const StoredCard& card : cards_) {
        list_->addItem(SuspendedCardText(card));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bringBackChosen_);
    buttons->addWidget(bringBackAll_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { ShowState(); });
    connect(bringBackChosen_, &QPushButton::clicked, this, [this] {
        std::vector<int> rows;
        for (const QModelIndex& index : list_->selectionModel()->selectedRows()) {
            rows.push_back(index.row());
        }
        // selectedRows follows the order of selection, not of the rows; BringBack needs them
        // ascending because it erases from the highest row down.
        std::sort(rows.begin(), rows.end());
        BringBack(rows);
    });
    connect(bringBackAll_, &QPushButton::clicked, this, [this] {
        // Every row from 0 to the count minus one, already in ascending order.
        std::vector<int> rows(cards_.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i] = static_cast<int>(i);
        }
        BringBack(rows);
    });
    ShowState();
}

void SuspendedPanel::BringBack(const std::vector<int>& rows) {
    // Nothing chosen: no store is opened and the panel stays as it is.
    if (rows.empty()) {
        return;
    }
    // The cards are copied out before anything is erased, so the indices in `rows` still point at
    // the cards the learner chose.
    std::vector<StoredCard> chosen;
    for (const int row : rows) {
        chosen.push_back(cards_[static_cast<std::size_t>(row)]);
    }
    RunGuarded(dialogs_, [&] {
        ReviewStore store(ReviewStore::DatabasePath(dataFolder_), ReviewStore::Access::Learn);
        BringBackCards(store, chosen);
    });
    // Off the list: those the database no longer holds as suspended (all of
    // them, or those brought back before a failure).
    RunGuarded(dialogs_, [&] {
        const ReviewStore reader(ReviewStore::DatabasePath(dataFolder_), ReviewStore::Access::Read);
        // Walked from the highest row down so that an erase never shifts a row still to be
        // checked: for rows {1, 3}, row 3 goes first and row 1 still holds the same card.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const std::optional<StoredCard> now =
                reader.FindCard(cards_[static_cast<std::size_t>(*it)].key);
            // A card the database no longer finds counts as brought back as well and leaves the
            // list.
            if (!now || !now->suspended) {
                cards_.erase(cards_.begin() + *it);
                // takeItem only detaches the item from the list; delete frees it.
                delete list_->takeItem(*it);
            }
        }
    });
    ShowState();
}

void SuspendedPanel::ShowState() {
    if (cards_.empty()) {
        summary_->setText(QStringLiteral("Keine Karte ist ausgesetzt."));
    } else if (cards_.size() == 1) {
        summary_->setText(
            QStringLiteral("Eine Karte ist ausgesetzt. Sie kommt erst wieder ins "
                           "Lernen, wenn du sie hier zurückholst."));
    } else {
        // %L1 writes the count with the locale's digit grouping.
        summary_->setText(QStringLiteral("%L1 Karten sind ausgesetzt. Sie kommen erst wieder ins "
                                         "Lernen, wenn du sie hier zurückholst.")
                              .arg(static_cast<qlonglong>(cards_.size())));
    }
    list_->setVisible(!cards_.empty());
    bringBackAll_->setEnabled(!cards_.empty());
    // Bringing back the chosen cards needs at least one selected row.
    bringBackChosen_->setEnabled(!list_->selectedItems().isEmpty());
}
