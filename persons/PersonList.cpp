#include "persons/PersonList.h"

#include "persons/PersonName.h"
#include "persons/PersonSearch.h"

#include <QAccessible>
#include <QHash>
#include <QListWidget>

#include <vector>

namespace numiva {

namespace {

// A list entry: the name is its text and the tick its check state; it keeps the date text and
// what the uniqueness rule compares of its name.
class PersonItem : public QListWidgetItem {
public:
    PersonItem(const QString& name, const QString& dateText, quint64 sequence)
        : QListWidgetItem(nullptr, QListWidgetItem::UserType + 1), sequence(sequence)
    {
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        setCheckState(Qt::Unchecked);
        setPerson(name, dateText);
    }

    void setPerson(const QString& name, const QString& date)
    {
        setText(name);
        this->name = name;
        key = personNameKey(name);
        searchKey = personSearchKey(name);
        dateText = date;
        // A screen reader says the name, the tick as the entry's checked state, and the date.
        setData(Qt::AccessibleDescriptionRole, QStringLiteral("Дата рождения ") + date);
    }

    // Orders the entries by their place as arrange() gives it (QListWidget::sortItems).
    bool operator<(const QListWidgetItem& other) const override
    {
        return rank < static_cast<const PersonItem&>(other).rank;
    }

    QString name;  // the text, kept at hand: the report asks for every ticked name at each click
    QString key;
    QString searchKey;
    QString dateText;
    const quint64 sequence;
    qsizetype rank = 0;
    bool shown = true;  // as the search leaves it (the view's hidden rows cost a lookup each)

    // The tick as last counted; a change of check state is told apart from other changes by it.
    bool counted = false;
};

const PersonItem* personItem(const QListWidget* list, int index)
{
    return static_cast<const PersonItem*>(list->item(index));
}

// Restores a flag when it goes out of scope.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = old_; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace

PersonList::PersonList(QListWidget* list, QObject* parent) : QObject(parent), list_(list)
{
    connect(list_, &QListWidget::itemChanged, this, &PersonList::onItemChanged);
}

int PersonList::count() const
{
    return list_->count();
}

QString PersonList::name(int index) const
{
    return personItem(list_, index)->name;
}

QString PersonList::dateText(int index) const
{
    return personItem(list_, index)->dateText;
}

bool PersonList::isTicked(int index) const
{
    return list_->item(index)->checkState() == Qt::Checked;
}

TPersoneDate PersonList::entry(int index) const
{
    return {name(index), dateText(index), isTicked(index)};
}

int PersonList::selectedIndex() const
{
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.first());
}

int PersonList::indexOfName(const QString& name) const
{
    const QString key = personNameKey(name);
    const int n = list_->count();
    for (int i = 0; i < n; ++i) {
        if (personItem(list_, i)->key == key)
            return i;
    }
    return -1;
}

QList<TPersoneDate> PersonList::tickedEntries() const
{
    // The tick as counted is the check state (told at once by itemChanged), read without a lookup.
    QList<TPersoneDate> entries;
    if (tickedCount_ == 0)
        return entries;
    entries.reserve(tickedCount_);
    const int n = list_->count();
    for (int i = 0; i < n; ++i) {
        const PersonItem* item = personItem(list_, i);
        if (item->counted)
            entries.append({item->name, item->dateText, true});
    }
    return entries;
}

int PersonList::append(const TPersoneDate& person)
{
    insert(list_->count(), person, nextSequence_);
    return list_->count() - 1;
}

void PersonList::insert(int index, const TPersoneDate& person, quint64 sequence)
{
    FlagGuard guard(programChange_);
    ++revision_;
    nextSequence_ = std::max(nextSequence_, sequence + 1);
    auto* item = new PersonItem(cleanedPersonName(person.name), person.DateText, sequence);
    list_->insertItem(index, item);
    if (person.ticked)
        item->setCheckState(Qt::Checked);
    ++shownCount_;
    applyFilter(index);
}

void PersonList::edit(int index, const QString& name, const QString& dateText)
{
    FlagGuard guard(programChange_);
    ++revision_;
    static_cast<PersonItem*>(list_->item(index))->setPerson(cleanedPersonName(name), dateText);
    applyFilter(index);
}

quint64 PersonList::sequence(int index) const
{
    return personItem(list_, index)->sequence;
}

int PersonList::indexOfSequence(quint64 sequence) const
{
    const int n = list_->count();
    for (int i = 0; i < n; ++i) {
        if (personItem(list_, i)->sequence == sequence)
            return i;
    }
    return -1;
}

QList<quint64> PersonList::sequences() const
{
    QList<quint64> out;
    const int n = list_->count();
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.append(personItem(list_, i)->sequence);
    return out;
}

void PersonList::arrange(const QList<quint64>& order)
{
    // Sequence numbers are handed out one after the other from 1 (a few per entry ever added), so
    // the place of each is kept under its number.
    const int n = list_->count();
    std::vector<qsizetype> rank(static_cast<size_t>(nextSequence_), n);
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (order[i] < nextSequence_)
            rank[static_cast<size_t>(order[i])] = i;
    }
    bool same = true;
    for (int i = 0; i < n; ++i) {
        auto* item = static_cast<PersonItem*>(list_->item(i));
        item->rank = rank[static_cast<size_t>(item->sequence)];
        same = same && item->rank == i;
    }
    if (same)
        return;
    FlagGuard guard(programChange_);
    ++revision_;
    list_->sortItems(Qt::AscendingOrder);  // a stable sort by rank
}

PersonList::Snapshot PersonList::snapshot() const
{
    Snapshot s;
    const int n = list_->count();
    s.entries.reserve(n);
    s.sequences.reserve(n);
    for (int i = 0; i < n; ++i) {
        const PersonItem* item = personItem(list_, i);
        s.entries.append({item->name, item->dateText, item->counted});
        s.sequences.append(item->sequence);
    }
    return s;
}

void PersonList::restore(const Snapshot& snapshot)
{
    clear();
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
    const int n = list_->count();
    // Hiding rows one by one lets the view lay out after each; no layout until all are set.
    const bool updates = list_->updatesEnabled();
    list_->setUpdatesEnabled(false);
    for (int i = 0; i < n; ++i) {
        auto* item = static_cast<PersonItem*>(list_->item(i));
        if (narrower && !item->shown)
            continue;
        const bool shown = personSearchMatches(item->searchKey, item->dateText, filterKey_, filter_);
        if (item->shown != shown) {
            item->shown = shown;
            list_->setRowHidden(i, !shown);
            shownCount_ += shown ? 1 : -1;
        }
    }
    list_->setUpdatesEnabled(updates);
    return shownCount_;
}

bool PersonList::isShown(int index) const
{
    return personItem(list_, index)->shown;
}

void PersonList::applyFilter(int index)
{
    // Shows or hides the entry at index as it matches, keeping the count of shown entries.
    auto* item = static_cast<PersonItem*>(list_->item(index));
    const bool shown = personSearchMatches(item->searchKey, item->dateText, filterKey_, filter_);
    if (item->shown == shown)
        return;
    item->shown = shown;
    list_->setRowHidden(index, !shown);
    shownCount_ += shown ? 1 : -1;
}

void PersonList::setTicked(int index, bool ticked)
{
    FlagGuard guard(programChange_);
    list_->item(index)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void PersonList::remove(int index)
{
    FlagGuard guard(programChange_);
    ++revision_;
    if (personItem(list_, index)->shown)
        --shownCount_;
    QListWidgetItem* item = list_->takeItem(index);
    if (static_cast<PersonItem*>(item)->counted)
        --tickedCount_;
    delete item;
}

void PersonList::clear()
{
    FlagGuard guard(programChange_);
    if (list_->count() > 0)
        ++revision_;
    list_->clear();
    tickedCount_ = 0;
    shownCount_ = 0;
}

void PersonList::onItemChanged(QListWidgetItem* changed)
{
    auto* item = static_cast<PersonItem*>(changed);
    const bool ticked = item->checkState() == Qt::Checked;
    if (ticked == item->counted)
        return;  // not a change of the tick
    item->counted = ticked;
    tickedCount_ += ticked ? 1 : -1;
    ++revision_;
    announceTick(list_->row(item));
    if (!programChange_)
        emit tickClicked();
}

void PersonList::announceTick(int row)
{
    // Tells a screen reader that the entry's checked state changed, whoever changed it.
    if (!QAccessible::isActive() || row < 0)
        return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(list_);
    QAccessibleInterface* entry = list ? list->child(row) : nullptr;
    if (!entry)
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(entry, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace numiva
