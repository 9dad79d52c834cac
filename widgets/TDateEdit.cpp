#include "widgets/TDateEdit.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>

#include "dialogs/MessageBox.h"
#include "system/SystemDateFormat.h"
#include "widgets/DateCalendarPopup.h"

namespace numiva {

namespace {

// Characters with a meaning of their own in a line edit input mask.
bool isMaskMetaCharacter(QChar c)
{
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    return meta.contains(c);
}

// The field's positions: the layout text with the slots for digits marked.
struct Layout {
    QString text;         // '9' at digit positions, the separator elsewhere
    QList<bool> isDigit;  // per position
};

Layout layoutOf(const numiva::DateFormat& format)
{
    const QString separator = QString::fromStdString(format.separator);
    int widths[3] = {2, 2, 4};
    if (format.order == numiva::DateOrder::YearMonthDay) {
        widths[0] = 4;
        widths[2] = 2;
    }
    Layout layout;
    for (int part = 0; part < 3; ++part) {
        if (part > 0) {
            layout.text += separator;
            for (qsizetype i = 0; i < separator.size(); ++i)
                layout.isDigit.append(false);
        }
        for (int i = 0; i < widths[part]; ++i) {
            layout.text += u'9';
            layout.isDigit.append(true);
        }
    }
    return layout;
}

QPixmap calendarPicture(int size, bool enabled)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const qreal unit = size / 16.0;
    p.scale(unit, unit);
    const QColor frame = enabled ? QColor(64, 64, 64) : QColor(160, 160, 160);
    const QColor header = enabled ? QColor(192, 32, 32) : QColor(176, 176, 176);
    const QColor page = enabled ? QColor(255, 255, 255) : QColor(236, 236, 236);
    const QColor days = enabled ? QColor(80, 80, 80) : QColor(176, 176, 176);
    p.fillRect(QRectF(1, 2, 14, 13), page);
    p.fillRect(QRectF(1, 2, 14, 3), header);
    p.setPen(QPen(frame, 1));
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.fillRect(QRectF(4, 1, 1, 3), frame);  // rings
    p.fillRect(QRectF(11, 1, 1, 3), frame);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.fillRect(QRectF(3 + col * 3, 6.5 + row * 2.5, 2, 1.5), days);
    return pixmap;
}

QIcon calendarIcon()
{
    QIcon icon;
    for (int size : {16, 32}) {
        icon.addPixmap(calendarPicture(size, true), QIcon::Normal);
        icon.addPixmap(calendarPicture(size, false), QIcon::Disabled);
    }
    return icon;
}

// Set while a field takes the focus back after its error box: the control losing the focus then
// does not check its own text, so that two fields with wrong dates cannot send the focus back and
// forth between them.
bool returningFocus = false;

}  // namespace

TDateEdit::TDateEdit(QWidget* parent)
    : QWidget(parent)
    , m_format(numiva::systemDateFormat())
    , m_clickKey(Qt::Key_F2)
    , m_dialogTitle(QStringLiteral("Выберите дату"))
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("dateText"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    setSizePolicy(m_edit->sizePolicy());
    setFocusPolicy(m_edit->focusPolicy());
    setFocusProxy(m_edit);

    m_calendarAction = m_edit->addAction(calendarIcon(), QLineEdit::TrailingPosition);
    m_calendarAction->setToolTip(QStringLiteral("Выбор даты"));
    connect(m_calendarAction, &QAction::triggered, this, &TDateEdit::showCalendar);

    m_calendarHints = {QStringLiteral("Предыдущий год"), QStringLiteral("Предыдущий месяц"),
                       QStringLiteral("Следующий месяц"), QStringLiteral("Следующий год")};

    connect(m_edit, &QLineEdit::textChanged, this, &TDateEdit::onEditChanged);
    m_edit->installEventFilter(this);
    applyMask();
    placeText(QString());
}

TDateEdit::~TDateEdit()
{
    // The line edit outlives this part of the object; its last focus change must not reach here.
    m_edit->removeEventFilter(this);
    disconnect(m_edit, nullptr, this, nullptr);
}

QString TDateEdit::text() const
{
    return m_edit->displayText();
}

void TDateEdit::setText(const QString& text)
{
    placeText(text);
}

void TDateEdit::clear()
{
    placeText(QString());
}

const numiva::DateFormat& TDateEdit::dateFormat() const
{
    return m_format;
}

void TDateEdit::setDateFormat(const numiva::DateFormat& format)
{
    const std::optional<numiva::CalendarDate> kept = parsed(text());
    m_format = format;
    applyMask();
    placeText(kept ? fullLayout(*kept) : QString());
}

void TDateEdit::setCurrentYearProvider(YearProvider provider)
{
    m_yearProvider = std::move(provider);
}

int TDateEdit::currentYear() const
{
    return m_yearProvider ? m_yearProvider() : numiva::currentYear();
}

bool TDateEdit::isValidDate() const
{
    return parsed(text()).has_value();
}

QDate TDateEdit::date() const
{
    if (const auto d = parsed(text()))
        return QDate(d->year, d->month, d->day);
    return QDate();
}

void TDateEdit::setDate(const QDate& date)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) {
        placeText(QString());
        return;
    }
    placeText(fullLayout({date.year(), date.month(), date.day()}));
}

QString TDateEdit::normalizedText() const
{
    const QString shown = text();
    if (const auto d = parsed(shown))
        return fullLayout(*d);
    return shown;
}

QString TDateEdit::buttonHint() const
{
    return m_calendarAction->toolTip();
}

void TDateEdit::setButtonHint(const QString& hint)
{
    m_calendarAction->setToolTip(hint);
}

QStringList TDateEdit::calendarHints() const
{
    return m_calendarHints;
}

void TDateEdit::setCalendarHints(const QStringList& hints)
{
    m_calendarHints = hints;
    if (m_popup)
        m_popup->setNavigationHints(hints);
}

QString TDateEdit::dialogTitle() const
{
    return m_dialogTitle;
}

void TDateEdit::setDialogTitle(const QString& title)
{
    m_dialogTitle = title;
    if (m_popup)
        m_popup->setWindowTitle(title);
}

bool TDateEdit::checkOnExit() const
{
    return m_checkOnExit;
}

void TDateEdit::setCheckOnExit(bool on)
{
    m_checkOnExit = on;
}

QKeySequence TDateEdit::clickKey() const
{
    return m_clickKey;
}

void TDateEdit::setClickKey(const QKeySequence& key)
{
    m_clickKey = key;
}

void TDateEdit::showCalendar()
{
    if (!isEnabled() || !isVisible() || m_edit->isReadOnly())
        return;
    calendarPopup()->setWindowTitle(m_dialogTitle);
    m_popup->popup(this, date());
}

void TDateEdit::hideCalendar()
{
    if (m_popup)
        m_popup->close();
}

bool TDateEdit::isCalendarShown() const
{
    return m_popup && m_popup->isVisible();
}

QString TDateEdit::inputMask() const
{
    return m_edit->inputMask();
}

QLineEdit* TDateEdit::lineEdit() const
{
    return m_edit;
}

QToolButton* TDateEdit::calendarButton() const
{
    const auto buttons = m_edit->findChildren<QToolButton*>();
    for (QToolButton* button : buttons) {
        if (button->defaultAction() == m_calendarAction)
            return button;
    }
    return nullptr;
}

numiva::DateCalendarPopup* TDateEdit::calendarPopup() const
{
    // Made on first use: most fields are filled by typing, and the calendar is costly to build.
    if (!m_popup) {
        auto* self = const_cast<TDateEdit*>(this);
        m_popup = new numiva::DateCalendarPopup(self);
        m_popup->setNavigationHints(m_calendarHints);
        m_popup->setWindowTitle(m_dialogTitle);
        m_popup->setToggleWidget(calendarButton());
        connect(m_popup, &numiva::DateCalendarPopup::datePicked, self, [self](const QDate& date) {
            self->setDate(date);
            self->m_edit->setFocus(Qt::PopupFocusReason);
        });
    }
    return m_popup;
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!m_clickKey.isEmpty() && QKeySequence(key->keyCombination()) == m_clickKey) {
                event->accept();
                if (event->type() == QEvent::KeyPress)
                    showCalendar();
                return true;
            }
            break;
        }
        case QEvent::FocusOut:
            onFocusLeft(static_cast<QFocusEvent*>(event)->reason());
            break;
        case QEvent::FocusIn:
        case QEvent::MouseButtonRelease:
            // In an empty field typing starts at the first position, wherever it was entered.
            if (isBlank(text()) && !m_edit->hasSelectedText())
                m_edit->setCursorPosition(0);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TDateEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        hideCalendar();
    QWidget::changeEvent(event);
}

void TDateEdit::applyMask()
{
    const Layout layout = layoutOf(m_format);
    const QString separator = QString::fromStdString(m_format.separator);
    QSignalBlocker blocker(m_edit);
    if (separator.contains(u';')) {
        // A semicolon ends the mask text and cannot be a mask separator: the field goes unmasked.
        m_edit->setInputMask(QString());
        m_edit->setMaxLength(int(layout.text.size()));
        return;
    }
    QString mask;
    for (qsizetype i = 0; i < layout.text.size(); ++i) {
        const QChar c = layout.text.at(i);
        if (!layout.isDigit.at(i) && isMaskMetaCharacter(c))
            mask += u'\\';
        mask += c;
    }
    m_edit->setInputMask(mask + QStringLiteral("; "));
}

void TDateEdit::placeText(const QString& text)
{
    {
        QSignalBlocker blocker(m_edit);
        const Layout layout = layoutOf(m_format);
        bool inLayout = !m_edit->inputMask().isEmpty() && text.size() == layout.text.size();
        for (qsizetype i = 0; inLayout && i < text.size(); ++i) {
            const QChar c = text.at(i);
            inLayout = layout.isDigit.at(i) ? (c == u' ' || (c >= u'0' && c <= u'9')) : c == layout.text.at(i);
        }
        if (inLayout) {
            // Digit by digit into their own positions, so that blanks stay where they are.
            m_edit->setText(QString());
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (layout.isDigit.at(i) && text.at(i) != u' ') {
                    m_edit->setCursorPosition(int(i));
                    m_edit->insert(QString(text.at(i)));
                }
            }
            m_edit->setCursorPosition(int(text.size()));
        } else {
            m_edit->setText(text);
        }
        if (isBlank(this->text()))
            m_edit->setCursorPosition(0);
    }
    onEditChanged();
}

void TDateEdit::onEditChanged()
{
    const QString shown = text();
    if (shown == m_lastText)
        return;
    m_lastText = shown;
    if (!m_silent)
        emit changed();
}

void TDateEdit::onFocusLeft(Qt::FocusReason reason)
{
    if (!m_checkOnExit || m_checking || returningFocus)
        return;
    // Not leaving the field: a popup (its calendar, a context menu) or another window takes over.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    const QWidget* next = QApplication::focusWidget();
    if (next && (next == m_edit || (m_popup && (next == m_popup || m_popup->isAncestorOf(next)))))
        return;

    const QString shown = text();
    if (isBlank(shown))
        return;
    if (const auto d = parsed(shown)) {
        rewriteSilently(fullLayout(*d));
        return;
    }

    m_checking = true;
    numiva::MessageBox::showError(this, QStringLiteral("''") + shown + QStringLiteral("'' is not a valid date"));
    m_checking = false;
    // Taken back once the focus change that brought us here has finished.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isVisible() || !isEnabled())
                return;
            returningFocus = true;
            m_edit->setFocus(Qt::OtherFocusReason);
            returningFocus = false;
        },
        Qt::QueuedConnection);
}

void TDateEdit::rewriteSilently(const QString& text)
{
    m_silent = true;
    placeText(text);
    m_silent = false;
}

std::optional<numiva::CalendarDate> TDateEdit::parsed(const QString& text) const
{
    return numiva::parseDateText(text.toStdString(), m_format, currentYear());
}

bool TDateEdit::isBlank(const QString& text) const
{
    QString rest = text;
    const QString separator = QString::fromStdString(m_format.separator);
    if (!separator.isEmpty())
        rest.remove(separator);
    for (const QChar c : rest) {
        if (c != u' ')
            return false;
    }
    return true;
}

QString TDateEdit::fullLayout(const numiva::CalendarDate& date) const
{
    return QString::fromStdString(numiva::formatDateText(date, m_format));
}

}  // namespace numiva
