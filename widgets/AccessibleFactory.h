#pragma once
// Makes Qt ask for our own accessible interface of a widget class: for every Widget it creates
// Interface(Widget*). Done once per pair, however often it is called.

#include <QAccessible>
#include <QLatin1String>

namespace numiva {

template <class Widget, class Interface>
void installAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (className == QLatin1String(Widget::staticMetaObject.className()) && object && object->isWidgetType())
                return new Interface(static_cast<Widget*>(object));
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}

}  // namespace numiva
