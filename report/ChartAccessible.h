#pragma once
// The accessible side of a chart that speaks: a chart named by Chart::spokenTitle() whose read-only
// text is Chart::spokenText() (the profile chart's nine counters, the life chart's levels of each
// listed person, one per line). install() makes Qt ask it for every chart of that class.

#include "widgets/ReadOnlyTextAccessible.h"

#include <QAccessible>

namespace numiva {

template <class Chart>
class ChartAccessible : public ReadOnlyTextAccessible {
public:
    explicit ChartAccessible(Chart* chart) : ReadOnlyTextAccessible(chart, QAccessible::Chart, Chart::spokenTitle()) {}

    QString spokenText() const override { return static_cast<const Chart*>(widget())->spokenText(); }

    // Done once per chart class.
    static void install()
    {
        static const bool installed = [] {
            QAccessible::installFactory(&interfaceFor);
            return true;
        }();
        (void)installed;
    }

private:
    static QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
    {
        if (className == QLatin1String(Chart::staticMetaObject.className()) && object && object->isWidgetType())
            return new ChartAccessible(static_cast<Chart*>(object));
        return nullptr;
    }
};

}  // namespace numiva
