/*
 * Gives a widget's accessible object a name, a description, a read-only multi-line state and the
 * text interface from ReadOnlyTextInterface. spokenText is left to a subclass.
 */
#include "widgets/ReadOnlyTextAccessible.h"

#include <QWidget>

namespace numiva {

ReadOnlyTextAccessible::ReadOnlyTextAccessible(QWidget* widget, QAccessible::Role role, const QString& defaultName)
    : QAccessibleWidget(widget, role), defaultName_(defaultName)
{
}

void* ReadOnlyTextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Hands out this object as the text interface, so screen readers reach the
    // ReadOnlyTextInterface methods.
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
        // The text goes out through the description and the text interface, not as a value.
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

}  // namespace numiva
