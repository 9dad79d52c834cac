#include "widgets/DateCalendarPopup.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace numiva {

DateCalendarPopup::DateCalendarPopup(QWidget* owner)
    : QFrame(owner, Qt::Popup)
{
    setObjectName(QStringLiteral("DateCalendarPopup"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAttribute(Qt::WA_WindowPropagation);  // the owner's font and palette

    m_calendar = new QCalendarWidget(this);
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));

    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);

    // Previous year, previous month, next month, next year.
    static const char16_t* const glyphs[] = {u"\u00AB", u"\u2039", u"\u203A", u"\u00BB"};
    for (const char16_t* glyph : glyphs) {
        auto* button = new QToolButton(this);
        button->setText(QString::fromUtf16(glyph));
        button->setAutoRaise(true);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        m_navigation.append(button);
    }
    connect(m_navigation[0], &QToolButton::clicked, m_calendar, &QCalendarWidget::showPreviousYear);
    connect(m_navigation[1], &QToolButton::clicked, m_calendar, &QCalendarWidget::showPreviousMonth);
    connect(m_navigation[2], &QToolButton::clicked, m_calendar, &QCalendarWidget::showNextMonth);
    connect(m_navigation[3], &QToolButton::clicked, m_calendar, &QCalendarWidget::showNextYear);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    header->addWidget(m_navigation[0]);
    header->addWidget(m_navigation[1]);
    header->addWidget(m_title, 1);
    header->addWidget(m_navigation[2]);
    header->addWidget(m_navigation[3]);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(header);
    layout->addWidget(m_calendar);

    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &DateCalendarPopup::updateTitle);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateCalendarPopup::pick);
    connect(m_calendar, &QCalendarWidget::activated, this, &DateCalendarPopup::pick);

    setFocusProxy(m_calendar);
    updateTitle();
}

void DateCalendarPopup::setNavigationHints(const QStringList& hints)
{
    for (qsizetype i = 0; i < m_navigation.size(); ++i)
        m_navigation[i]->setToolTip(hints.value(i));
}

QStringList DateCalendarPopup::navigationHints() const
{
    QStringList hints;
    for (const QToolButton* button : m_navigation)
        hints.append(button->toolTip());
    return hints;
}

QList<QToolButton*> DateCalendarPopup::navigationButtons() const
{
    return m_navigation;
}

QCalendarWidget* DateCalendarPopup::calendar() const
{
    return m_calendar;
}

QString DateCalendarPopup::titleText() const
{
    return m_title->text();
}

void DateCalendarPopup::popup(QWidget* anchor, const QDate& date)
{
    const QDate shown = date.isValid() ? date : QDate::currentDate();
    m_calendar->setSelectedDate(shown);
    m_calendar->setCurrentPage(shown.year(), shown.month());
    updateTitle();

    adjustSize();
    const QSize size = sizeHint().expandedTo(minimumSizeHint());
    QPoint topLeft = anchor->mapToGlobal(QPoint(0, anchor->height()));
    if (const QScreen* screen = anchor->screen()) {
        const QRect available = screen->availableGeometry();
        if (topLeft.y() + size.height() > available.bottom() + 1) {
            const int above = anchor->mapToGlobal(QPoint(0, 0)).y() - size.height();
            if (above >= available.top())
                topLeft.setY(above);
        }
        topLeft.setX(qBound(available.left(), topLeft.x(), qMax(available.left(), available.right() + 1 - size.width())));
    }
    setGeometry(QRect(topLeft, size));
    m_calendar->setFocus(Qt::PopupFocusReason);
    show();
}

void DateCalendarPopup::setToggleWidget(QWidget* widget)
{
    m_toggleWidget = widget;
}

void DateCalendarPopup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

void DateCalendarPopup::mousePressEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (!rect().contains(event->position().toPoint()) && m_toggleWidget && m_toggleWidget->isVisible()
        && m_toggleWidget->rect().contains(m_toggleWidget->mapFromGlobal(global)))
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
    QString month = loc.standaloneMonthName(m_calendar->monthShown(), QLocale::LongFormat);
    if (!month.isEmpty())
        month = loc.toUpper(month.left(1)) + month.mid(1);
    m_title->setText(month + u' ' + QString::number(m_calendar->yearShown()));
}

void DateCalendarPopup::pick(const QDate& date)
{
    if (!isVisible() || !date.isValid())
        return;
    close();
    emit datePicked(date);
}

}  // namespace numiva
