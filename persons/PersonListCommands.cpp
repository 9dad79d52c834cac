/*
 * Records each change to the register as an undo step on a QUndoStack, after the editor has
 * already made that change. Every step is a PersonListStep. The first redo, run by push, only
 * marks the step done and notifies; later redos and every undo call apply to change the list
 * again. Steps find their entries by sequence number, so they still hold after the list is
 * rearranged or other steps are undone. personOrder computes the sequence order that arrange
 * applies.
 */
#include "persons/PersonListCommands.h"

#include "persons/PersonName.h"

#include <QUndoCommand>

#include <algorithm>
#include <numeric>
#include <optional>

namespace numiva {

namespace {

// A step on the register that tells the window after each redo and undo.
class PersonListStep : public QUndoCommand {
public:
    PersonListStep(PersonList& persons, const PersonListEditor::Changed& changed, const QString& text)
        : QUndoCommand(text), persons_(persons), changed_(changed)
    {
    }

    void redo() override
    {
        // QUndoStack::push calls redo at once. The change the step stands for was made before
        // push, so applying it here would make it twice.
        if (done_)
            apply(true);
        done_ = true;  // the first redo is the step itself, already taken
        changed_();
    }

    void undo() override
    {
        apply(false);
        changed_();
    }

protected:
    virtual void apply(bool forward) = 0;
    PersonList& persons_;

private:
    // This is the editor's notify_, so the editor's quiet_ also silences the steps.
    const PersonListEditor::Changed& changed_;  // the editor's, which outlives its steps
    bool done_ = false;
};

class AddStep : public PersonListStep {
public:
    // The sequence is read from the last entry, so the person must have been appended just before
    // the step is made, as add does.
    AddStep(PersonList& persons, const PersonListEditor::Changed& changed, const TPersoneDate& person)
        : PersonListStep(persons, changed, QStringLiteral("добавление персоны «%1»").arg(person.name)),
          person_(person), sequence_(persons.sequence(persons.count() - 1))
    {
    }

protected:
    void apply(bool forward) override
    {
        // Redo puts the person back at the end under its old number, so the later steps on the
        // stack can still find it.
        if (forward)
            persons_.insert(persons_.count(), person_, sequence_);
        else
            persons_.remove(persons_.indexOfSequence(sequence_));
    }

private:
    TPersoneDate person_;
    quint64 sequence_;
};

class EditStep : public PersonListStep {
public:
    EditStep(PersonList& persons, const PersonListEditor::Changed& changed, quint64 sequence,
             const TPersoneDate& before, const TPersoneDate& after)
        : PersonListStep(persons, changed, QStringLiteral("изменение персоны «%1»").arg(before.name)),
          sequence_(sequence), before_(before), after_(after)
    {
    }

protected:
    void apply(bool forward) override
    {
        const TPersoneDate& person = forward ? after_ : before_;
        persons_.edit(persons_.indexOfSequence(sequence_), person.name, person.DateText);
    }

private:
    quint64 sequence_;
    TPersoneDate before_;
    TPersoneDate after_;
};

class RemoveStep : public PersonListStep {
public:
    RemoveStep(PersonList& persons, const PersonListEditor::Changed& changed, int index, const TPersoneDate& person,
               quint64 sequence)
        : PersonListStep(persons, changed, QStringLiteral("удаление персоны «%1»").arg(person.name)),
          index_(index), person_(person), sequence_(sequence)
    {
    }

protected:
    void apply(bool forward) override
    {
        if (forward) {
            persons_.remove(persons_.indexOfSequence(sequence_));
        } else {
            // Clamped to the count, so an index past the end appends instead.
            persons_.insert(std::min(index_, persons_.count()), person_, sequence_);
        }
    }

private:
    int index_;
    TPersoneDate person_;
    quint64 sequence_;
};

// A step that changes the list as a whole: the list before and after it.
class ReplaceStep : public PersonListStep {
public:
    ReplaceStep(PersonList& persons, const PersonListEditor::Changed& changed, const QString& text,
                PersonList::Snapshot before, PersonList::Snapshot after)
        : PersonListStep(persons, changed, text), before_(std::move(before)), after_(std::move(after))
    {
    }

protected:
    // An empty after-snapshot, which clear pushes, makes redo empty the list.
    void apply(bool forward) override { persons_.restore(forward ? after_ : before_); }

private:
    PersonList::Snapshot before_;
    PersonList::Snapshot after_;
};

class TickStep : public PersonListStep {
public:
    // The persons whose tick was turned, and the ticks they were given.
    TickStep(PersonList& persons, const PersonListEditor::Changed& changed, const QString& text,
             QList<quint64> sequences, QList<bool> ticks)
        : PersonListStep(persons, changed, text), sequences_(std::move(sequences)), ticks_(std::move(ticks))
    {
    }

protected:
    void apply(bool forward) override
    {
        const QList<int> indices = persons_.indicesOfSequences(sequences_);
        for (qsizetype i = 0; i < sequences_.size(); ++i) {
            // Only entries whose tick actually turned are recorded, so the tick before the step is
            // the opposite of ticks_[i], and that is what undo sets. An entry no longer in the
            // list is passed over.
            if (indices[i] >= 0)
                persons_.setTicked(indices[i], forward ? ticks_[i] : !ticks_[i]);
        }
    }

private:
    QList<quint64> sequences_;
    QList<bool> ticks_;
};

class ArrangeStep : public PersonListStep {
public:
    ArrangeStep(PersonList& persons, const PersonListEditor::Changed& changed, const QString& text,
                QList<quint64> before, QList<quint64> after)
        : PersonListStep(persons, changed, text), before_(std::move(before)), after_(std::move(after))
    {
    }

protected:
    void apply(bool forward) override { persons_.arrange(forward ? after_ : before_); }

private:
    QList<quint64> before_;
    QList<quint64> after_;
};

}  // namespace

QList<quint64> personOrder(const PersonList::Snapshot& persons, PersonOrder order, const DateFormat& format,
                           int currentYear)
{
    const qsizetype n = persons.entries.size();
    // Rows start in list order, and ByDate's stable sort keeps that order among equal dates.
    QList<int> rows(n);
    std::iota(rows.begin(), rows.end(), 0);
    switch (order) {
    case PersonOrder::AsAdded: {
        // Numbers are handed out in rising order, so sorting them gives the order of addition.
        QList<quint64> sequences = persons.sequences;
        std::sort(sequences.begin(), sequences.end());
        return sequences;
    }
    case PersonOrder::ByName: {
        QStringList names;
        names.reserve(n);
        for (const TPersoneDate& person : persons.entries)
            names.append(person.name);
        rows = personNameOrder(names);
        break;
    }
    case PersonOrder::ByDate: {
        // Year, month, day as one number; a date that does not convert goes last.
        std::vector<qint64> days(static_cast<size_t>(n));
        for (qsizetype i = 0; i < n; ++i) {
            const std::optional<CalendarDate> date =
                parseDateText(persons.entries.at(i).DateText.toStdString(), format, currentYear);
            // For example, 7 March 1990 gives 19900307. The value 100000000 is above any key whose
            // year has at most four digits, so dates that do not convert sort last and keep their
            // list order among themselves.
            days[size_t(i)] = date ? qint64(date->year) * 10000 + date->month * 100 + date->day : 1'0000'0000LL;
        }
        std::stable_sort(rows.begin(), rows.end(), [&days](int a, int b) { return days[size_t(a)] < days[size_t(b)]; });
        break;
    }
    }
    QList<quint64> sequences;
    sequences.reserve(n);
    for (int row : rows)
        sequences.append(persons.sequences.at(row));
    return sequences;
}

PersonListEditor::PersonListEditor(PersonList& persons, Changed changed)
    : persons_(persons), changed_(std::move(changed)), notify_([this] {
          // notify_ is what the steps hold. It passes each call on to changed_ unless quiet_ is
          // set, and does nothing when no callback was given.
          if (!quiet_ && changed_)
              changed_();
      })
{
    stack_.setUndoLimit(kUndoLimit);
}

void PersonListEditor::push(QUndoCommand* command)
{
    stack_.push(command);  // runs the first redo, which tells the window
}

bool PersonListEditor::add(const TPersoneDate& person)
{
    // Names are compared through indexOfName, so a name that differs only in letter case or
    // invisible characters counts as taken.
    if (!personNameIsVisible(person.name) || persons_.indexOfName(person.name) >= 0)
        return false;
    persons_.append(person);
    // The step records the entry as it is stored, with its cleaned name, not the person as it was
    // passed in.
    push(new AddStep(persons_, notify_, persons_.entry(persons_.count() - 1)));
    return true;
}

bool PersonListEditor::edit(int index, const QString& name, const QString& dateText)
{
    if (index < 0 || index >= persons_.count() || !personNameIsVisible(name))
        return false;
    const int holder = persons_.indexOfName(name);
    // The entry may keep its own name, for example to change only its letter case or its date.
    if (holder >= 0 && holder != index)
        return false;  // another person's name
    const TPersoneDate before = persons_.entry(index);
    persons_.edit(index, name, dateText);
    const TPersoneDate after = persons_.entry(index);
    // The edit is applied first and compared after cleaning, so a change that cleaning undoes
    // records no step.
    if (after == before)
        return false;
    push(new EditStep(persons_, notify_, persons_.sequence(index), before, after));
    return true;
}

bool PersonListEditor::remove(int index)
{
    if (index < 0 || index >= persons_.count())
        return false;
    const TPersoneDate person = persons_.entry(index);
    const quint64 sequence = persons_.sequence(index);
    persons_.remove(index);
    push(new RemoveStep(persons_, notify_, index, person, sequence));
    return true;
}

bool PersonListEditor::clear()
{
    if (persons_.count() == 0)
        return false;
    PersonList::Snapshot before = persons_.snapshot();
    persons_.clear();
    push(new ReplaceStep(persons_, notify_, QStringLiteral("очистка списка"), std::move(before), {}));
    return true;
}

bool PersonListEditor::recordOpen(const PersonList::Snapshot& before)
{
    PersonList::Snapshot after = persons_.snapshot();
    if (after == before)
        return false;
    // The opening rebuilt the report already.
    quiet_ = true;
    // The first redo, run by push, finds quiet_ set and does not notify.
    push(new ReplaceStep(persons_, notify_, QStringLiteral("открытие списка"), before, std::move(after)));
    quiet_ = false;
    return true;
}

bool PersonListEditor::tickShown(TickChange change)
{
    QList<quint64> sequences;
    QList<bool> ticks;
    const int n = persons_.count();
    for (int i = 0; i < n; ++i) {
        if (!persons_.isShown(i))
            continue;
        const bool ticked = persons_.isTicked(i);
        // Any change other than All or None flips the tick. Entries hidden by the search keep
        // theirs.
        const bool wanted = change == TickChange::All ? true : change == TickChange::None ? false : !ticked;
        if (wanted == ticked)
            continue;
        sequences.append(persons_.sequence(i));
        ticks.append(wanted);
        persons_.setTicked(i, wanted);
    }
    if (sequences.isEmpty())
        return false;
    // The texts are picked by the enum's value, so their order must follow the order of the
    // enumerators.
    static const char* const texts[] = {"отметку всех", "снятие отметок", "обращение отметок"};
    push(new TickStep(persons_, notify_, QString::fromUtf8(texts[int(change)]), std::move(sequences),
                      std::move(ticks)));
    return true;
}

bool PersonListEditor::arrange(PersonOrder order, const DateFormat& format, int currentYear)
{
    // One look at every entry: a list of many persons is read once.
    const PersonList::Snapshot now = persons_.snapshot();
    QList<quint64> before = now.sequences;
    QList<quint64> after = personOrder(now, order, format, currentYear);
    // An order equal to the current one makes no step and leaves the list untouched.
    if (after == before)
        return false;
    persons_.arrange(after);
    static const char* const texts[] = {"порядок добавления", "упорядочение по имени", "упорядочение по дате"};
    push(new ArrangeStep(persons_, notify_, QString::fromUtf8(texts[int(order)]), std::move(before),
                         std::move(after)));
    return true;
}

}  // namespace numiva
