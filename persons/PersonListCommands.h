#pragma once
// The steps a user takes on the person list, each one that can be undone and redone: add, edit,
// delete, clear, open (the list replaced or added to), tick many and arrange. A tick by a click is
// not a step of its own. PersonListEditor takes the steps on the register through one undo stack
// and tells the window after each (and after each undo and redo) that the list changed, so that
// the report follows.
//
// The steps find their persons again by the number each was added with (PersonList::sequence), so
// an undo puts a person back in its place with its tick, whatever else moved meanwhile.

#include "engine/DateText.h"
#include "persons/PersonList.h"

#include <QString>
#include <QUndoStack>

#include <functional>

namespace numiva {

// The orders the list can be put in.
enum class PersonOrder { AsAdded, ByName, ByDate };

// What "tick many" does to the persons shown.
enum class TickChange { All, None, Invert };

// The sequence numbers of the register's entries (as a snapshot holds them, in list order) in the
// given order: by name with Russian collation, by birth date (dates that do not convert last), or
// by the number each was added with. Persons that compare equal keep their order.
QList<quint64> personOrder(const PersonList::Snapshot& persons, PersonOrder order, const DateFormat& format,
                           int currentYear);

class PersonListEditor {
public:
    using Changed = std::function<void()>;

    // changed: called after every step, undo and redo (the report rebuild).
    PersonListEditor(PersonList& persons, Changed changed);

    PersonListEditor(const PersonListEditor&) = delete;
    PersonListEditor& operator=(const PersonListEditor&) = delete;

    QUndoStack& undoStack() { return stack_; }

    // The steps. Each returns whether it changed the list (and so became a step).
    // Appends the person, ticked as given.
    bool add(const TPersoneDate& person);
    // New name and date of the entry at index; refused when the name is another entry's (letter
    // case and invisible characters ignored) or shows nothing.
    bool edit(int index, const QString& name, const QString& dateText);
    bool remove(int index);
    bool clear();
    // The list was opened from a file (replaced or added to) after it was as before: one step.
    bool recordOpen(const PersonList::Snapshot& before);
    // Ticks, unticks or inverts the ticks of the persons the search shows.
    bool tickShown(TickChange change);
    bool arrange(PersonOrder order, const DateFormat& format, int currentYear);

    // The limit of steps kept.
    static constexpr int kUndoLimit = 200;

private:
    void push(QUndoCommand* command);

    PersonList& persons_;
    Changed changed_;
    Changed notify_;  // what the steps call: changed_, unless a step is recorded after the fact
    bool quiet_ = false;
    QUndoStack stack_;
};

}  // namespace numiva
