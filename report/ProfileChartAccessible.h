#pragma once
// The accessible side of the profile chart: a chart named "Диаграмма характеристики" whose text
// is its nine counters, "Сила, воля, лидерство: 2" and so on, one per line.

#include "widgets/ReadOnlyTextAccessible.h"

namespace numiva {

class ProfileChart;

class ProfileChartAccessible : public ReadOnlyTextAccessible {
public:
    explicit ProfileChartAccessible(ProfileChart* chart);
    QString spokenText() const override;

    // Makes Qt ask this class for the interface of every profile chart (done once).
    static void install();
};

}  // namespace numiva
