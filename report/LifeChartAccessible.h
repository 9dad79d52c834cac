#pragma once
// The accessible side of the life chart: a chart named "График жизненного уровня" whose text
// says each listed person's levels by age and average level, one person per line.

#include "widgets/ReadOnlyTextAccessible.h"

namespace numiva {

class LifeChart;

class LifeChartAccessible : public ReadOnlyTextAccessible {
public:
    explicit LifeChartAccessible(LifeChart* chart);
    QString spokenText() const override;

    // Makes Qt ask this class for the interface of every life chart (done once).
    static void install();
};

}  // namespace numiva
