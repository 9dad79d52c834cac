#include "charts/ChartLineGraph.h"

#include <cmath>

namespace numiva {

ChartLineGraph::ChartLineGraph(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPGraph(keyAxis, valueAxis)
{
}

QRect ChartLineGraph::clipRect() const
{
    if (scatterStyle().isNone())
        return QCPGraph::clipRect();
    const int reach = static_cast<int>(std::ceil(scatterStyle().size() / 2.0)) + 1;
    return QCPGraph::clipRect().adjusted(-reach, -reach, reach, reach);
}

}  // namespace numiva
