/*
 * A date field: a QLineEdit whose input mask is built from a DateFormat, with a trailing calendar
 * button and a hot key (F2 by default) that open a popup built on first use. Text enters through
 * placeText, which fills the digit slots; onEditChanged then refreshes the spoken description and
 * emits changed() unless a silent rewrite is running. When the field loses focus with CheckOnExit
 * on, a parsable date is rewritten in full layout, and a bad one raises an error box and gets the
 * focus back through a queued call. Parsing goes through parseDateText with the year from an
 * optional provider.
 */
#include "widgets/TDateEdit.h"

#include "dialogs/AccessibleText.h"
#include "dialogs/MessageBox.h"
#include "system/SystemDateFormat.h"
#include "widgets/DateCalendarPopup.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>

namespace numiva {

namespace {

// Characters with a meaning of their own in a line edit input mask.
bool isMaskMetaCharacter(QChar c)
{
    // A separator character found here is escaped in applyMask so the mask reads it as a literal,
    // not as an input slot.
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    return meta.contains(c);
}

// The field's positions: the layout text with the slots for digits marked.
struct Layout {
    QString text;         // '9' at digit positions, the separator elsewhere
    QList<bool> isDigit;  // per position
};

// Day and month take two slots and the year four; YearMonthDay swaps the first and last widths.
// Example: with separator "." and any other order, the text is "99.99.9999" and isDigit is false
// only at positions 2 and 5.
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

// The picture is drawn on a 16-unit grid scaled to size, so at 32 pixels each unit covers two. The
// disabled variant uses greys.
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
    // Both sizes are given for each mode, so QIcon can pick the nearer size and show the grey
    // picture while the button is disabled.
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
    , format_(numiva::systemDateFormat())
    , clickKey_(Qt::Key_F2)
    , dialogTitle_(QStringLiteral("Выберите дату"))
{
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("dateText"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    // The outer widget takes the inner edit's size and focus policy and forwards focus to it, so
    // focusing the date field puts the cursor in the edit.
    setSizePolicy(edit_->sizePolicy());
    setFocusPolicy(edit_->focusPolicy());
    setFocusProxy(edit_);

    // Qt makes a tool button for this action; calendarButton later finds that button through its
    // default action.
    calendarAction_ = edit_->addAction(calendarIcon(), QLineEdit::TrailingPosition);
    calendarAction_->setToolTip(QStringLiteral("Выбор даты"));
    calendarAction_->setText(QStringLiteral("Выбор даты"));  // what a screen reader calls the button
    connect(calendarAction_, &QAction::triggered, this, &TDateEdit::showCalendar);

    calendarHints_ = {QStringLiteral("Предыдущий год"), QStringLiteral("Предыдущий месяц"),
                       QStringLiteral("Следующий месяц"), QStringLiteral("Следующий год")};

    connect(edit_, &QLineEdit::textChanged, this, &TDateEdit::onEditChanged);
    edit_->installEventFilter(this);
    // The mask must be set before placeText, which writes digit by digit only when a mask is
    // present.
    applyMask();
    placeText(QString());
}

TDateEdit::~TDateEdit()
{
    // The line edit outlives this part of the object; its last focus change must not reach here.
    edit_->removeEventFilter(this);
    // Dropping the connections as well keeps a textChanged from the dying edit from reaching
    // onEditChanged.
    disconnect(edit_, nullptr, this, nullptr);
}

QString TDateEdit::text() const
{
    // displayText includes the mask's blank spaces, for example "  .  .    " for an empty field;
    // isBlank and spokenDate rely on this.
    return edit_->displayText();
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
    return format_;
}

void TDateEdit::setDateFormat(const numiva::DateFormat& format)
{
    // The date is parsed under the old format and written back in the new layout. Text that does
    // not parse is cleared.
    const std::optional<numiva::CalendarDate> kept = parsed(text());
    format_ = format;
    applyMask();
    placeText(kept ? fullLayout(*kept) : QString());
}

void TDateEdit::setCurrentYearProvider(YearProvider provider)
{
    yearProvider_ = std::move(provider);
}

int TDateEdit::currentYear() const
{
    return yearProvider_ ? yearProvider_() : numiva::currentYear();
}

bool TDateEdit::isValidDate() const
{
    return parsed(text()).has_value();
}

QDate TDateEdit::date() const
{
    // A text that cannot be parsed gives a null QDate.
    if (const auto d = parsed(text()))
        return QDate(d->year, d->month, d->day);
    return QDate();
}

void TDateEdit::setDate(const QDate& date)
{
    // A year outside 1–9999 cannot fill the four-digit slot, so such a date clears the field, as
    // an invalid date does.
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
    return calendarAction_->toolTip();
}

void TDateEdit::setButtonHint(const QString& hint)
{
    // The action's text is what a screen reader calls the button, so it is kept equal to the hint.
    calendarAction_->setToolTip(hint);
    calendarAction_->setText(hint);
}

QStringList TDateEdit::calendarHints() const
{
    return calendarHints_;
}

void TDateEdit::setCalendarHints(const QStringList& hints)
{
    calendarHints_ = hints;
    // Before the popup exists, the hints are only stored; calendarPopup hands them over when it
    // builds it.
    if (popup_)
        popup_->setNavigationHints(hints);
}

QString TDateEdit::dialogTitle() const
{
    return dialogTitle_;
}

void TDateEdit::setDialogTitle(const QString& title)
{
    dialogTitle_ = title;
    if (popup_)
        popup_->setWindowTitle(title);
}

bool TDateEdit::checkOnExit() const
{
    return checkOnExit_;
}

void TDateEdit::setCheckOnExit(bool on)
{
    checkOnExit_ = on;
}

QKeySequence TDateEdit::clickKey() const
{
    return clickKey_;
}

void TDateEdit::setClickKey(const QKeySequence& key)
{
    clickKey_ = key;
}

void TDateEdit::showCalendar()
{
    // The same guard covers the button and the hot key: there is no calendar for a disabled,
    // hidden or read-only field.
    if (!isEnabled() || !isVisible() || edit_->isReadOnly())
        return;
    // calendarPopup() creates popup_ if needed, so it is non-null on the next line.
    calendarPopup()->setWindowTitle(dialogTitle_);
    popup_->popup(this, date());
}

void TDateEdit::hideCalendar()
{
    if (popup_)
        popup_->close();
}

bool TDateEdit::isCalendarShown() const
{
    return popup_ && popup_->isVisible();
}

QString TDateEdit::inputMask() const
{
    return edit_->inputMask();
}

QLineEdit* TDateEdit::lineEdit() const
{
    return edit_;
}

QToolButton* TDateEdit::calendarButton() const
{
    // Returns null if no tool button carries the calendar action.
    const auto buttons = edit_->findChildren<QToolButton*>();
    for (QToolButton* button : buttons) {
        if (button->defaultAction() == calendarAction_)
            return button;
    }
    return nullptr;
}

numiva::DateCalendarPopup* TDateEdit::calendarPopup()
{
    // Made on first use: most fields are filled by typing, and the calendar is costly to build.
    if (!popup_) {
        popup_ = new numiva::DateCalendarPopup(this);
        popup_->setNavigationHints(calendarHints_);
        popup_->setWindowTitle(dialogTitle_);
        popup_->setToggleWidget(calendarButton());
        // A picked date goes through setDate, so changed() fires as it does for typing, and the
        // focus returns to the edit.
        connect(popup_, &numiva::DateCalendarPopup::datePicked, this, [this](const QDate& date) {
            setDate(date);
            edit_->setFocus(Qt::PopupFocusReason);
        });
    }
    return popup_;
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_) {
        switch (event->type()) {
        // Accepting ShortcutOverride keeps a window shortcut from taking the click key. Only the
        // KeyPress that follows opens the calendar, so it opens once.
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // An empty ClickKey turns the hot key off.
            if (!clickKey_.isEmpty() && QKeySequence(key->keyCombination()) == clickKey_) {
                event->accept();
                if (event->type() == QEvent::KeyPress)
                    showCalendar();
                return true;
            }
            break;
        }
        case QEvent::FocusOut:
            // The focus-out is checked but not consumed; the edit still receives it.
            onFocusLeft(static_cast<QFocusEvent*>(event)->reason());
            break;
        case QEvent::FocusIn:
        case QEvent::MouseButtonRelease:
            // In an empty field typing starts at the first position, wherever it was entered.
            if (isBlank(text()) && !edit_->hasSelectedText())
                edit_->setCursorPosition(0);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TDateEdit::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Refreshed at each show, so an accessible name or a buddy label set after construction is
    // picked up.
    updateSpokenName();
}

void TDateEdit::updateSpokenName()
{
    // The focus goes into the inner field: it carries the name the form gives the date field, or
    // else the caption of the label whose buddy the field is.
    QString name = accessibleName();
    // Only labels among the parent's descendants are searched, and the first whose buddy is this
    // field wins.
    if (name.isEmpty() && parentWidget()) {
        const QList<QLabel*> labels = parentWidget()->findChildren<QLabel*>();
        for (const QLabel* label : labels) {
            if (label->buddy() == this) {
                name = numiva::spokenCaption(label->text());
                break;
            }
        }
    }
    if (name.isEmpty())
        name = QStringLiteral("Дата");
    numiva::setAccessibleText(edit_, name);
}

QString TDateEdit::spokenDate() const
{
    const QString shown = text();
    if (isBlank(shown))
        return QStringLiteral("Дата не введена");
    const QDate d = date();
    if (!d.isValid()) {
        // What was typed, without the blanks of the empty positions and the separators after it.
        QString typed = shown;
        typed.remove(u' ');
        const QString separator = QString::fromStdString(format_.separator);
        while (!separator.isEmpty() && typed.endsWith(separator))
            typed.chop(separator.size());
        return QStringLiteral("Неполная или неверная дата: ") + typed;
    }
    // The date in words, whatever the layout: "25 декабря 1985 года".
    return QLocale(QLocale::Russian, QLocale::Russia).toString(d, QStringLiteral("d MMMM yyyy")) + QStringLiteral(" года");
}

void TDateEdit::changeEvent(QEvent* event)
{
    // Disabling the field closes an open calendar.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        hideCalendar();
    QWidget::changeEvent(event);
}

void TDateEdit::applyMask()
{
    const Layout layout = layoutOf(format_);
    const QString separator = QString::fromStdString(format_.separator);
    // Blocked so that changing the mask does not send textChanged; the placeText that follows
    // calls onEditChanged once.
    QSignalBlocker blocker(edit_);
    if (separator.contains(u';')) {
        // A semicolon ends the mask text and cannot be a mask separator: the field goes unmasked.
        edit_->setInputMask(QString());
        // Without a mask, the length is still capped at the layout's, for example 10 for
        // "99;99;9999".
        edit_->setMaxLength(int(layout.text.size()));
        return;
    }
    QString mask;
    for (qsizetype i = 0; i < layout.text.size(); ++i) {
        const QChar c = layout.text.at(i);
        // Only separator characters are escaped; the '9' slots stay mask characters.
        if (!layout.isDigit.at(i) && isMaskMetaCharacter(c))
            mask += u'\\';
        mask += c;
    }
    // "; " makes the space the blank character, which isBlank and placeText treat as an empty
    // slot.
    edit_->setInputMask(mask + QStringLiteral("; "));
}

void TDateEdit::placeText(const QString& text)
{
    {
        QSignalBlocker blocker(edit_);
        const Layout layout = layoutOf(format_);
        // The text counts as laid out only with the same length, digits or spaces in digit slots,
        // and the separator elsewhere. "01.02.2003" fits "99.99.9999"; "1.2.2003" does not and
        // goes to setText.
        bool inLayout = !edit_->inputMask().isEmpty() && text.size() == layout.text.size();
        for (qsizetype i = 0; inLayout && i < text.size(); ++i) {
            const QChar c = text.at(i);
            inLayout = layout.isDigit.at(i) ? (c == u' ' || (c >= u'0' && c <= u'9')) : c == layout.text.at(i);
        }
        if (inLayout) {
            // Digit by digit into their own positions, so that blanks stay where they are.
            edit_->setText(QString());
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (layout.isDigit.at(i) && text.at(i) != u' ') {
                    edit_->setCursorPosition(int(i));
                    edit_->insert(QString(text.at(i)));
                }
            }
            edit_->setCursorPosition(int(text.size()));
        } else {
            // Other texts are left to setText, where the mask, if any, places them itself.
            edit_->setText(text);
        }
        if (isBlank(this->text()))
            edit_->setCursorPosition(0);
    }
    // Called after the blocker ends, so typing a date in here reports once, not once per digit.
    onEditChanged();
}

void TDateEdit::onEditChanged()
{
    const QString shown = text();
    // An unchanged text updates nothing and emits nothing, so setting the same date twice emits
    // changed() once.
    if (shown == lastText_)
        return;
    lastText_ = shown;
    // A screen reader hears the date in words, and how to open the calendar.
    edit_->setAccessibleDescription(spokenDate() + QStringLiteral("; ") + clickKey_.toString(QKeySequence::NativeText)
                                    + QStringLiteral(" — календарь"));
    // silent_ is set only by rewriteSilently, so normalizing on focus loss updates lastText_
    // without reporting a change.
    if (!silent_)
        emit changed();
}

void TDateEdit::onFocusLeft(Qt::FocusReason reason)
{
    // checking_ stops the re-entrant focus-out caused by the error box; returningFocus stops the
    // other field from checking while this one takes the focus back.
    if (!checkOnExit_ || checking_ || returningFocus)
        return;
    // Not leaving the field: a popup (its calendar, a context menu) or another window takes over.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    const QWidget* next = QApplication::focusWidget();
    // Focus staying in the edit, or moving into the popup or its children, is not leaving the
    // field.
    if (next && (next == edit_ || (popup_ && (next == popup_ || popup_->isAncestorOf(next)))))
        return;

    const QString shown = text();
    // An empty field is accepted as it is.
    if (isBlank(shown))
        return;
    if (const auto d = parsed(shown)) {
        // A valid date is rewritten in the full layout without emitting changed().
        rewriteSilently(fullLayout(*d));
        return;
    }

    // The modal box takes the focus itself and causes another FocusOut here, which checking_ turns
    // away.
    checking_ = true;
    numiva::MessageBox::showError(this, QStringLiteral("''") + shown + QStringLiteral("'' is not a valid date"));
    checking_ = false;
    // Taken back once the focus change that brought us here has finished.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // If the field was hidden or disabled in the meantime, the focus is not pulled back.
            if (!isVisible() || !isEnabled())
                return;
            // The flag is held only for this setFocus, so the FocusOut it causes in the other
            // field skips that field's check.
            returningFocus = true;
            edit_->setFocus(Qt::OtherFocusReason);
            returningFocus = false;
        },
        Qt::QueuedConnection);
}

void TDateEdit::rewriteSilently(const QString& text)
{
    silent_ = true;
    placeText(text);
    silent_ = false;
}

std::optional<numiva::CalendarDate> TDateEdit::parsed(const QString& text) const
{
    // Parsed against the current format and the year from the provider, or from
    // numiva::currentYear when none is set.
    return numiva::parseDateText(text.toStdString(), format_, currentYear());
}

bool TDateEdit::isBlank(const QString& text) const
{
    QString rest = text;
    const QString separator = QString::fromStdString(format_.separator);
    // All separator occurrences are removed, and the text is blank when only spaces remain: "  .
    // .    " is blank, "1 .  .    " is not, and an empty string is blank too.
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
    // The full layout is whatever formatDateText produces for the current format.
    return QString::fromStdString(numiva::formatDateText(date, format_));
}

}  // namespace numiva
