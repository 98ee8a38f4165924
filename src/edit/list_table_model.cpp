/*
 * Serves the editor's table from an EditedList, reading each cell from the list only when the view
 * asks for it. setData checks typed text and writes it through the list. Follow turns each
 * EditedChange the list returns into the signals the view needs, then re-emits it as Changed.
 * While a filter is set, shown_ holds the matching list rows in ascending order, and ListRow and
 * ViewRow map between view rows and list rows. The view always has one extra empty last row, whose
 * list row is the list's size.
 */
#include "edit/list_table_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

#include "edit/pasted_rows.h"
#include "platform/shown_text.h"
#include "platform/text.h"
#include "search/parallel_match.h"
#include "search/word_match.h"

namespace {

// First word, second word and count, cast directly to EditColumn; section 2 is the count.
constexpr int kColumns = 3;
constexpr int kMaxCount = 999;
// A longer filter text looks only among the pairs the shorter one found in
// a list searched on one core anyway, or when they are at most a quarter of
// the list.
constexpr std::size_t kOneCorePairs = 100000;
// Narrowing on a large list only when few pairs are shown: with 400000 pairs, 100000 shown
// narrows, 100001 searches anew.
constexpr std::size_t kNarrowShare = 4;

// A reason a pair stands out, or an empty text.
QString MarkOf(const EditedList& list, std::size_t row) {
    // Both kinds of reason can stand together, joined by a blank.
    QStringList reasons;
    const bool noFirst = list.Words().First(row).empty();
    const bool noSecond = list.Words().Second(row).empty();
    if (noFirst && noSecond) {
        reasons << QStringLiteral("Beide Wörter fehlen.");
    } else if (noFirst) {
        reasons << QStringLiteral("Das Wort der ersten Sprache fehlt.");
    } else if (noSecond) {
        reasons << QStringLiteral("Das Wort der zweiten Sprache fehlt.");
    }
    if (list.IsDuplicate(row)) {
        reasons << QStringLiteral("Dieses Paar steht mehrmals in der Liste.");
    }
    return reasons.join(QLatin1Char(' '));
}

// A single refused character refuses the whole text, so nothing partial is stored.
std::optional<Text> WordOf(const QString& text) {
    for (const QChar c : text) {
        if (!RefusalOfCharacter(c).isEmpty()) {
            return std::nullopt;
        }
    }
    return FromQString(text);
}

// Blanks around the number are allowed; "-1" and "1000" are refused. The stored text is the number
// as IntToStr writes it, not as typed.
std::optional<Text> CountOf(const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number < 0 || number > kMaxCount) {
        return std::nullopt;
    }
    return IntToStr(number);
}

}  // namespace

ListTableModel::ListTableModel(EditedList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

int ListTableModel::rowCount(const QModelIndex& parent) const {
    // The extra row is the empty last row, so an empty list still shows one row.
    return parent.isValid() ? 0 : static_cast<int>(ShownPairs()) + 1;
}

int ListTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

std::size_t ListTableModel::ListRow(int row) const {
    const auto at = static_cast<std::size_t>(row);
    if (!filtered_) {
        // Unfiltered, view rows map one to one; a view row past the pairs, such as row 10 of 10
        // pairs, clamps to the list size, the empty last row.
        return std::min(at, list_.size());
    }
    // Any view row past the shown pairs is the empty last row.
    return at < shown_.size() ? shown_[at] : list_.size();
}

int ListTableModel::ViewRow(std::size_t row) const {
    if (row >= list_.size()) {
        // The list's size, meaning the empty last row, maps to the view's last row whether
        // filtered or not.
        return rowCount() - 1;
    }
    if (!filtered_) {
        return static_cast<int>(row);
    }
    // Binary search holds because shown_ stays ascending.
    const auto at = std::lower_bound(shown_.begin(), shown_.end(), row);
    return at != shown_.end() && *at == row ? static_cast<int>(at - shown_.begin()) : -1;
}

QVariant ListTableModel::data(const QModelIndex& index, int role) const {
    // The empty last row shows nothing in any role.
    if (!index.isValid() || IsAddRow(index.row())) {
        return QVariant();
    }
    const std::size_t row = ListRow(index.row());
    const auto column = static_cast<EditColumn>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            // Display goes through ShownText, while EditRole hands the editor the stored text
            // unchanged.
            return ShownText(ToQString(list_.Cell(row, column)));
        case Qt::EditRole:
            return ToQString(list_.Cell(row, column));
        case Qt::ToolTipRole: {
            const QString mark = MarkOf(list_, row);
            return mark.isEmpty() ? QVariant() : QVariant(mark);
        }
        case Qt::BackgroundRole: {
            // A missing word takes the first color even when the pair is also a duplicate.
            if (list_.Words().First(row).empty() || list_.Words().Second(row).empty()) {
                return QBrush(QColor(0xFF, 0xF0, 0xB0));
            }
            return list_.IsDuplicate(row) ? QVariant(QBrush(QColor(0xFF, 0xD0, 0xD0))) : QVariant();
        }
        case Qt::TextAlignmentRole:
            return column == EditColumn::Count ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                               : QVariant();
        default:
            return QVariant();
    }
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role != Qt::DisplayRole) {
            return QVariant();
        }
        // The numbers the pairs have in the list, also while filtered.
        return IsAddRow(section) ? QStringLiteral("*") : QString::number(ListRow(section) + 1);
    }
    // Sections 0 and 1 are the two languages; the count header is fixed.
    if (section == 2) {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Wiederholungen")) : QVariant();
    }
    if (role == Qt::DisplayRole) {
        const Text& name = list_.Language(section);
        // An unnamed language shows as its number, e.g. "(Sprache 2)" for section 1.
        return name.empty() ? QStringLiteral("(Sprache %1)").arg(section + 1)
                            : ShownText(ToQString(name));
    }
    if (role == Qt::ToolTipRole) {
        return QStringLiteral("Doppelklick benennt die Sprache um.");
    }
    return QVariant();
}

Qt::ItemFlags ListTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const bool count = index.column() == static_cast<int>(EditColumn::Count);
    // Word cells, the empty last row included, are always editable; a count cell is editable only
    // when counts are and never in the last row, so a new pair cannot begin with a count.
    if (!count || (countsEditable_ && !IsAddRow(index.row()))) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool ListTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) {
        return false;
    }
    const auto column = static_cast<EditColumn>(index.column());
    const std::optional<Text> text =
        column == EditColumn::Count ? CountOf(value.toString()) : WordOf(value.toString());
    if (!text) {
        return false;
    }
    if (!IsAddRow(index.row())) {
        // SetCell may return no change, which Follow ignores; the edit is still accepted.
        Follow(list_.SetCell(ListRow(index.row()), column, *text));
        return true;
    }
    // Accepting without adding lets the editor close quietly.
    if (text->empty() || column == EditColumn::Count) {
        return true;  // an empty last row stays the empty last row
    }
    // Only the typed word is set; the other fields keep EditedPair's defaults.
    EditedPair pair;
    (column == EditColumn::First ? pair.first : pair.second) = *text;
    // Inserting at the list's size appends.
    Follow(list_.InsertRows(list_.size(), {pair}));
    return true;
}

void ListTableModel::SetFilter(const Text& needle) {
    // Typing on: every pair holding the longer text holds the shorter one.
    // Among a large part of the list the search on all cores is faster.
    const bool narrowing =
        narrowable_ && !needle.empty() && needle.find(needle_) != Text::npos &&
        (list_.size() < kOneCorePairs || shown_.size() <= list_.size() / kNarrowShare);
    // A reset, since shown_ may change completely.
    beginResetModel();
    if (narrowing) {
        // Searches only the previous matches, which the narrowing conditions show to be exact for
        // the shorter needle.
        shown_ = MatchingAmong(list_.Words(), needle, MatchCase::FoldAtoZ, shown_);
        needle_ = needle;
    } else {
        needle_ = needle;
        Refilter(nullptr);
    }
    // Once a filter is set, shown_ holds exactly the matches; with no filter there is nothing to
    // narrow from.
    narrowable_ = filtered_;
    endResetModel();
}

void ListTableModel::Refilter(const EditedChange* keep) {
    filtered_ = !needle_.empty();
    if (!filtered_) {
        // Swapping with an empty vector also frees its memory, which matters after filtering a
        // large list.
        std::vector<std::size_t>().swap(shown_);
        return;
    }
    shown_ = MatchingPairs(list_.Words(), needle_, MatchCase::FoldAtoZ);
    if (keep != nullptr && keep->selectCount > 0) {
        // Rows just added or moved stay in view, matching or not.
        const std::size_t end = std::min(keep->selectFirst + keep->selectCount, list_.size());
        for (std::size_t row = keep->selectFirst; row < end; ++row) {
            const auto at = std::lower_bound(shown_.begin(), shown_.end(), row);
            if (at == shown_.end() || *at != row) {
                // Inserting at the lower bound keeps shown_ ascending and without repeats.
                shown_.insert(at, row);
            }
        }
    }
}

void ListTableModel::Follow(const std::optional<EditedChange>& change) {
    if (!change) {
        return;
    }
    if (change->kind != EditedChange::Kind::Language) {
        // Any change to the pairs can change what matches, so the next filter must search anew; a
        // language rename cannot.
        narrowable_ = false;
    }
    switch (change->kind) {
        case EditedChange::Kind::Cell: {
            // Marks of other rows may change with this one.
            emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
            break;
        }
        case EditedChange::Kind::Language:
            emit headerDataChanged(Qt::Horizontal, change->side, change->side);
            break;
        case EditedChange::Kind::Rows: {
            // Appending from the empty last row yields exactly one selected row, which is also the
            // changed row and the list's last.
            const bool appended = change->selectCount == 1 &&
                                  change->selectFirst + 1 == list_.size() &&
                                  change->row + 1 == list_.size();
            if (appended) {
                // The last row was filled: a new empty row follows it. No
                // reset, as an editor may be closing on the filled row.
                const int row = rowCount();
                beginInsertRows(QModelIndex(), row, row);
                if (filtered_) {
                    // The new pair stays visible even if it does not match the filter, and as the
                    // highest row it keeps shown_ ascending.
                    shown_.push_back(list_.size() - 1);
                }
                endInsertRows();
                // All cells, since duplicate marks elsewhere may change; all vertical headers,
                // since the last row's number changed.
                emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
                emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
            } else {
                beginResetModel();
                // Passing the change keeps its selected rows in view after the filter is run
                // again.
                Refilter(&*change);
                endResetModel();
            }
            break;
        }
    }
    // Emitted only after the view has been brought up to date.
    emit Changed(*change);
}
