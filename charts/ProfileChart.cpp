#include "charts/ProfileChart.h"

#include "charts/ChartAccessible.h"
#include "charts/ChartDrawing.h"
#include "charts/ChartGradientBars.h"
#include "dialogs/AccessibleText.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace numiva {

namespace {

const QColor kGrey(128, 128, 128);

// Bars of one X stand side by side and together take 70 % of the space of one X position.
constexpr double kBarGroupWidth = 0.7;

// A legend at the bottom is centred and then moved right by 6 % of the width it leaves free: the
// free width is split 56 : 44 between the left and the right of it.
constexpr double kLegendLeftShare = 0.56;
constexpr double kLegendRightShare = 0.44;
constexpr double kFixedSizeStretch = 0.0001;  // a section that keeps its minimum size

constexpr std::array<QRgb, ProfileChart::kSeriesCount> kSeriesColors = {
    qRgb(255, 0, 0),      // 1: red
    qRgb(255, 196, 196),  // 2
    qRgb(0, 75, 151),     // 3
    qRgb(98, 176, 255),   // 4
    qRgb(0, 128, 64),     // 5
    qRgb(0, 244, 122),    // 6
    qRgb(217, 191, 15),   // 7
    qRgb(255, 255, 128),  // 8
    qRgb(192, 192, 192),  // 9: silver
};

// A legend entry that measures its title once: the titles, the font and the sample never change,
// and the chart is laid out again for every picture.
class FixedLegendItem : public QCPPlottableLegendItem {
public:
    using QCPPlottableLegendItem::QCPPlottableLegendItem;

    QSize minimumOuterSizeHint() const override
    {
        const QCPLegend* legend = parentLegend();
        const QString key = mPlottable->name() + QLatin1Char('\n') + getFont().key() + QLatin1Char('\n')
                            + QString::number(legend->iconSize().width()) + QLatin1Char('x')
                            + QString::number(legend->iconSize().height()) + QLatin1Char(' ')
                            + QString::number(legend->iconTextPadding()) + QLatin1Char(' ')
                            + QString::number(margins().left()) + QLatin1Char(',') + QString::number(margins().top())
                            + QLatin1Char(',') + QString::number(margins().right()) + QLatin1Char(',')
                            + QString::number(margins().bottom());
        if (key != measuredFor_) {
            measuredFor_ = key;
            measured_ = QCPPlottableLegendItem::minimumOuterSizeHint();
        }
        return measured_;
    }

private:
    mutable QString measuredFor_;
    mutable QSize measured_;
};

bool validIndex(int index)
{
    return index >= 0 && index < ProfileChart::kSeriesCount;
}

}  // namespace

QColor ProfileChart::seriesColor(int index)
{
    return validIndex(index) ? QColor(kSeriesColors[static_cast<std::size_t>(index)]) : QColor();
}

QString ProfileChart::seriesTitle(int index)
{
    if (!validIndex(index))
        return {};
    const std::string_view title = characteristicTable()[static_cast<std::size_t>(index)].title;
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

ProfileChart::ProfileChart(QWidget* parent)
    : QCustomPlot(parent)
{
    setObjectName(QStringLiteral("TempChart"));
    ChartAccessible<ProfileChart>::install();
    setBackground(Qt::white);
    setInteractions(QCP::Interactions());
    setAntialiasedElements(QCP::aeNone);
    setNotAntialiasedElements(QCP::aeAll);

    // Plot rectangle: white with a grey outline.
    QCPAxisRect* plotRect = axisRect();
    plotRect->setMinimumMargins(QMargins(0, 0, 0, 0));  // the chart margins alone set the distance
    plotRect->setBackground(Qt::white);
    addPlotOutline(plotRect, QPen(kGrey, 1));

    // Bottom axis: nothing of it is drawn.
    xAxis->setVisible(false);
    xAxis->grid()->setVisible(false);
    xAxis->grid()->setSubGridVisible(false);
    // Top and right axes stay hidden.
    xAxis2->setVisible(false);
    xAxis2->grid()->setVisible(false);
    yAxis2->setVisible(false);
    yAxis2->grid()->setVisible(false);

    // Left axis: a value scale of labels and outer ticks, no axis line, grid or inner ticks.
    yAxis->setVisible(true);
    yAxis->setBasePen(Qt::NoPen);
    yAxis->grid()->setVisible(false);
    yAxis->grid()->setSubGridVisible(false);
    yAxis->setSubTicks(false);
    yAxis->setTickLength(0, 4);
    yAxis->setTickPen(QPen(Qt::black, 1));
    yAxis->setTickLabelFont(chartFont(11));
    yAxis->setTickLabelColor(Qt::black);
    yAxis->setTickLabelPadding(3);
    auto ticker = QSharedPointer<QCPAxisTickerFixed>::create();
    ticker->setTickStep(1.0);  // counters are whole numbers
    ticker->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    ticker->setTickCount(5);
    yAxis->setTicker(ticker);

    // The nine bar series, side by side at one X position, in series order from left to right.
    auto* group = new QCPBarsGroup(this);
    group->setSpacingType(QCPBarsGroup::stAbsolute);
    group->setSpacing(0);
    for (int i = 0; i < kSeriesCount; ++i) {
        auto* bars = new ChartGradientBars(xAxis, yAxis);
        bars->setObjectName(QStringLiteral("Series%1").arg(i + 1));
        bars->setName(seriesTitle(i));
        bars->setBarColor(seriesColor(i));
        bars->setPen(QPen(kGrey, 1));
        bars->setWidthType(QCPBars::wtPlotCoords);
        bars->setWidth(kBarGroupWidth / kSeriesCount);
        bars->setBaseValue(0);
        bars->setSelectable(QCP::stNone);
        bars->setBarsGroup(group);
        bars_[static_cast<std::size_t>(i)] = bars;
    }
    legend->clearItems();
    for (ChartGradientBars* bars : bars_)
        legend->addItem(new FixedLegendItem(legend, bars));

    // Legend under the plot: no frame, black 11 px text, one title per row, every title whole.
    const QFont font = chartFont(11);
    legend->setVisible(true);
    legend->setFont(font);
    legend->setTextColor(Qt::black);
    legend->setBorderPen(Qt::NoPen);
    legend->setBrush(Qt::NoBrush);
    legend->setIconBorderPen(QPen(kGrey, 1));
    legend->setSelectableParts(QCPLegend::spNone);
    legend->setFillOrder(QCPLayoutGrid::foRowsFirst);
    legend->setWrap(0);
    legend->setRowSpacing(0);
    legend->setColumnSpacing(0);
    legend->setMargins(QMargins(0, 2, 0, 0));
    legend->setIconTextPadding(4);
    // Each colour box is 10 % as wide as the widest title plus four pixels.
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int i = 0; i < kSeriesCount; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(seriesTitle(i)));
    legend->setIconSize((widest + 4) * 10 / 100, std::max(6, metrics.height() - 5));
    for (int i = 0; i < legend->itemCount(); ++i)
        legend->item(i)->setMargins(QMargins(1, 0, 1, 0));

    // Layout: the plot rectangle between two side margins, and under it the legend's own row, which
    // spans the whole chart width; two spacers share the width the legend leaves free.
    plotLayout()->take(plotRect);
    plotLayout()->simplify();
    auto* plotRow = new QCPLayoutGrid;
    plotLayout()->addElement(0, 0, plotRow);
    plotRow->setColumnSpacing(0);
    leftMargin_ = new QCPLayoutElement(this);
    rightMargin_ = new QCPLayoutElement(this);
    plotRow->addElement(0, 0, leftMargin_);
    plotRow->addElement(0, 1, plotRect);
    plotRow->addElement(0, 2, rightMargin_);

    plotRect->insetLayout()->take(legend);
    auto* legendRow = new QCPLayoutGrid;
    plotLayout()->addElement(1, 0, legendRow);
    legendRow->setColumnSpacing(0);
    legendRow->addElement(0, 0, new QCPLayoutElement(this));
    legendRow->addElement(0, 1, legend);
    legendRow->addElement(0, 2, new QCPLayoutElement(this));
    legendRow->setColumnStretchFactors({kLegendLeftShare, kFixedSizeStretch, kLegendRightShare});
    plotLayout()->setRowSpacing(6);  // room for the lower half of the value label at 0
    plotLayout()->setRowStretchFactors({1.0, kFixedSizeStretch});

    xAxis->setRange(-0.5, 0.5);
    yAxis->setRange(0, 1);

    // The chart lives in a hidden panel whose client area is always 231 x 260.
    setFixedSize(kClientWidth, kClientHeight);
    applyLayout(size());
}

QCPBars* ProfileChart::series(int index) const
{
    return validIndex(index) ? bars_[static_cast<std::size_t>(index)] : nullptr;
}

QStringList ProfileChart::spokenCounters(const DigitCounts& counts)
{
    QStringList lines;
    for (int i = 0; i < kSeriesCount; ++i)
        lines.append(seriesTitle(i) + QStringLiteral(": ") + QString::number(counts.counts[static_cast<std::size_t>(i)]));
    return lines;
}

QString ProfileChart::spokenText() const
{
    DigitCounts counts;
    for (int i = 0; i < kSeriesCount; ++i)
        counts.counts[static_cast<std::size_t>(i)] = seriesPointCount(i) > 0 ? qRound(seriesValue(i, 0)) : 0;
    return spokenCounters(counts).join(QLatin1Char('\n'));
}

QString ProfileChart::spokenTitle()
{
    return spokenNames::profileChart();
}

int ProfileChart::seriesPointCount(int index) const
{
    const QCPBars* bars = series(index);
    return bars ? bars->dataCount() : 0;
}

double ProfileChart::seriesValue(int index, int point) const
{
    const QCPBars* bars = series(index);
    if (!bars || point < 0 || point >= bars->dataCount())
        return 0.0;
    return bars->data()->at(point)->value;
}

void ProfileChart::clearSeries(int seriesIndex)
{
    QCPBars* bars = series(seriesIndex);
    if (!bars)
        return;
    bars->data()->clear();
    rescaleToData();
}

void ProfileChart::addValue(int seriesIndex, double value)
{
    QCPBars* bars = series(seriesIndex);
    if (!bars)
        return;
    bars->addData(bars->dataCount(), value);
    rescaleToData();
}

void ProfileChart::rescaleToData()
{
    int points = 1;
    double top = 0.0;
    double bottom = 0.0;
    for (const ChartGradientBars* bars : bars_) {
        points = std::max(points, bars->dataCount());
        for (auto it = bars->data()->constBegin(); it != bars->data()->constEnd(); ++it) {
            if (std::isnan(it->value))
                continue;
            top = std::max(top, it->value);
            bottom = std::min(bottom, it->value);
        }
    }
    if (top == bottom)
        top = bottom + 1.0;  // nothing but zeros: keep a scale from 0 to 1
    xAxis->setRange(-0.5, points - 0.5);
    yAxis->setRange(bottom, top);
    replot(QCustomPlot::rpQueuedReplot);
}

void ProfileChart::applyLayout(QSize size)
{
    // Chart margins: 3 % of the width left and right of the plot, 4 % of the height at top and bottom.
    const int side = qRound(size.width() * 0.03);
    const int topBottom = qRound(size.height() * 0.04);
    plotLayout()->setMargins(QMargins(0, topBottom, 0, topBottom));
    for (QCPLayoutElement* margin : {leftMargin_, rightMargin_}) {
        margin->setMinimumSize(side, 0);
        margin->setMaximumSize(side, QWIDGETSIZE_MAX);
    }
}

void ProfileChart::resizeEvent(QResizeEvent* event)
{
    applyLayout(event->size());
    QCustomPlot::resizeEvent(event);
}

QSize ProfileChart::pictureSize() const
{
    return QSize(kClientWidth - 1, kClientHeight - 1);
}

ChartPicture ProfileChart::picture()
{
    return recordLaidOut(*this, pictureSize(), [this](QSize size) { applyLayout(size); });
}

}  // namespace numiva
