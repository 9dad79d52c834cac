#pragma once
// The life chart: for every ticked person a life line and a dashed level line, over a background
// gradient. Series attached without a colour of their own get the first free palette colour.

#include "charts/ChartLegend.h"
#include "charts/ChartLineGraph.h"
#include "charts/ChartPicture.h"
#include "charts/ChartZoomPan.h"
#include "charts/LifeChartSeries.h"
#include "charts/LifeChartSpeech.h"

#include <qcustomplot.h>

#include <optional>

class QRubberBand;

namespace numiva {

class LifeChartCanvas;

class LifeChart : public QCustomPlot {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 361;
    static constexpr int kDesignHeight = 220;
    // Up to this many lines each is a graph of its own; beyond it all of them are painted into one
    // image (LifeChartCanvas), which keeps a report of many thousand persons quick to draw.
    static constexpr int kGraphLimit = 4000;

    // A line series as the report builder describes it before attaching it (LifeChartSeries).
    using LineSeries = LifeChartSeries::Line;

    explicit LifeChart(QWidget* parent = nullptr);
    ~LifeChart() override;

    // Adds the series to the chart and returns its colour (the palette's first free colour when
    // the series brings none).
    QColor attachSeries(const LineSeries& series);

    // Puts the series at index (0 = first), drawn, listed and scaled exactly as if the series had
    // been attached in that place; returns its colour as attachSeries does.
    QColor insertSeries(int index, const LineSeries& series);
    // Puts a run of series at index in one step (one relayout, one rescale, one notice), as if
    // they had been inserted one after the other; returns their colours.
    QList<QColor> insertSeries(int index, const QList<LineSeries>& series);
    // Removes and destroys one series; the others keep their colours.
    void removeSeries(int index);
    // Removes count series from index in one step.
    void removeSeries(int index, int count);
    // The lines as data (titles, points, colours), in the order attached.
    const LifeChartSeries& lines() const { return lines_; }
    // Whether the lines are painted into one image (more than kGraphLimit) rather than drawn as
    // one graph each.
    bool linesPainted() const;
    // Gives a series another colour (its line and its point marks).
    void setSeriesColor(int index, const QColor& color);

    // Removes and destroys every series; the automatic colours start again at red.
    void freeAllSeries();

    // Holds the drawing while many lines come and go (a rebuild that lets events run between its
    // steps): no replot runs until the hold ends, which draws once.
    void holdDrawing(bool hold);
    bool drawingHeld() const { return drawingHeld_; }

    // Scales both axes to the lines as attaching them one after the other does: from the empty
    // chart's scale, the first line sets the ranges and every further line widens them.
    void fitAxesToData();

    int seriesCount() const;
    // The series as attached, with the colour it got. An empty description for a wrong index.
    LineSeries series(int index) const;
    QColor seriesColor(int index) const;

    // The legend and the room it takes. A visible legend without entries draws nothing.
    void setLegendVisible(bool visible);
    bool legendVisible() const;

    // The legend as laid out for the chart's current size (or the size of the picture last made):
    // at most half of the chart's width goes to the legend and its gap, and the legend stays inside
    // the chart. Entries that do not fit are counted in a closing line.
    const LegendPlan& legendPlan() const { return legendPlan_; }
    // The listed entries, in the order attached (the closing line is not among them).
    QList<ChartLegendEntry*> legendEntries() const;
    // The closing line ("… и ещё 270"), or null when every entry is listed.
    ChartLegendNote* legendNote() const { return legendNote_; }

    // Where the plot and the legend were drawn: on screen by the last replot, or in the last picture.
    struct DrawnLayout {
        QSize size;
        QRect plot;
        QRect legend;               // empty without a legend
        QList<QRect> entries;       // the listed entries
        QStringList entryTexts;     // their names as shown
        QList<QColor> entryColors;
        QRect note;                 // the closing line, empty when everyone is listed
        QString noteText;
    };
    DrawnLayout drawnLayout() const;
    const DrawnLayout& pictureLayout() const { return pictureLayout_; }

    // Background gradient: the start colour (button face) along the bottom edge, the end colour
    // along the top. Until the window sets its own end colour, the palette's dark shade stands in
    // for the application workspace colour.
    QColor gradientStartColor() const { return gradientStart_; }
    void setGradientStartColor(const QColor& color);
    QColor gradientEndColor() const { return gradientEnd_; }
    void setGradientEndColor(const QColor& color);

    // The chart's own colour (button face) and its back colour (silver); the palette skips both.
    QColor chartColor() const { return chartColor_; }
    void setChartColor(const QColor& color);
    static QColor backColor();

    // Scales both axes to the data again (what a drag up and to the left does, and the Home key).
    // The mouse wheel over the plot zooms about the pointer (ChartZoomPan).
    void resetZoom();

    // The chart as a screen reader says it: for every listed line, one line of text with the
    // person's name, the level at each age and the average level of the dashed line after it:
    // "Анна: 0 лет — 0, 10 лет — 1, …; средний уровень — 2,38". Kept in step with the lines; a
    // screen reader is told when it changes.
    QString spokenText() const;
    static QString spokenTitle() { return LifeChartSpeech::title(); }  // "График жизненного уровня"

    // The chart as it is now, as a vector picture of its current size less one pixel each way. The
    // chart is laid out for the picture's size while it is recorded, and back for its own afterwards.
    ChartPicture picture();
    QSize pictureSize() const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void linesChanged();
    void announceLines();
    void applyLayout(QSize size);
    void updateBackground();
    void updateLegendPresence();
    void arrangeLegend(QSize size);
    void placeLegendColumn(bool present);
    ChartLineGraph* graphAt(int index) const;
    ChartLineGraph* makeGraph(const LineSeries& line, bool withData);
    bool placeLines();
    void clearLegend();

    QList<ChartLineGraph*> graphs_;   // one per line in the order attached, while they are drawn so;
                                      // the plot owns them
    LifeChartCanvas* canvas_ = nullptr;  // paints the lines beyond kGraphLimit; the plot owns it
    QList<ChartLineGraph*> samples_;  // the legend's samples of painted lines (not drawn)
    LegendPlan legendPlan_;
    ChartLegendNote* legendNote_ = nullptr;
    bool legendDirty_ = true;
    QSize legendArrangedFor_;
    DrawnLayout pictureLayout_;
    QCPLayoutGrid* legendColumn_ = nullptr;
    QCPLayoutElement* legendTopSpacer_ = nullptr;
    bool legendVisible_ = true;
    bool drawingHeld_ = false;
    bool legendInLayout_ = false;
    QColor gradientStart_;
    QColor gradientEnd_;
    QColor chartColor_;

    LifeChartSeries lines_;         // what the graphs draw
    mutable LifeChartSpeech speech_;
    bool announcePending_ = false;

    ChartZoomPan zoomPan_;
    QRubberBand* rubberBand_ = nullptr;
};

}  // namespace numiva
