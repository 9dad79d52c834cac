#pragma once
// The person register: the entries of the main window's list with check boxes. Each entry is one
// person (TPersoneDate): the name it shows, its tick mark and its birth date text. Entries come in
// the order of addition until they are arranged otherwise (arrange); every entry keeps the number
// it was added with (its sequence number), by which undone steps find it again. A search hides the
// entries that do not match (setFilter) without changing the list.

#include "persons/PersonListModel.h"
#include "persons/TPersoneDate.h"

#include <QList>
#include <QObject>
#include <QString>

class QListView;

namespace numiva {

class PersonList : public QObject {
    Q_OBJECT
public:
    // Shows its entries in the given list view (whose model it sets); the view must outlive this
    // object.
    explicit PersonList(QListView* view, QObject* parent = nullptr);

    int count() const;
    QString name(int index) const;
    QString dateText(int index) const;
    bool isTicked(int index) const;
    TPersoneDate entry(int index) const;
    int selectedIndex() const;  // -1 when nothing is selected

    // Index of the first entry whose name is the same name (letter case and invisible format
    // characters ignored, see PersonName.h), or -1.
    int indexOfName(const QString& name) const;

    // Whether any entry is ticked (a count kept up to date, so asking costs nothing).
    bool anyTicked() const { return tickedCount_ > 0; }

    // The ticked entries in list order.
    QList<TPersoneDate> tickedEntries() const;

    // Appends the person at the end, its name cleaned as PersonName.h says, ticked as the person is
    // (a tick from the program: no tickClicked); returns its index.
    int append(const TPersoneDate& person);

    // Ticks or unticks from the program; raises no tickClicked.
    void setTicked(int index, bool ticked);

    // Removes one entry or all of them.
    void remove(int index);
    void clear();

    // Inserts the person at index (count() appends) with the given sequence number (one it had
    // before, when a removal is undone); its name is cleaned as append does.
    void insert(int index, const TPersoneDate& person, quint64 sequence);

    // Gives the entry at index a new name (cleaned as append does) and date; its place and tick stay.
    void edit(int index, const QString& name, const QString& dateText);

    // The number the entry was added with; index of the entry with that number, or -1.
    quint64 sequence(int index) const;
    int indexOfSequence(quint64 sequence) const;
    // The indices of the entries with these numbers (-1 for a number no entry has), found in one
    // look at the list: a step of many persons must not search the list for each.
    QList<int> indicesOfSequences(const QList<quint64>& sequences) const;
    // The sequence numbers in list order.
    QList<quint64> sequences() const;
    // Puts the entries in the order of the given sequence numbers (a permutation of sequences()).
    void arrange(const QList<quint64>& order);

    // Every entry with its sequence number, in list order, and the list made of such a snapshot.
    struct Snapshot {
        QList<TPersoneDate> entries;
        QList<quint64> sequences;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& snapshot);

    // The search: shows only the entries that match text (PersonSearch.h; empty shows all) and
    // keeps doing so for entries added or changed later. Returns the number shown.
    int setFilter(const QString& text);
    QString filter() const { return filter_; }
    bool isShown(int index) const;
    int shownCount() const { return shownCount_; }

    // Counts every change of the list: an entry added or removed, a tick set or toggled. Two equal
    // readings mean nothing changed in between.
    quint64 revision() const { return revision_; }

signals:
    // The user toggled a tick.
    void tickClicked();

private:
    void onTickChanged(int row);
    void announceTick(int row);
    void applyFilter(int index);
    // The index of each entry under its number (numbers are handed out from 1, one after the other).
    std::vector<int> indexBySequence() const;

    QString filter_;
    QString filterKey_;
    int shownCount_ = 0;
    quint64 nextSequence_ = 1;

    QListView* view_;
    PersonListModel model_;
    bool programChange_ = false;
    int tickedCount_ = 0;
    quint64 revision_ = 0;
};

}  // namespace numiva
