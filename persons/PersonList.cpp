/*
 * Keeps the register's entries in a PersonListModel shown by a QListView. Alongside it this code
 * keeps counts of ticked and shown entries, a revision bumped by each change, and the next
 * sequence number to hand out. Changes made from the program run under a FlagGuard on
 * programChange_, so onTickChanged raises tickClicked only for ticks changed outside such a call.
 * Sequence numbers, not row indices, identify entries across arrange, restore and undo, and
 * indexBySequence turns them into rows in one pass. The search text and key are kept so that each
 * inserted or edited entry is shown or hidden at once.
 */
#include "persons/PersonList.h"

#include "persons/PersonName.h"
#include "persons/PersonSearch.h"

#include <QAccessible>
#include <QItemSelectionModel>
#include <QListView>

#include <vector>

namespace numiva {

namespace {

// Restores a flag when it goes out of scope.
class FlagGuard {
public:
    // The guard saves the flag's value and sets the flag. The destructor puts back the saved
    // value, not false, so a guarded call inside another one (restore calling clear and insert)
    // leaves the flag set for the outer call.
    explicit FlagGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = old_; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace

PersonList::PersonList(QListView* view, QObject* parent) : QObject(parent), view_(view), model_(this)
{
    view_->setModel(&model_);
    connect(&model_, &PersonListModel::tickChanged, this, &PersonList::onTickChanged);
}

int PersonList::count() const
{
    return model_.count();
}

QString PersonList::name(int index) const
{
    return model_.at(index).name;
}

QString PersonList::dateText(int index) const
{
    return model_.at(index).dateText;
}

bool PersonList::isTicked(int index) const
{
    return model_.at(index).ticked;
}

TPersoneDate PersonList::entry(int index) const
{
    return {name(index), dateText(index), isTicked(index)};
}

int PersonList::selectedIndex() const
{
    const QItemSelectionModel* selection = view_->selectionModel();
    // The view may have no selection model, and then nothing counts as selected.
    const QModelIndexList selected = selection ? selection->selectedRows() : QModelIndexList();
    return selected.isEmpty() ? -1 : selected.first().row();
}

int PersonList::indexOfName(const QString& name) const
{
    const QString key = personNameKey(name);
    const int n = model_.count();
    for (int i = 0; i < n; ++i) {
        if (model_.at(i).key == key)
            return i;
    }
    return -1;
}

QList<TPersoneDate> PersonList::tickedEntries() const
{
    QList<TPersoneDate> entries;
    if (tickedCount_ == 0)
        return entries;
    entries.reserve(tickedCount_);
    for (const PersonListModel::Row& row : model_.rows()) {
        if (row.ticked)
            entries.append({row.name, row.dateText, true});
    }
    return entries;
}

int PersonList::append(const TPersoneDate& person)
{
    // nextSequence_ becomes the new entry's number, and insert raises the counter past it. The
    // entry lands at the end, at count() - 1.
    insert(model_.count(), person, nextSequence_);
    return model_.count() - 1;
}

void PersonList::insert(int index, const TPersoneDate& person, quint64 sequence)
{
    FlagGuard guard(programChange_);
    ++revision_;
    // The counter is never lowered. Reinserting an old number 3 while it stands at 8 keeps 8, so a
    // number handed out later is never one already used.
    nextSequence_ = std::max(nextSequence_, sequence + 1);
    model_.insert(index, PersonListModel::makeRow(cleanedPersonName(person.name), person.DateText, sequence));
    // The new row is counted as shown here, and applyFilter below takes it back off the count if
    // the current search hides it.
    ++shownCount_;
    if (person.ticked)
        model_.setTicked(index, true);  // counted and told as any tick
    applyFilter(index);
}

void PersonList::edit(int index, const QString& name, const QString& dateText)
{
    FlagGuard guard(programChange_);
    ++revision_;
    model_.setPerson(index, cleanedPersonName(name), dateText);
    applyFilter(index);
}

quint64 PersonList::sequence(int index) const
{
    return model_.at(index).sequence;
}

int PersonList::indexOfSequence(quint64 sequence) const
{
    const int n = model_.count();
    for (int i = 0; i < n; ++i) {
        if (model_.at(i).sequence == sequence)
            return i;
    }
    return -1;
}

std::vector<int> PersonList::indexBySequence() const
{
    // Sequence numbers are handed out one after the other from 1 (a few per entry ever added), so
    // a vector as long as the highest number holds them all.
    std::vector<int> index(static_cast<size_t>(nextSequence_), -1);
    // Every entry gets its number through insert, which keeps it below nextSequence_, so each
    // write stays inside the vector.
    for (int i = 0; i < model_.count(); ++i)
        index[static_cast<size_t>(model_.at(i).sequence)] = i;
    return index;
}

QList<int> PersonList::indicesOfSequences(const QList<quint64>& sequences) const
{
    const std::vector<int> index = indexBySequence();
    QList<int> out;
    out.reserve(sequences.size());
    // A number from nextSequence_ up is one that no entry has, and it would lie past the vector's
    // end.
    for (const quint64 sequence : sequences)
        out.append(sequence < nextSequence_ ? index[static_cast<size_t>(sequence)] : -1);
    return out;
}

QList<quint64> PersonList::sequences() const
{
    QList<quint64> out;
    out.reserve(model_.count());
    for (const PersonListModel::Row& row : model_.rows())
        out.append(row.sequence);
    return out;
}

void PersonList::arrange(const QList<quint64>& order)
{
    const int n = model_.count();
    const std::vector<int> rowOf = indexBySequence();
    QList<int> from;
    from.reserve(n);
    // from[i] becomes the current row that moves to position i. With sequences [5, 2, 9] and order
    // [9, 5, 2], rowOf gives rows 2, 0 and 1, so from is [2, 0, 1]. Numbers no entry has, and
    // repeats, are passed over.
    std::vector<bool> placed(static_cast<size_t>(n), false);
    for (const quint64 sequence : order) {
        const int row = sequence < nextSequence_ ? rowOf[static_cast<size_t>(sequence)] : -1;
        if (row >= 0 && !placed[static_cast<size_t>(row)]) {
            placed[static_cast<size_t>(row)] = true;
            from.append(row);
        }
    }
    for (int i = 0; i < n; ++i) {  // entries the order does not name stay after the others
        if (!placed[static_cast<size_t>(i)])
            from.append(i);
    }
    // An order that leaves every row in place returns early, so the revision stays as it was.
    bool same = true;
    for (int i = 0; i < n && same; ++i)
        same = from[i] == i;
    if (same)
        return;
    FlagGuard guard(programChange_);
    ++revision_;
    model_.arrange(from);
}

PersonList::Snapshot PersonList::snapshot() const
{
    Snapshot s;
    s.entries.reserve(model_.count());
    s.sequences.reserve(model_.count());
    for (const PersonListModel::Row& row : model_.rows()) {
        s.entries.append({row.name, row.dateText, row.ticked});
        s.sequences.append(row.sequence);
    }
    return s;
}

void PersonList::restore(const Snapshot& snapshot)
{
    clear();
    // A snapshot with fewer sequence numbers than entries gives the remaining entries fresh
    // numbers from nextSequence_.
    for (qsizetype i = 0; i < snapshot.entries.size(); ++i)
        insert(int(i), snapshot.entries[i], snapshot.sequences.value(i, nextSequence_));
}

int PersonList::setFilter(const QString& text)
{
    const QString key = personSearchKey(text);
    // A text that holds the last one finds a part of what that found: only the shown are checked.
    const bool narrower = !filter_.trimmed().isEmpty() && key.contains(filterKey_)
        && text.trimmed().startsWith(filter_.trimmed());
    filter_ = text;
    filterKey_ = key;
    const int n = model_.count();
    // Hiding rows one by one lets the view lay out after each; no layout until all are set.
    const bool updates = view_->updatesEnabled();
    view_->setUpdatesEnabled(false);
    for (int i = 0; i < n; ++i) {
        const PersonListModel::Row& row = model_.at(i);
        // Suppose "Ан" is followed by "Анн": rows hidden by the shorter text are taken not to
        // match the longer one, so they are skipped. An empty previous filter showed every row, so
        // it gives no such saving.
        if (narrower && !row.shown)
            continue;
        const bool shown = personSearchMatches(row.searchKey, row.dateText, filterKey_, filter_);
        if (row.shown != shown) {
            model_.setShown(i, shown);
            view_->setRowHidden(i, !shown);
            shownCount_ += shown ? 1 : -1;
        }
    }
    // Puts back the view's earlier setting rather than simply turning updates on.
    view_->setUpdatesEnabled(updates);
    return shownCount_;
}

bool PersonList::isShown(int index) const
{
    return model_.at(index).shown;
}

void PersonList::applyFilter(int index)
{
    // Shows or hides the entry at index as it matches, keeping the count of shown entries.
    const PersonListModel::Row& row = model_.at(index);
    const bool shown = personSearchMatches(row.searchKey, row.dateText, filterKey_, filter_);
    if (row.shown == shown)
        return;
    model_.setShown(index, shown);
    view_->setRowHidden(index, !shown);
    shownCount_ += shown ? 1 : -1;
}

void PersonList::setTicked(int index, bool ticked)
{
    FlagGuard guard(programChange_);
    // A tick change reported while the guard holds updates the count and revision in onTickChanged
    // without raising tickClicked.
    model_.setTicked(index, ticked);
}

void PersonList::remove(int index)
{
    FlagGuard guard(programChange_);
    ++revision_;
    // The counts are lowered from the row's state before it is removed.
    if (model_.at(index).shown)
        --shownCount_;
    if (model_.at(index).ticked)
        --tickedCount_;
    model_.remove(index);
}

void PersonList::clear()
{
    FlagGuard guard(programChange_);
    // Clearing an empty list leaves the revision unchanged.
    if (model_.count() > 0)
        ++revision_;
    model_.clear();
    tickedCount_ = 0;
    shownCount_ = 0;
}

void PersonList::onTickChanged(int row)
{
    // Runs for ticks set by the program and by the user alike; only programChange_ tells them
    // apart.
    tickedCount_ += model_.at(row).ticked ? 1 : -1;
    ++revision_;
    announceTick(row);
    if (!programChange_)
        emit tickClicked();
}

void PersonList::announceTick(int row)
{
    // Tells a screen reader that the entry's checked state changed, whoever changed it.
    if (!QAccessible::isActive() || row < 0)
        return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view_);
    QAccessibleInterface* entry = list ? list->child(row) : nullptr;
    if (!entry)
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(entry, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace numiva
