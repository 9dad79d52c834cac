/*
 * Serves rows_ to a list view. data gives the name, the check state and an accessible date
 * description. setData accepts only check-state changes and passes them to setTicked, so a click
 * in the view and a tick from code both emit tickChanged, and only on a real change. insert,
 * remove and clear wrap each vector change in the model's begin and end notifications, setPerson
 * works out the keys again, and arrange reorders rows while moving the persistent indexes with
 * them.
 */
#include "persons/PersonListModel.h"

#include "persons/PersonName.h"
#include "persons/PersonSearch.h"

#include <utility>

namespace numiva {

int PersonListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : count();
}

QVariant PersonListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row& entry = at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return entry.name;
    case Qt::CheckStateRole:
        return entry.ticked ? Qt::Checked : Qt::Unchecked;
    case Qt::AccessibleDescriptionRole:
        // A screen reader says the name, the tick as the entry's checked state, and the date.
        return QStringLiteral("Дата рождения ") + entry.dateText;
    default:
        return QVariant();
    }
}

bool PersonListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // Any value other than Qt::Checked unticks, including a partial check. The result is true even
    // when setTicked found nothing to change.
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags PersonListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

PersonListModel::Row PersonListModel::makeRow(const QString& name, const QString& dateText, quint64 sequence)
{
    return Row{name, personNameKey(name), personSearchKey(name), dateText, sequence, false, true};
}

void PersonListModel::insert(int row, Row entry)
{
    beginInsertRows(QModelIndex(), row, row);
    rows_.insert(rows_.begin() + row, std::move(entry));
    endInsertRows();
}

void PersonListModel::remove(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void PersonListModel::clear()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void PersonListModel::setPerson(int row, const QString& name, const QString& dateText)
{
    Row& entry = rows_[static_cast<size_t>(row)];
    entry.name = name;
    entry.key = personNameKey(name);
    entry.searchKey = personSearchKey(name);
    entry.dateText = dateText;
    const QModelIndex changed = index(row);
    // Only the display and accessible roles are named, since the tick has not changed.
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::AccessibleDescriptionRole});
}

void PersonListModel::setTicked(int row, bool ticked)
{
    Row& entry = rows_[static_cast<size_t>(row)];
    // Returning here on no change keeps both signals quiet, so tickChanged reports only real
    // changes.
    if (entry.ticked == ticked)
        return;
    entry.ticked = ticked;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
    emit tickChanged(row);
}

// For example, with from = {2,0,1}, old row 2 comes to place 0, old row 0 to place 1 and old row 1
// to place 2, and placeOf becomes [1,2,0]. A persistent index on old row 0 therefore moves to row
// 1. The persistent indexes still carry their old rows until changePersistentIndexList, which is
// why placeOf is looked up by old.row().
void PersonListModel::arrange(const QList<int>& from)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Row> arranged;
    arranged.reserve(rows_.size());
    std::vector<int> placeOf(rows_.size());
    for (qsizetype place = 0; place < from.size(); ++place) {
        arranged.push_back(std::move(rows_[static_cast<size_t>(from[place])]));
        placeOf[static_cast<size_t>(from[place])] = static_cast<int>(place);
    }
    rows_ = std::move(arranged);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after.append(index(placeOf[static_cast<size_t>(old.row())]));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace numiva
