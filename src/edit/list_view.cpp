/*
 * Gives the list table spreadsheet editing. ListCellDelegate attaches a RefusingValidator to each
 * line editor it creates, in count mode for column 2, and re-emits each refusal reason as Refused.
 * ListView starts editing on a double click, the edit key or any typed key. After an edit closed
 * with Enter it moves to the next row, and Enter on a cell not being edited opens its editor.
 */
#include "edit/list_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "edit/pasted_rows.h"
#include "platform/cp1252_validator.h"

namespace {

constexpr int kMaxCount = 999;

}  // namespace

RefusingValidator::RefusingValidator(bool count, std::function<void(const QString&)> refused,
                                     QObject* parent)
    : QValidator(parent), count_(count), refused_(std::move(refused)) {}

QValidator::State RefusingValidator::validate(QString& input, int& pos) const {
    if (count_) {
        bool ok = false;
        const int number = input.toInt(&ok);
        // toInt alone would take signs such as "+5"; only ASCII digits count.
        const bool digits = std::all_of(input.begin(), input.end(),
                                        [](QChar c) { return c.isDigit() && c.unicode() < 0x80; });
        if (input.isEmpty() || (ok && digits && number <= kMaxCount)) {
            // An empty box is Intermediate, so it can be cleared while typing but is not
            // Acceptable as it stands.
            return input.isEmpty() ? Intermediate : Acceptable;
        }
        refused_(QStringLiteral("Die Wiederholungszahl ist eine ganze Zahl von 0 bis 999."));
        return Invalid;
    }
    const Cp1252Validator words;
    const QString before = input;
    const State state = words.validate(input, pos);
    // The reason comes from the first refused character of the text as it was before validation;
    // tabs and line breaks pass without a reason.
    if (state == Invalid) {
        for (const QChar c : before) {
            const QString reason = RefusalOfCharacter(c);
            if (!reason.isEmpty() && c != QLatin1Char('\t') && c != QLatin1Char('\r') &&
                c != QLatin1Char('\n')) {
                refused_(reason);
                break;
            }
        }
    }
    return state;
}

QWidget* ListCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // Parented to the line editor, so it goes with it; column 2 is the count.
        line->setValidator(new RefusingValidator(
            index.column() == 2, [this](const QString& reason) { emit Refused(reason); }, line));
    }
    return editor;
}

ListView::ListView(QWidget* parent) : QTableView(parent) {
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(true);
}

void ListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        // Enter: on to the same column of the next row, as in a spreadsheet.
        const QModelIndex current = currentIndex();
        const QModelIndex below = model()->index(current.row() + 1, current.column());
        // On the bottom row there is no row below, and the current cell stays.
        if (below.isValid()) {
            setCurrentIndex(below);
        }
    }
}

void ListView::keyPressEvent(QKeyEvent* event) {
    // Only outside editing, so Enter still submits an open editor; returning keeps the base class
    // from also handling the key.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != QAbstractItemView::EditingState && currentIndex().isValid()) {
        edit(currentIndex());
        return;
    }
    QTableView::keyPressEvent(event);
}
