/*
 * Gives every profile chart widget an accessible chart interface named by its spoken title, whose
 * text is the chart's own spoken text; install() registers the factory with Qt.
 */
#include "report/ProfileChartAccessible.h"

#include "report/ProfileChart.h"

namespace numiva {

namespace {

QAccessibleInterface* profileChartInterface(const QString& className, QObject* object)
{
    // Returning nullptr for any other class or a non-widget lets Qt try its other factories.
    if (className == QLatin1String("numiva::ProfileChart") && object && object->isWidgetType())
        return new ProfileChartAccessible(static_cast<ProfileChart*>(object));
    return nullptr;
}

}  // namespace

ProfileChartAccessible::ProfileChartAccessible(ProfileChart* chart)
    : ReadOnlyTextAccessible(chart, QAccessible::Chart, ProfileChart::spokenTitle())
{
}

QString ProfileChartAccessible::spokenText() const
{
    return static_cast<const ProfileChart*>(widget())->spokenText();
}

void ProfileChartAccessible::install()
{
    // A function-local static runs its initializer once, so repeated install() calls never
    // register the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(&profileChartInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace numiva
