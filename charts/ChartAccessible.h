#pragma once
// The accessible side of a chart that speaks: a chart named by Chart::spokenTitle() whose read-only
// text is Chart::spokenText() (the profile chart's nine counters, the life chart's levels of each
// listed person, one per line). install() makes Qt ask it for every chart of that class.

#include "widgets/AccessibleFactory.h"
#include "widgets/ReadOnlyTextAccessible.h"

#include <QAccessible>

namespace numiva {

template <class Chart>
class ChartAccessible : public ReadOnlyTextAccessible {
public:
    explicit ChartAccessible(Chart* chart) : ReadOnlyTextAccessible(chart, QAccessible::Chart, Chart::spokenTitle()) {}

    QString spokenText() const override { return static_cast<const Chart*>(widget())->spokenText(); }

    // Done once per chart class.
    static void install() { installAccessibleFactory<Chart, ChartAccessible>(); }
};

}  // namespace numiva
