/*
 * A popup frame around a QCalendarWidget for picking one date, with its own header: four
 * navigation buttons and a bold month-and-year title kept in step with the shown page. popup()
 * selects the given date (or today) and places the frame below the anchor, moving it above when
 * there is no room below and keeping it within the screen horizontally. It then shows the frame
 * with focus on the calendar. A click or Enter on a day closes it and emits datePicked, while Esc
 * closes it without a pick. Ctrl+Page Up/Down moves by a year, and the selected day is kept as
 * Russian text for screen readers.
 */
#include "widgets/DateCalendarPopup.h"

#include "dialogs/AccessibleText.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace numiva {

// Qt::Popup makes the frame a top-level popup that closes when the user clicks outside it.
DateCalendarPopup::DateCalendarPopup(QWidget* owner)
    : QFrame(owner, Qt::Popup)
{
    setObjectName(QStringLiteral("DateCalendarPopup"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAttribute(Qt::WA_WindowPropagation);  // the owner's font and palette

    calendar_ = new QCalendarWidget(this);
    // Qt's own navigation bar is hidden and the header built below replaces it, so the title must
    // follow page changes through updateTitle.
    calendar_->setNavigationBarVisible(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The full range from year 1 to 9999 lets the year buttons and the Ctrl+Page keys reach any
    // year in it.
    calendar_->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));

    title_ = new QLabel(this);
    title_->setAlignment(Qt::AlignCenter);
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    title_->setFont(titleFont);

    // Previous year, previous month, next month, next year.
    static const char16_t* const glyphs[] = {u"\u00AB", u"\u2039", u"\u203A", u"\u00BB"};
    for (const char16_t* glyph : glyphs) {
        auto* button = new QToolButton(this);
        button->setText(QString::fromUtf16(glyph));
        button->setAutoRaise(true);
        // Auto-repeat lets a held button keep turning pages. Having no focus keeps the keyboard on
        // the calendar.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        navigation_.append(button);
    }
    connect(navigation_[0], &QToolButton::clicked, calendar_, &QCalendarWidget::showPreviousYear);
    connect(navigation_[1], &QToolButton::clicked, calendar_, &QCalendarWidget::showPreviousMonth);
    connect(navigation_[2], &QToolButton::clicked, calendar_, &QCalendarWidget::showNextMonth);
    connect(navigation_[3], &QToolButton::clicked, calendar_, &QCalendarWidget::showNextYear);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    header->addWidget(navigation_[0]);
    header->addWidget(navigation_[1]);
    header->addWidget(title_, 1);
    header->addWidget(navigation_[2]);
    header->addWidget(navigation_[3]);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(header);
    layout->addWidget(calendar_);

    // For screen readers: what the calendar is, how it is used, and the picked day in words.
    numiva::setAccessibleText(this, QStringLiteral("Календарь"),
                              QStringLiteral("Стрелки — день, Page Up и Page Down — месяц, Ctrl+Page Up и "
                                             "Ctrl+Page Down — год, Enter — выбрать день, Esc — закрыть"));
    // The filter on the day grid Qt names qt_calendar_calendarview catches the Ctrl+Page keys
    // before the calendar handles them. If no child has that name, no filter is installed.
    if (QWidget* days = calendar_->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")))
        days->installEventFilter(this);
    connect(calendar_, &QCalendarWidget::selectionChanged, this, &DateCalendarPopup::updateSpokenDate);

    connect(calendar_, &QCalendarWidget::currentPageChanged, this, &DateCalendarPopup::updateTitle);
    // Both a click and activation go to pick, which ignores them while the popup is not visible.
    connect(calendar_, &QCalendarWidget::clicked, this, &DateCalendarPopup::pick);
    connect(calendar_, &QCalendarWidget::activated, this, &DateCalendarPopup::pick);

    setFocusProxy(calendar_);
    updateTitle();
}

void DateCalendarPopup::setNavigationHints(const QStringList& hints)
{
    for (qsizetype i = 0; i < navigation_.size(); ++i) {
        // hints.value(i) gives empty text past the end of the list, so fewer than four hints clear
        // the remaining tooltips and names.
        navigation_[i]->setToolTip(hints.value(i));
        navigation_[i]->setAccessibleName(hints.value(i));
    }
}

QStringList DateCalendarPopup::navigationHints() const
{
    QStringList hints;
    for (const QToolButton* button : navigation_)
        hints.append(button->toolTip());
    return hints;
}

QList<QToolButton*> DateCalendarPopup::navigationButtons() const
{
    return navigation_;
}

QCalendarWidget* DateCalendarPopup::calendar() const
{
    return calendar_;
}

QString DateCalendarPopup::titleText() const
{
    return title_->text();
}

void DateCalendarPopup::popup(QWidget* anchor, const QDate& date)
{
    const QDate shown = date.isValid() ? date : QDate::currentDate();
    calendar_->setSelectedDate(shown);
    calendar_->setCurrentPage(shown.year(), shown.month());
    updateTitle();

    adjustSize();
    // The size is fixed before placement, so the flip and the clamp below use the final size.
    const QSize size = sizeHint().expandedTo(minimumSizeHint());
    QPoint topLeft = anchor->mapToGlobal(QPoint(0, anchor->height()));
    if (const QScreen* screen = anchor->screen()) {
        const QRect available = screen->availableGeometry();
        // For example, with the available area ending at 1079, an anchor bottom at 1000 and a
        // popup 200 high, 1200 exceeds 1080. The popup then goes above the anchor if its top there
        // is still on screen, and otherwise stays below.
        if (topLeft.y() + size.height() > available.bottom() + 1) {
            const int above = anchor->mapToGlobal(QPoint(0, 0)).y() - size.height();
            if (above >= available.top())
                topLeft.setY(above);
        }
        // On a screen spanning 0 to 1919, a 300-wide popup keeps x within 0..1620. qMax keeps the
        // range valid when the popup is wider than the screen, so x becomes the left edge.
        topLeft.setX(qBound(available.left(), topLeft.x(), qMax(available.left(), available.right() + 1 - size.width())));
    }
    setGeometry(QRect(topLeft, size));
    updateSpokenDate();
    calendar_->setFocus(Qt::PopupFocusReason);
    numiva::showFocusCues(this);
    show();
}

void DateCalendarPopup::setToggleWidget(QWidget* widget)
{
    toggleWidget_ = widget;
}

void DateCalendarPopup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

bool DateCalendarPopup::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+Page Up and Ctrl+Page Down turn the page by a year, as the outer buttons do, and keep
    // the day.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)) {
            // addYears moves 29 February to 28 February in a non-leap year. A result outside the
            // range is ignored, but the key is still consumed.
            const QDate next = calendar_->selectedDate().addYears(key->key() == Qt::Key_PageUp ? -1 : 1);
            if (next.isValid() && next >= calendar_->minimumDate() && next <= calendar_->maximumDate()) {
                calendar_->setSelectedDate(next);
                calendar_->setCurrentPage(next.year(), next.month());
            }
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void DateCalendarPopup::updateSpokenDate()
{
    const QDate d = calendar_->selectedDate();
    if (!d.isValid())
        return;
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // The text is always Russian, whatever the widget's locale, with the word года appended after
    // the year.
    QString day = russian.toString(d, QStringLiteral("dddd, d MMMM yyyy")) + QStringLiteral(" года");
    numiva::setAccessibleText(calendar_, QStringLiteral("Дни месяца"), day);
}

void DateCalendarPopup::mousePressEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    // A press outside the popup that lands on the toggle widget sets WA_NoMouseReplay. The closing
    // click is then not replayed to the toggle, which would otherwise reopen the popup at once.
    if (!rect().contains(event->position().toPoint()) && toggleWidget_ && toggleWidget_->isVisible()
        && toggleWidget_->rect().contains(toggleWidget_->mapFromGlobal(global)))
        setAttribute(Qt::WA_NoMouseReplay);
    QFrame::mousePressEvent(event);
}

void DateCalendarPopup::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        updateTitle();
    QFrame::changeEvent(event);
}

void DateCalendarPopup::updateTitle()
{
    const QLocale loc = locale();
    // The month is taken in the widget locale's stand-alone form, with its first letter
    // upper-cased.
    QString month = loc.standaloneMonthName(calendar_->monthShown(), QLocale::LongFormat);
    if (!month.isEmpty())
        month = loc.toUpper(month.left(1)) + month.mid(1);
    title_->setText(month + u' ' + QString::number(calendar_->yearShown()));
}

void DateCalendarPopup::pick(const QDate& date)
{
    if (!isVisible() || !date.isValid())
        return;
    // The popup closes before emitting, so receivers see it already hidden.
    close();
    emit datePicked(date);
}

}  // namespace numiva
