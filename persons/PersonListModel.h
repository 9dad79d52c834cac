#pragma once
// The person register's entries as the list view shows them: one row per person, with the name
// as its text, the tick as its check box and the birth date for a screen reader. The rows lie side
// by side in one vector, so that a look at every person of a long list (for the report, a search
// or an order) is quick. PersonList is the one that changes them; the view changes only a tick
// (the user's click or Space), which tickChanged tells.

#include <QAbstractListModel>
#include <QList>
#include <QString>

#include <vector>

namespace numiva {

class PersonListModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Row {
        QString name;       // as shown (cleaned)
        QString key;        // what the uniqueness rule compares of the name
        QString searchKey;  // what the search compares of the name
        QString dateText;
        quint64 sequence = 0;  // the number the entry was added with
        bool ticked = false;
        bool shown = true;  // as the search leaves it
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int count() const { return static_cast<int>(rows_.size()); }
    const Row& at(int row) const { return rows_[static_cast<size_t>(row)]; }
    const std::vector<Row>& rows() const { return rows_; }

    // An unticked row made for the name (cleaned already) and date: its keys are worked out here.
    static Row makeRow(const QString& name, const QString& dateText, quint64 sequence);

    void insert(int row, Row entry);
    void remove(int row);
    void clear();
    // A new name (cleaned already) and date for the row; its place, tick and number stay.
    void setPerson(int row, const QString& name, const QString& dateText);
    // Ticks or unticks; a change is told by tickChanged.
    void setTicked(int row, bool ticked);
    void setShown(int row, bool shown) { rows_[static_cast<size_t>(row)].shown = shown; }
    // Puts the rows in a new order: from[i] is the row that comes to place i (a permutation).
    // Selection, the current row and hidden rows go with their rows.
    void arrange(const QList<int>& from);

signals:
    void tickChanged(int row);

private:
    std::vector<Row> rows_;
};

}  // namespace numiva
