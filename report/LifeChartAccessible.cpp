/*
 * Gives each life chart widget an accessible interface whose text is the chart's spoken title and
 * spoken text; install() registers the factory with Qt once, through a function-local static.
 */
#include "report/LifeChartAccessible.h"

#include "report/LifeChart.h"

namespace numiva {

namespace {

QAccessibleInterface* lifeChartInterface(const QString& className, QObject* object)
{
    // Any other class name or a non-widget object gets nullptr, which leaves it to Qt's other
    // factories.
    if (className == QLatin1String("numiva::LifeChart") && object && object->isWidgetType())
        return new LifeChartAccessible(static_cast<LifeChart*>(object));
    return nullptr;
}

}  // namespace

LifeChartAccessible::LifeChartAccessible(LifeChart* chart)
    : ReadOnlyTextAccessible(chart, QAccessible::Chart, LifeChart::spokenTitle())
{
}

QString LifeChartAccessible::spokenText() const
{
    return static_cast<const LifeChart*>(widget())->spokenText();
}

void LifeChartAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&lifeChartInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace numiva
