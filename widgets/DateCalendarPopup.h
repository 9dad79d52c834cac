#pragma once
// The calendar that drops down under a date field: a title line with month and year, four buttons
// that turn the page by a year or a month, and the month's grid of days. A click on a day (or Enter)
// picks that day; Escape or a click outside closes the calendar without picking. From the keyboard:
// arrows move by a day or a week, Page Up and Page Down by a month, Ctrl+Page Up and Ctrl+Page Down
// by a year. A screen reader hears the picked day in words.

#include <QDate>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QStringList>

class QCalendarWidget;
class QLabel;
class QToolButton;

namespace numiva {

class DateCalendarPopup : public QFrame {
    Q_OBJECT

public:
    // The calendar is a popup window that belongs to owner (its parent).
    explicit DateCalendarPopup(QWidget* owner);

    // Hints of the navigation buttons, in their order: previous year, previous month, next month,
    // next year. Missing entries leave a button without a hint.
    void setNavigationHints(const QStringList& hints);
    QStringList navigationHints() const;

    // The navigation buttons, left to right: previous year, previous month, next month, next year.
    QList<QToolButton*> navigationButtons() const;

    QCalendarWidget* calendar() const;

    // The title line: the shown month's name and the year, e.g. "Декабрь 1985".
    QString titleText() const;

    // Shows the month of date with that day selected (today's month when date is not valid) and
    // drops the calendar down under anchor; above it when the screen has no room below.
    void popup(QWidget* anchor, const QDate& date);

    // A press on this widget while the calendar is open only closes the calendar and is not passed
    // on to the widget (the field's button: a click on it closes the calendar, not reopens it).
    void setToggleWidget(QWidget* widget);

signals:
    void datePicked(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateSpokenDate();
    void updateTitle();
    void pick(const QDate& date);

    QCalendarWidget* calendar_ = nullptr;
    QLabel* title_ = nullptr;
    QList<QToolButton*> navigation_;
    QPointer<QWidget> toggleWidget_;
};

}  // namespace numiva
