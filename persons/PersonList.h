#pragma once
// The person register: the entries of the main window's list with check boxes. Each entry is one
// person (TPersoneDate): the name it shows, its tick mark and its birth date text. Entries stay in
// the order of addition.

#include "persons/TPersoneDate.h"

#include <QList>
#include <QObject>
#include <QString>

class QListWidget;
class QListWidgetItem;

namespace numiva {

class PersonList : public QObject {
    Q_OBJECT
public:
    // Works on the given list widget, which keeps its entries; the list must outlive this object.
    explicit PersonList(QListWidget* list, QObject* parent = nullptr);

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

    // Counts every change of the list: an entry added or removed, a tick set or toggled. Two equal
    // readings mean nothing changed in between.
    quint64 revision() const { return revision_; }

signals:
    // The user toggled a tick.
    void tickClicked();

private:
    void onItemChanged(QListWidgetItem* item);
    void announceTick(int row);

    QListWidget* list_;
    bool programChange_ = false;
    int tickedCount_ = 0;
    quint64 revision_ = 0;
};

}  // namespace numiva
