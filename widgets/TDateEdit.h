#pragma once
// Date field. A one-line field masked to the user's short date layout (DD/MM/YYYY, MM/DD/YYYY or
// YYYY/MM/DD with the user's date separator in place of "/"): digits go into fixed positions, the
// separators are fixed, and positions not filled show blanks. A button at the right end, or the
// click key (F2), drops a calendar down under the field; a day picked there is written into the
// field in the full layout.
//
// Check on exit: when the focus leaves the field for another control and the text holds anything
// but blanks and separators, the text is read as a date. A text that is no date brings up the
// standard error box "''<text>'' is not a valid date" and the focus goes back into the field; a
// valid date is rewritten in the full layout (two-digit day and month, four-digit year) without a
// change signal.
//
// For screen readers the inner field carries the date field's accessible name (or its label's
// caption) and, as its description, the date in words ("25 декабря 1985 года") and the click key.

#include "engine/DateText.h"

#include <QDate>
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLineEdit;
class QToolButton;

namespace numiva {

class DateCalendarPopup;

class TDateEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed USER true)
    Q_PROPERTY(QString ButtonHint READ buttonHint WRITE setButtonHint)
    Q_PROPERTY(QStringList CalendarHints READ calendarHints WRITE setCalendarHints)
    Q_PROPERTY(QString DialogTitle READ dialogTitle WRITE setDialogTitle)
    Q_PROPERTY(bool CheckOnExit READ checkOnExit WRITE setCheckOnExit)
    Q_PROPERTY(QKeySequence ClickKey READ clickKey WRITE setClickKey)

public:
    // Starts with the system's short date format, an empty text, the hint "Выбор даты", the
    // calendar hints "Предыдущий год", "Предыдущий месяц", "Следующий месяц", "Следующий год",
    // the dialog title "Выберите дату", check on exit on and F2 as the click key.
    explicit TDateEdit(QWidget* parent = nullptr);
    ~TDateEdit() override;

    // The text as shown, blanks of unfilled positions included ("25.12.85  ", "  .  .    ").
    QString text() const;
    // Puts a text into the field. A text in the field's layout keeps its positions (blanks
    // included); any other text is fitted into the mask character by character. An empty text
    // leaves only the separators and blanks. Emits changed() when the shown text changes.
    void setText(const QString& text);
    void clear();

    const numiva::DateFormat& dateFormat() const;
    // Re-masks the field for another layout. A valid date is kept (written in the new layout); any
    // other text is cleared.
    void setDateFormat(const numiva::DateFormat& format);

    // The year that completes a date without one and places one- and two-digit years.
    using YearProvider = std::function<int()>;
    void setCurrentYearProvider(YearProvider provider);  // an empty provider goes back to the clock
    int currentYear() const;

    // Whether the text as shown reads as a date under the field's format, and that date (an
    // invalid QDate when it does not).
    bool isValidDate() const;
    QDate date() const;
    // Writes a date in the full layout (an invalid date clears the field); emits changed().
    void setDate(const QDate& date);
    // The text in the full layout when it reads as a date; otherwise the text unchanged.
    QString normalizedText() const;

    QString buttonHint() const;
    void setButtonHint(const QString& hint);
    QStringList calendarHints() const;
    void setCalendarHints(const QStringList& hints);
    // The title of the calendar window. The drop-down calendar carries it as its window title but
    // does not show it.
    QString dialogTitle() const;
    void setDialogTitle(const QString& title);
    bool checkOnExit() const;
    void setCheckOnExit(bool on);
    QKeySequence clickKey() const;
    void setClickKey(const QKeySequence& key);

    // Drops the calendar down under the field (showing the field's date when it has one).
    void showCalendar();
    void hideCalendar();
    bool isCalendarShown() const;

    // The text as a screen reader says it: the date in words, or that it is missing or incomplete.
    QString spokenDate() const;

    // The mask the field uses, e.g. "99\.99\.9999; " (empty when the separator cannot be masked).
    QString inputMask() const;

    // The parts of the field.
    QLineEdit* lineEdit() const;
    QToolButton* calendarButton() const;
    numiva::DateCalendarPopup* calendarPopup();

signals:
    // The text changed, by typing, by setText/setDate or by a date picked in the calendar (not by
    // the rewriting of check on exit).
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateSpokenName();
    void applyMask();
    void placeText(const QString& text);
    void onEditChanged();
    void onFocusLeft(Qt::FocusReason reason);
    void rewriteSilently(const QString& text);
    std::optional<numiva::CalendarDate> parsed(const QString& text) const;
    bool isBlank(const QString& text) const;
    QString fullLayout(const numiva::CalendarDate& date) const;

    QLineEdit* edit_ = nullptr;
    QAction* calendarAction_ = nullptr;
    numiva::DateCalendarPopup* popup_ = nullptr;  // made on first use
    QStringList calendarHints_;
    numiva::DateFormat format_;
    YearProvider yearProvider_;
    QKeySequence clickKey_;
    QString dialogTitle_;
    QString lastText_;      // the shown text last announced by changed()
    bool silent_ = false;   // rewriting without a change signal
    bool checking_ = false; // check on exit in progress
    bool checkOnExit_ = true;
};

}  // namespace numiva
