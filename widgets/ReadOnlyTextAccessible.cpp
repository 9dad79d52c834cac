#include "widgets/ReadOnlyTextAccessible.h"

#include <QWidget>

namespace numiva {

ReadOnlyTextAccessible::ReadOnlyTextAccessible(QWidget* widget, QAccessible::Role role, const QString& defaultName)
    : QAccessibleWidget(widget, role), defaultName_(defaultName)
{
}

void* ReadOnlyTextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ReadOnlyTextAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return widget()->accessibleName().isEmpty() ? defaultName_ : widget()->accessibleName();
    case QAccessible::Description:
        return widget()->accessibleDescription().isEmpty() ? spokenText() : widget()->accessibleDescription();
    case QAccessible::Value:
        return QString();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State ReadOnlyTextAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    return s;
}

void ReadOnlyTextAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int ReadOnlyTextAccessible::cursorPosition() const
{
    return qBound(0, cursor_, characterCount());
}

void ReadOnlyTextAccessible::setCursorPosition(int position)
{
    cursor_ = qBound(0, position, characterCount());
}

QString ReadOnlyTextAccessible::text(int startOffset, int endOffset) const
{
    const QString all = spokenText();
    if (endOffset < 0 || endOffset > all.size())
        endOffset = int(all.size());
    startOffset = qBound(0, startOffset, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
}

int ReadOnlyTextAccessible::characterCount() const
{
    return int(spokenText().size());
}

QRect ReadOnlyTextAccessible::characterRect(int) const
{
    // The text is not drawn as such: every character stands for the whole control.
    return rect();
}

int ReadOnlyTextAccessible::offsetAtPoint(const QPoint& point) const
{
    return rect().contains(point) ? 0 : -1;
}

QString ReadOnlyTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return QString();
}

}  // namespace numiva
