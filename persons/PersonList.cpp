#include "persons/PersonList.h"

#include "persons/PersonName.h"

#include <QAccessible>
#include <QListWidget>

namespace numiva {

namespace {

// A list entry: the name is its text and the tick its check state; it keeps the date text and
// what the uniqueness rule compares of its name.
class PersonItem : public QListWidgetItem {
public:
    PersonItem(const QString& name, const QString& dateText)
        : QListWidgetItem(name, nullptr, QListWidgetItem::UserType + 1), key(personNameKey(name)), dateText(dateText)
    {
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        setCheckState(Qt::Unchecked);
        // A screen reader says the name, the tick as the entry's checked state, and the date.
        setData(Qt::AccessibleDescriptionRole, QStringLiteral("Дата рождения ") + dateText);
    }

    const QString key;
    const QString dateText;

    // The tick as last counted; a change of check state is told apart from other changes by it.
    bool counted = false;
};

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
    return list_->item(index)->text();
}

QString PersonList::dateText(int index) const
{
    return static_cast<const PersonItem*>(list_->item(index))->dateText;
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
        if (static_cast<const PersonItem*>(list_->item(i))->key == key)
            return i;
    }
    return -1;
}

QList<TPersoneDate> PersonList::tickedEntries() const
{
    QList<TPersoneDate> entries;
    const int n = list_->count();
    for (int i = 0; i < n; ++i) {
        if (isTicked(i))
            entries.append(entry(i));
    }
    return entries;
}

int PersonList::append(const TPersoneDate& person)
{
    FlagGuard guard(programChange_);
    ++revision_;
    auto* item = new PersonItem(cleanedPersonName(person.name), person.DateText);
    list_->addItem(item);
    if (person.ticked)
        item->setCheckState(Qt::Checked);
    return list_->count() - 1;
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
