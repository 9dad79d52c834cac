#include "charts/LifeChart.h"

#include "charts/ChartAccessible.h"
#include "charts/ChartDrawing.h"
#include "charts/ChartPalette.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QRubberBand>
#include <QToolTip>

#include <algorithm>

namespace numiva {

namespace {

constexpr double kFixedSizeStretch = 0.0001;  // a layout section that keeps its minimum size
constexpr int kLegendGap = 15;                // pixels between the plot rectangle and the legend

}  // namespace

QColor LifeChart::backColor()
{
    return QColor(192, 192, 192);  // silver
}

LifeChart::LifeChart(QWidget* parent)
    : QCustomPlot(parent)
{
    setObjectName(QStringLiteral("Chart"));
    ChartAccessible<LifeChart>::install();
    const QPalette palette = QApplication::palette();
    chartColor_ = palette.color(QPalette::Button);
    gradientStart_ = palette.color(QPalette::Button);
    // Until the window sets its own end colour, the dark shade of the palette stands for the
    // application workspace colour.
    gradientEnd_ = palette.color(QPalette::Dark);
    updateBackground();
    setInteractions(QCP::Interactions());
    // Lines join the legend only when they are to be listed; adding and removing each one would
    // re-sort the whole legend every time.
    setAutoAddPlottableToLegend(false);

    // Plot rectangle: not filled, so the gradient shows through; only its outline is drawn.
    QCPAxisRect* plotRect = axisRect();
    plotRect->setMinimumMargins(QMargins(0, 0, 0, 0));  // the chart margins alone set the distance
    plotRect->setBackground(Qt::NoBrush);
    addPlotOutline(plotRect, QPen(Qt::black, 1));

    const QFont font = chartFont(11);
    for (QCPAxis* axis : {xAxis, yAxis}) {
        axis->setLabelFont(font);
        axis->setLabelColor(Qt::black);
        axis->setTickLabelFont(font);
        axis->setTickLabelColor(Qt::black);
        axis->grid()->setPen(QPen(QColor(128, 128, 128), 0, Qt::DotLine));
    }
    xAxis->setLabel(QStringLiteral("Годы жизни"));
    yAxis->setLabel(QStringLiteral("Жизненный уровень"));  // the left axis reads from bottom to top
    xAxis2->setVisible(false);
    yAxis2->setVisible(false);

    // Legend at the right, 15 px from the plot rectangle, its top at 10 % of the chart height:
    // a white box with a frame and no shadow.
    legend->setVisible(true);
    legend->setFont(font);
    legend->setTextColor(Qt::black);
    legend->setBrush(Qt::white);
    legend->setBorderPen(QPen(Qt::black, 1));
    legend->setSelectableParts(QCPLegend::spNone);
    legend->setIconSize(20, 9);
    legend->setIconTextPadding(4);
    legend->setRowSpacing(0);
    legend->setColumnSpacing(kLegendColumnGap);
    legend->setFillOrder(QCPLayoutGrid::foRowsFirst, false);
    legend->setMargins(legendMargins());
    plotRect->insetLayout()->take(legend);
    legendColumn_ = new QCPLayoutGrid;
    legendColumn_->setRowSpacing(0);
    legendTopSpacer_ = new QCPLayoutElement(this);
    legendColumn_->addElement(0, 0, legendTopSpacer_);
    legendColumn_->addElement(1, 0, legend);
    legendColumn_->addElement(2, 0, new QCPLayoutElement(this));
    legendColumn_->setRowStretchFactors({kFixedSizeStretch, kFixedSizeStretch, 1.0});
    plotLayout()->setColumnSpacing(kLegendGap);
    legendInLayout_ = false;
    updateLegendPresence();  // no series yet: no entries, no legend box

    resize(kDesignWidth, kDesignHeight);
    applyLayout(size());
    // The legend is laid out for the size about to be drawn, once per change of lines or size.
    connect(this, &QCustomPlot::beforeReplot, this, [this] {
        if (legendDirty_ || legendArrangedFor_ != size())
            arrangeLegend(size());
    });
}

LifeChart::~LifeChart()
{
    // A hidden legend sits outside the layout; give it back so that the plot frees it with the rest.
    if (!legendInLayout_)
        plotLayout()->addElement(0, 1, legendColumn_);
}

QList<QColor> LifeChart::usedColors() const
{
    QList<QColor> colors;
    for (const ChartLineGraph* graph : graphs_)
        colors.append(graph->pen().color());
    return colors;
}

QColor LifeChart::attachSeries(const LineSeries& description)
{
    return insertSeries(seriesCount(), description);
}

QColor LifeChart::insertSeries(int index, const LineSeries& description)
{
    index = std::clamp(index, 0, seriesCount());
    const QColor color = description.color && description.color->isValid()
        ? *description.color
        : ChartPalette::firstFree(usedColors(), chartColor_, backColor());

    auto* graph = new ChartLineGraph(xAxis, yAxis);
    graph->setName(description.title);
    graph->setBrush(Qt::NoBrush);
    graph->setLineStyle(QCPGraph::lsLine);
    graph->setSelectable(QCP::stNone);
    graph->setAntialiasedScatters(false);
    QPen pen(color, 1, description.penStyle);
    graph->setPen(pen);
    if (description.pointsVisible) {
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, Qt::NoPen, QBrush(color),
                                               std::max(1, description.pointSize)));
    } else {
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    }
    QVector<double> keys;
    QVector<double> values;
    keys.reserve(description.points.size());
    values.reserve(description.points.size());
    for (const QPointF& point : description.points) {
        keys.append(point.x());
        values.append(point.y());
    }
    graph->setData(keys, values);
    if (!description.showInLegend)
        unlisted_.insert(graph);
    graphs_.insert(index, graph);

    if (index == seriesCount() - 1) {
        if (description.showInLegend)
            listed_.append(graph);
        // The axes take in the new line; the others are inside them already.
        graph->rescaleAxes(graphs_.size() > 1);
    } else {
        // Lines are drawn in the order attached: the ones after the new line go above it again.
        for (qsizetype i = index + 1; i < graphs_.size(); ++i)
            graphs_.at(i)->bringToFront();
        relist();
        fitAxesToData();
    }
    updateLegendPresence();
    replot(QCustomPlot::rpQueuedReplot);
    linesChanged();
    return color;
}

void LifeChart::removeSeries(int index)
{
    ChartLineGraph* graph = graphAt(index);
    if (!graph)
        return;
    graphs_.removeAt(index);
    listed_.removeOne(graph);
    unlisted_.remove(graph);
    // The legend's entries point at their lines: it is laid out again before the next drawing.
    legend->clearItems();
    legendNote_ = nullptr;
    removePlottable(graph);
    fitAxesToData();
    updateLegendPresence();
    linesChanged();
}

void LifeChart::setSeriesColor(int index, const QColor& color)
{
    ChartLineGraph* graph = graphAt(index);
    if (!graph)
        return;
    QPen pen = graph->pen();
    pen.setColor(color);
    graph->setPen(pen);
    QCPScatterStyle scatter = graph->scatterStyle();
    if (!scatter.isNone()) {
        scatter.setBrush(QBrush(color));
        graph->setScatterStyle(scatter);
    }
    replot(QCustomPlot::rpQueuedReplot);
}

void LifeChart::relist()
{
    listed_.clear();
    for (ChartLineGraph* graph : std::as_const(graphs_))
        if (!unlisted_.contains(graph))
            listed_.append(graph);
}

void LifeChart::fitAxesToData()
{
    xAxis->setRange(0, 5);
    yAxis->setRange(0, 5);
    for (qsizetype i = 0; i < graphs_.size(); ++i)
        graphs_.at(i)->rescaleAxes(i > 0);
    replot(QCustomPlot::rpQueuedReplot);
}

void LifeChart::holdDrawing(bool hold)
{
    if (hold == drawingHeld_)
        return;
    drawingHeld_ = hold;
    // QCustomPlot skips a replot asked for while one runs: held, every replot is skipped.
    mReplotting = hold;
    if (!hold)
        replot(QCustomPlot::rpQueuedReplot);
}

void LifeChart::freeAllSeries()
{
    graphs_.clear();
    listed_.clear();
    unlisted_.clear();
    legend->clearItems();
    legendNote_ = nullptr;
    clearPlottables();
    updateLegendPresence();
    resetZoom();
    linesChanged();
}

namespace {

// "0 лет", "1 год", "2 года", "21 год" …
QString yearsOfAge(int years)
{
    const int lastTwo = years % 100;
    const int last = years % 10;
    QString word = QStringLiteral("лет");
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            word = QStringLiteral("год");
        else if (last >= 2 && last <= 4)
            word = QStringLiteral("года");
    }
    return QString::number(years) + u' ' + word;
}

}  // namespace

QString LifeChart::spokenTitle()
{
    return QStringLiteral("График жизненного уровня");
}

QString LifeChart::spokenText() const
{
    if (!spokenStale_)
        return spoken_;
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QStringList lines;
    for (int i = 0; i < seriesCount(); ++i) {
        const ChartLineGraph* graph = graphs_.at(i);
        if (unlisted_.contains(graph))
            continue;
        QStringList levels;
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
            levels.append(yearsOfAge(qRound(it->key)) + QStringLiteral(" — ") + russian.toString(it->value, 'g', 3));
        QString line = graph->name() + QStringLiteral(": ") + levels.join(QStringLiteral(", "));
        // The dashed line after a person's line is that person's average level.
        const ChartLineGraph* next = graphAt(i + 1);
        if (next && unlisted_.contains(next) && !next->data()->isEmpty())
            line += QStringLiteral("; средний уровень — ") + russian.toString(next->data()->constBegin()->value, 'g', 3);
        lines.append(line);
    }
    spoken_ = lines.isEmpty() ? QStringLiteral("Нет отмеченных персон") : lines.join(QLatin1Char('\n'));
    spokenStale_ = false;
    return spoken_;
}

void LifeChart::linesChanged()
{
    spokenStale_ = true;
    // One notice after a rebuild's many changes, and none while no assistive technology listens.
    if (announcePending_ || !QAccessible::isActive())
        return;
    announcePending_ = true;
    QMetaObject::invokeMethod(this, &LifeChart::announceLines, Qt::QueuedConnection);
}

void LifeChart::announceLines()
{
    announcePending_ = false;
    const QString now = spokenText();
    if (now == announced_)
        return;
    QAccessibleTextUpdateEvent textEvent(this, 0, announced_, now);
    QAccessible::updateAccessibility(&textEvent);
    QAccessibleEvent descriptionEvent(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&descriptionEvent);
    announced_ = now;
}

void LifeChart::keyPressEvent(QKeyEvent* event)
{
    // Home shows every line again after a zoom or a drag.
    if (event->key() == Qt::Key_Home && event->modifiers() == Qt::NoModifier) {
        resetZoom();
        event->accept();
        return;
    }
    QCustomPlot::keyPressEvent(event);
}

int LifeChart::seriesCount() const
{
    return static_cast<int>(graphs_.size());
}

ChartLineGraph* LifeChart::graphAt(int index) const
{
    if (index < 0 || index >= graphs_.size())
        return nullptr;
    return graphs_.at(index);
}

LifeChart::LineSeries LifeChart::series(int index) const
{
    LineSeries result;
    const ChartLineGraph* graph = graphAt(index);
    if (!graph)
        return result;
    result.title = graph->name();
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        result.points.append(QPointF(it->key, it->value));
    result.penStyle = graph->pen().style();
    result.showInLegend = listed_.contains(graph);
    result.pointsVisible = graph->scatterStyle().shape() != QCPScatterStyle::ssNone;
    result.pointSize = qRound(graph->scatterStyle().size());
    result.color = graph->pen().color();
    return result;
}

QColor LifeChart::seriesColor(int index) const
{
    const ChartLineGraph* graph = graphAt(index);
    return graph ? graph->pen().color() : QColor();
}

void LifeChart::setLegendVisible(bool visible)
{
    legendVisible_ = visible;
    updateLegendPresence();
}

void LifeChart::updateLegendPresence()
{
    // A legend without entries is not drawn and takes no room either; one with entries is laid out
    // for the size about to be drawn.
    if (!legendVisible_ || listed_.isEmpty()) {
        legend->clearItems();
        legendNote_ = nullptr;
        legendPlan_ = LegendPlan();
        placeLegendColumn(false);
    }
    legendDirty_ = true;
    replot(QCustomPlot::rpQueuedReplot);
}

void LifeChart::placeLegendColumn(bool present)
{
    if (present != legendInLayout_) {
        legendInLayout_ = present;
        if (present) {
            plotLayout()->addElement(0, 1, legendColumn_);
            plotLayout()->setColumnStretchFactors({1.0, kFixedSizeStretch});
        } else {
            plotLayout()->take(legendColumn_);
            plotLayout()->simplify();
        }
    }
    legend->setVisible(present);
}

void LifeChart::arrangeLegend(QSize size)
{
    legendDirty_ = false;
    legendArrangedFor_ = size;
    legend->clearItems();
    legendNote_ = nullptr;
    legendPlan_ = LegendPlan();
    if (!legendVisible_ || listed_.isEmpty() || size.width() <= 0 || size.height() <= 0) {
        placeLegendColumn(false);
        return;
    }

    // The room the axis titles and labels take beside the plot at this size.
    placeLegendColumn(true);
    const QRect savedViewport = viewport();
    setViewport(QRect(QPoint(0, 0), size));
    updateLayout();
    const QMargins axes = axisRect()->margins();

    // The plot keeps at least half of the chart's width; the legend gets what is left of the other
    // half, and it ends above the chart's bottom margin.
    const int side = qRound(size.width() * 0.03);
    const int bottom = qRound(size.height() * 0.02);
    const int legendTop = qRound(size.height() * 0.10);
    const int plotAtLeast = (size.width() + 1) / 2;
    const QSize room(size.width() - plotAtLeast - 2 * side - kLegendGap - axes.left() - axes.right() - 1,
                     size.height() - legendTop - bottom);
    QStringList names;
    names.reserve(listed_.size());
    for (const ChartLineGraph* graph : std::as_const(listed_))
        names.append(graph->name());
    legendPlan_ = planLegend(names, room);
    if (legendPlan_.rows <= 0) {
        placeLegendColumn(false);
        updateLayout();
        setViewport(savedViewport);
        return;
    }
    legend->setWrap(legendPlan_.rows);
    for (int i = 0; i < legendPlan_.shown; ++i)
        legend->addItem(new ChartLegendEntry(legend, listed_.at(i), legendPlan_));
    if (legendPlan_.hidden > 0) {
        const QMargins margins = legendMargins();
        const int columnWidth = (room.width() - margins.left() - margins.right()
                                 - (legendPlan_.columns - 1) * kLegendColumnGap) / legendPlan_.columns;
        legendNote_ = new ChartLegendNote(legend, legendMoreText(legendPlan_.hidden), columnWidth, legendPlan_);
        legend->addItem(legendNote_);
    }
    updateLayout();  // everything in its place for this size, as the next drawing will have it
    setViewport(savedViewport);
}

LifeChart::DrawnLayout LifeChart::drawnLayout() const
{
    DrawnLayout drawn;
    drawn.size = size();
    drawn.plot = axisRect()->rect();
    if (!legend->visible())
        return drawn;
    drawn.legend = legend->outerRect();
    for (const ChartLegendEntry* entry : legendEntries()) {
        drawn.entries.append(entry->outerRect());
        drawn.entryTexts.append(entry->shownText());
        drawn.entryColors.append(entry->color());
    }
    if (legendNote_) {
        drawn.note = legendNote_->outerRect();
        drawn.noteText = legendNote_->text();
    }
    return drawn;
}

QList<ChartLegendEntry*> LifeChart::legendEntries() const
{
    QList<ChartLegendEntry*> entries;
    for (int i = 0; i < legend->itemCount(); ++i)
        if (auto* entry = qobject_cast<ChartLegendEntry*>(legend->item(i)))
            entries.append(entry);
    return entries;
}

bool LifeChart::legendVisible() const
{
    return legendVisible_;
}

void LifeChart::setGradientStartColor(const QColor& color)
{
    gradientStart_ = color;
    updateBackground();
}

void LifeChart::setGradientEndColor(const QColor& color)
{
    gradientEnd_ = color;
    updateBackground();
}

void LifeChart::setChartColor(const QColor& color)
{
    chartColor_ = color;
}

void LifeChart::updateBackground()
{
    // The gradient runs over the whole chart: start colour at the bottom edge, end colour at the top.
    QLinearGradient gradient(0.0, 1.0, 0.0, 0.0);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0.0, gradientStart_);
    gradient.setColorAt(1.0, gradientEnd_);
    setBackground(QBrush(gradient));
    replot(QCustomPlot::rpQueuedReplot);
}

void LifeChart::resetZoom()
{
    if (!graphs_.isEmpty()) {
        rescaleAxes();
    } else {
        xAxis->setRange(0, 5);
        yAxis->setRange(0, 5);
    }
    replot(QCustomPlot::rpQueuedReplot);
}

void LifeChart::applyLayout(QSize size)
{
    // Chart margins: 3 % of the width left and right, 7 % of the height at the top, 2 % at the bottom.
    const int side = qRound(size.width() * 0.03);
    const int top = qRound(size.height() * 0.07);
    const int bottom = qRound(size.height() * 0.02);
    plotLayout()->setMargins(QMargins(side, top, side, bottom));
    // The legend's top lies at 10 % of the chart height.
    const int legendTop = std::max(0, qRound(size.height() * 0.10) - top);
    legendTopSpacer_->setMinimumSize(0, legendTop);
    legendTopSpacer_->setMaximumSize(QWIDGETSIZE_MAX, legendTop);
    arrangeLegend(size);
}

void LifeChart::resizeEvent(QResizeEvent* event)
{
    applyLayout(event->size());
    QCustomPlot::resizeEvent(event);
}

bool LifeChart::event(QEvent* event)
{
    // A name shortened in the legend shows whole in a tool tip.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (const ChartLegendEntry* entry : legendEntries()) {
            if (entry->shortened() && entry->outerRect().contains(help->pos())) {
                QToolTip::showText(help->globalPos(), entry->fullText(), this, entry->outerRect());
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QCustomPlot::event(event);
}

void LifeChart::mousePressEvent(QMouseEvent* event)
{
    if (zoomPan_.press(event->position().toPoint(), event->button(), axisRect()->rect(),
                       {xAxis->range(), yAxis->range()})) {
        event->accept();
        return;
    }
    QCustomPlot::mousePressEvent(event);
}

void LifeChart::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (zoomPan_.zooming()) {
        if (!rubberBand_)
            rubberBand_ = new QRubberBand(QRubberBand::Rectangle, this);
        rubberBand_->setGeometry(zoomPan_.band(pos));
        rubberBand_->show();
        event->accept();
        return;
    }
    if (zoomPan_.panning()) {
        const ChartZoomPan::Ranges ranges = zoomPan_.panned(pos);
        xAxis->setRange(ranges.x);
        yAxis->setRange(ranges.y);
        replot(QCustomPlot::rpQueuedReplot);
        event->accept();
        return;
    }
    QCustomPlot::mouseMoveEvent(event);
}

void LifeChart::mouseReleaseEvent(QMouseEvent* event)
{
    QRect area;
    switch (zoomPan_.release(event->position().toPoint(), event->button(), &area)) {
    case ChartZoomPan::Release::NotMine:
        QCustomPlot::mouseReleaseEvent(event);
        return;
    case ChartZoomPan::Release::ZoomInto:
        xAxis->setRange(xAxis->pixelToCoord(area.left()), xAxis->pixelToCoord(area.right()));
        yAxis->setRange(yAxis->pixelToCoord(area.bottom()), yAxis->pixelToCoord(area.top()));
        replot(QCustomPlot::rpQueuedReplot);
        break;
    case ChartZoomPan::Release::ShowAll:
        resetZoom();
        break;
    case ChartZoomPan::Release::Nothing:
        break;
    }
    if (rubberBand_)
        rubberBand_->hide();
    event->accept();
}

QSize LifeChart::pictureSize() const
{
    return QSize(std::max(1, width() - 1), std::max(1, height() - 1));
}

ChartPicture LifeChart::picture()
{
    const QSize size = pictureSize();
    return recordLaidOut(*this, size, [this](QSize laidOut) { applyLayout(laidOut); },
                         [this, size] {
                             pictureLayout_ = drawnLayout();
                             pictureLayout_.size = size;
                         });
}

}  // namespace numiva
