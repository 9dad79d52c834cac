#pragma once
// Rows of a list view as a test reaches them: the current row as a click makes it, a row's text,
// and a row's check box set as the user's click sets it (through the model, as the view does).

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QString>

namespace numiva::test {

inline void setCurrentRow(QAbstractItemView* view, int row)
{
    view->setCurrentIndex(view->model()->index(row, 0));
}

inline QString rowText(const QAbstractItemView* view, int row)
{
    return view->model()->index(row, 0).data().toString();
}

inline void clickRowCheck(QAbstractItemView* view, int row, Qt::CheckState state)
{
    view->model()->setData(view->model()->index(row, 0), state, Qt::CheckStateRole);
}

}  // namespace numiva::test
