#include "charts/LifeChart.h"

#include "charts/ChartAccessible.h"
#include "charts/ChartDrawing.h"
#include "charts/LifeChartCanvas.h"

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
#include <QWheelEvent>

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
    : QCustomPlot(parent),
      lines_(QApplication::palette().color(QPalette::Button), backColor())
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

QColor LifeChart::attachSeries(const LineSeries& description)
{
    return insertSeries(seriesCount(), description);
}

QColor LifeChart::insertSeries(int index, const LineSeries& description)
{
    return insertSeries(index, QList<LineSeries>{description}).constFirst();
}

ChartLineGraph* LifeChart::makeGraph(const LineSeries& description, bool withData)
{
    const QColor color = description.color.value_or(Qt::black);
    auto* graph = new ChartLineGraph(xAxis, yAxis);
    graph->setName(description.title);
    graph->setBrush(Qt::NoBrush);
    graph->setLineStyle(QCPGraph::lsLine);
    graph->setSelectable(QCP::stNone);
    graph->setAntialiasedScatters(false);
    graph->setPen(QPen(color, 1, description.penStyle));
    if (description.pointsVisible) {
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, Qt::NoPen, QBrush(color),
                                               std::max(1, description.pointSize)));
    } else {
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    }
    if (!withData)
        return graph;
    QVector<double> keys;
    QVector<double> values;
    keys.reserve(description.points.size());
    values.reserve(description.points.size());
    for (const QPointF& point : description.points) {
        keys.append(point.x());
        values.append(point.y());
    }
    graph->setData(keys, values);
    return graph;
}

QList<QColor> LifeChart::insertSeries(int index, const QList<LineSeries>& descriptions)
{
    index = std::clamp(index, 0, seriesCount());
    const bool appended = index == seriesCount();
    const bool wasPainted = linesPainted();
    const QList<QColor> colors = lines_.insert(index, descriptions);
    if (placeLines()) {
        // Drawn by the canvas, or all graphs made anew for the lines as they are now. Lines
        // appended to painted ones widen the axes as appended graphs do; otherwise they are fitted
        // to all lines.
        if (appended && wasPainted && linesPainted()) {
            for (const LineSeries& line : descriptions) {
                for (const QPointF& point : line.points) {
                    xAxis->setRange(xAxis->range().expanded(point.x()));
                    yAxis->setRange(yAxis->range().expanded(point.y()));
                }
            }
        } else {
            fitAxesToData();
        }
    } else {
        QList<ChartLineGraph*> made;
        made.reserve(descriptions.size());
        for (int n = 0; n < descriptions.size(); ++n)
            made.append(makeGraph(lines_.at(index + n), true));
        graphs_.insert(index, made.size(), nullptr);
        std::copy(made.begin(), made.end(), graphs_.begin() + index);
        if (appended) {
            // The axes take in the new lines; the others are inside them already.
            for (ChartLineGraph* graph : std::as_const(made))
                graph->rescaleAxes(graph != graphs_.constFirst());
        } else {
            // Lines are drawn in the order attached: the ones after the new lines go above them again.
            for (qsizetype i = index + made.size(); i < graphs_.size(); ++i)
                graphs_.at(i)->bringToFront();
            fitAxesToData();
        }
    }
    updateLegendPresence();
    replot(QCustomPlot::rpQueuedReplot);
    linesChanged();
    return colors;
}

void LifeChart::removeSeries(int index)
{
    removeSeries(index, 1);
}

void LifeChart::removeSeries(int index, int count)
{
    if (index < 0 || index >= seriesCount() || count <= 0)
        return;
    count = std::min(count, seriesCount() - index);
    lines_.remove(index, count);
    // The legend's entries point at their lines: it is laid out again before the next drawing.
    clearLegend();
    if (!canvas_ || !canvas_->visible()) {
        const QList<ChartLineGraph*> going = graphs_.mid(index, count);
        graphs_.remove(index, count);
        for (ChartLineGraph* graph : going)
            removePlottable(graph);
    }
    placeLines();
    fitAxesToData();
    updateLegendPresence();
    linesChanged();
}

bool LifeChart::placeLines()
{
    const bool many = lines_.count() > kGraphLimit;
    const bool painting = canvas_ && canvas_->visible();
    if (many) {
        if (!painting) {
            clearLegend();
            for (ChartLineGraph* graph : std::as_const(graphs_))
                removePlottable(graph);
            graphs_.clear();
            if (!canvas_)
                canvas_ = new LifeChartCanvas(xAxis, yAxis, lines_);
            canvas_->setVisible(true);
        }
        canvas_->linesChanged();
        return true;
    }
    if (painting) {
        // Few enough again: one graph per line.
        canvas_->setVisible(false);
        clearLegend();
        for (int i = 0; i < lines_.count(); ++i)
            graphs_.append(makeGraph(lines_.at(i), true));
        return true;
    }
    return false;
}

void LifeChart::clearLegend()
{
    legend->clearItems();
    legendNote_ = nullptr;
    for (ChartLineGraph* sample : std::as_const(samples_))
        removePlottable(sample);
    samples_.clear();
}

bool LifeChart::linesPainted() const
{
    return canvas_ && canvas_->visible();
}

void LifeChart::setSeriesColor(int index, const QColor& color)
{
    if (index < 0 || index >= seriesCount())
        return;
    lines_.setColor(index, color);
    if (linesPainted()) {
        canvas_->linesChanged();
        legendDirty_ = true;  // the samples take the new colour
        replot(QCustomPlot::rpQueuedReplot);
        return;
    }
    ChartLineGraph* graph = graphAt(index);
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

void LifeChart::fitAxesToData()
{
    xAxis->setRange(0, 5);
    yAxis->setRange(0, 5);
    if (linesPainted()) {
        if (const std::optional<QRectF> bounds = lines_.bounds()) {
            xAxis->setRange(ChartZoomPan::limited(QCPRange(bounds->left(), bounds->right())));
            yAxis->setRange(ChartZoomPan::limited(QCPRange(bounds->top(), bounds->bottom())));
        }
    } else {
        for (qsizetype i = 0; i < graphs_.size(); ++i)
            graphs_.at(i)->rescaleAxes(i > 0);
    }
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
    lines_.clear();
    clearLegend();
    graphs_.clear();
    clearPlottables();
    if (canvas_) {
        canvas_->setVisible(false);
        canvas_->linesChanged();
    }
    updateLegendPresence();
    resetZoom();
    linesChanged();
}

QString LifeChart::spokenText() const
{
    return speech_.text(lines_);
}

void LifeChart::linesChanged()
{
    speech_.changed();
    // One notice after a rebuild's many changes, and none while no assistive technology listens.
    if (announcePending_ || !QAccessible::isActive())
        return;
    announcePending_ = true;
    QMetaObject::invokeMethod(this, &LifeChart::announceLines, Qt::QueuedConnection);
}

void LifeChart::announceLines()
{
    announcePending_ = false;
    const std::optional<LifeChartSpeech::Notice> notice = speech_.notice(lines_);
    if (!notice)
        return;
    QAccessibleTextUpdateEvent textEvent(this, 0, notice->before, notice->now);
    QAccessible::updateAccessibility(&textEvent);
    QAccessibleEvent descriptionEvent(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&descriptionEvent);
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
    return lines_.count();
}

ChartLineGraph* LifeChart::graphAt(int index) const
{
    if (index < 0 || index >= graphs_.size())
        return nullptr;
    return graphs_.at(index);
}

LifeChart::LineSeries LifeChart::series(int index) const
{
    return index >= 0 && index < lines_.count() ? lines_.at(index) : LineSeries();
}

QColor LifeChart::seriesColor(int index) const
{
    return index >= 0 && index < lines_.count() ? *lines_.at(index).color : QColor();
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
    if (!legendVisible_ || lines_.listedCount() == 0) {
        clearLegend();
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
    clearLegend();
    legendPlan_ = LegendPlan();
    if (!legendVisible_ || lines_.listedCount() == 0 || size.width() <= 0 || size.height() <= 0) {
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
    // Only the names that could ever be listed in this room are measured.
    const QList<int> listed = lines_.listed(legendCapacity(room) + 1);
    QStringList names;
    names.reserve(listed.size());
    for (const int index : listed)
        names.append(lines_.at(index).title);
    legendPlan_ = planLegend(names, room, lines_.listedCount());
    if (legendPlan_.rows <= 0) {
        placeLegendColumn(false);
        updateLayout();
        setViewport(savedViewport);
        return;
    }
    legend->setWrap(legendPlan_.rows);
    for (int i = 0; i < legendPlan_.shown; ++i) {
        // Painted lines have no graph of their own: the legend gets a sample graph that is not drawn.
        ChartLineGraph* line = nullptr;
        if (linesPainted()) {
            line = makeGraph(lines_.at(listed.at(i)), false);
            line->setVisible(false);
            samples_.append(line);
        } else {
            line = graphs_.at(listed.at(i));
        }
        legend->addItem(new ChartLegendEntry(legend, line, legendPlan_));
    }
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
    lines_.setChartColor(color);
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
    if (linesPainted()) {
        fitAxesToData();
    } else if (!graphs_.isEmpty()) {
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
        xAxis->setRange(ChartZoomPan::limited(QCPRange(xAxis->pixelToCoord(area.left()), xAxis->pixelToCoord(area.right()))));
        yAxis->setRange(
            ChartZoomPan::limited(QCPRange(yAxis->pixelToCoord(area.bottom()), yAxis->pixelToCoord(area.top()))));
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

void LifeChart::wheelEvent(QWheelEvent* event)
{
    // Over the plot the wheel zooms about the pointer; elsewhere it is left to the window.
    const QRect plot = axisRect()->rect();
    const double notches = event->angleDelta().y() / 120.0;
    if (!plot.contains(event->position().toPoint()) || notches == 0) {
        event->ignore();
        return;
    }
    const ChartZoomPan::Ranges ranges =
        ChartZoomPan::wheeled(event->position(), notches, plot, {xAxis->range(), yAxis->range()});
    xAxis->setRange(ranges.x);
    yAxis->setRange(ranges.y);
    replot(QCustomPlot::rpQueuedReplot);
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
