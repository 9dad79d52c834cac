#include "report/ChartParts.h"

#include <QFontMetrics>
#include <QHash>
#include <QPicture>

#include <algorithm>
#include <vector>

#include <cmath>

namespace numiva {

QFont chartFont(int pixelSize)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QCPItemRect* addPlotOutline(QCPAxisRect* axisRect, const QPen& pen)
{
    QCustomPlot* plot = axisRect->parentPlot();
    auto* outline = new QCPItemRect(plot);
    for (QCPItemPosition* corner : {outline->topLeft, outline->bottomRight}) {
        corner->setType(QCPItemPosition::ptAxisRectRatio);
        corner->setAxisRect(axisRect);
    }
    outline->topLeft->setCoords(0, 0);
    outline->bottomRight->setCoords(1, 1);
    outline->setPen(pen);
    outline->setBrush(Qt::NoBrush);
    outline->setClipToAxisRect(false);
    outline->setSelectable(false);
    // The grid layer lies above the plot background and under the series.
    outline->setLayer(QStringLiteral("grid"));
    return outline;
}

ChartGradientBars::ChartGradientBars(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPBars(keyAxis, valueAxis)
{
}

void ChartGradientBars::setBarColor(const QColor& color)
{
    barColor_ = color;
    setBrush(color);  // kept in step for anything that reads the series brush
}

void ChartGradientBars::draw(QCPPainter* painter)
{
    if (!mKeyAxis || !mValueAxis)
        return;
    applyDefaultAntialiasingHint(painter);
    painter->setPen(mPen);
    for (auto it = mDataContainer->constBegin(); it != mDataContainer->constEnd(); ++it) {
        if (it->value == 0.0 || std::isnan(it->value))
            continue;
        const QRectF bar = getBarRect(it->key, it->value);
        // Base and tip of the bar: for a negative value the tip lies below the base.
        const bool upwards = it->value > 0.0;
        QLinearGradient gradient(QPointF(bar.left(), upwards ? bar.bottom() : bar.top()),
                                 QPointF(bar.left(), upwards ? bar.top() : bar.bottom()));
        gradient.setColorAt(0.0, barColor_);
        gradient.setColorAt(1.0, Qt::white);
        painter->setBrush(gradient);
        painter->drawPolygon(QPolygonF(bar));
    }
}

void ChartGradientBars::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const
{
    // The legend draws its grey icon border around this box.
    painter->setPen(Qt::NoPen);
    painter->setBrush(barColor_);
    painter->drawRect(rect);
}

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

QMargins legendMargins()
{
    return QMargins(4, 3, 4, 3);
}

QString legendMoreText(int hidden)
{
    return QStringLiteral("… и ещё %1").arg(hidden);
}

namespace {

struct LegendFont {
    int pixelSize = 0;
    int rowHeight = 0;
    QSize icon;
    int padding = 0;
    int legibleText = 0;  // the narrowest room a shortened name still reads in
    int longestName = 0;
};

// The width of a name in a font. Widths are kept across legend layouts: the legend is laid out
// again for every change of lines, and then mostly the same names are measured in the same fonts.
int nameWidth(const QFont& font, const QFontMetrics& metrics, const QString& name)
{
    static QHash<QString, QHash<QString, int>> widths;  // font key -> name -> width
    static qsizetype kept = 0;
    constexpr qsizetype kKeptLimit = 100000;
    QHash<QString, int>& ofFont = widths[font.key()];
    if (const auto it = ofFont.constFind(name); it != ofFont.constEnd())
        return it.value();
    if (kept >= kKeptLimit) {
        widths.clear();
        kept = 0;
        return nameWidth(font, metrics, name);
    }
    const int width = metrics.horizontalAdvance(name);
    ofFont.insert(name, width);
    ++kept;
    return width;
}

// tight: rows one pixel higher than the characters, the line spacing of the font left out.
LegendFont legendFont(int pixelSize, bool tight, const QStringList& names)
{
    LegendFont f;
    f.pixelSize = pixelSize;
    const QFont font = chartFont(pixelSize);
    const QFontMetrics metrics(font);
    f.rowHeight = tight ? pixelSize + 1 : metrics.height();
    // The designed sample is 20 x 9 beside 11 px text; smaller text gets a smaller one.
    f.icon = QSize(pixelSize >= 10 ? qRound(20.0 * pixelSize / kLegendLargestFont) : 9,
                   std::min(pixelSize >= 10 ? 9 : 7, f.rowHeight));
    f.padding = pixelSize >= 10 ? 4 : 3;
    f.legibleText = metrics.horizontalAdvance(QStringLiteral("Иван…"));
    for (const QString& name : names)
        f.longestName = std::max(f.longestName, nameWidth(font, metrics, name));
    return f;
}

}  // namespace

LegendPlan planLegend(const QStringList& names, QSize room)
{
    LegendPlan plan;
    const int count = static_cast<int>(names.size());
    const QMargins margins = legendMargins();
    const int innerWidth = room.width() - margins.left() - margins.right();
    const int innerHeight = room.height() - margins.top() - margins.bottom();
    if (count == 0 || innerWidth <= 0 || innerHeight <= 0)
        return plan;

    // From the designed font down to the smallest legible one, then that one in tighter rows.
    std::vector<LegendFont> fonts;
    for (int px = kLegendLargestFont; px >= kLegendSmallestFont; --px)
        fonts.push_back(legendFont(px, false, names));
    fonts.push_back(legendFont(kLegendSmallestFont, true, names));

    // Fewest columns first (names keep the most room), then the largest font.
    LegendPlan best;  // the layout that lists the most when not everyone fits
    int bestCapacity = 0;
    for (int columns = 1;; ++columns) {
        bool anyLegible = false;
        for (const LegendFont& f : fonts) {
            const int columnWidth = (innerWidth - (columns - 1) * kLegendColumnGap) / columns;
            const int textRoom = columnWidth - f.icon.width() - f.padding;
            if (textRoom < std::min(f.legibleText, f.longestName) || textRoom <= 0)
                continue;
            anyLegible = true;
            const int rowsFit = innerHeight / f.rowHeight;
            if (rowsFit <= 0)
                continue;
            LegendPlan candidate;
            candidate.pixelSize = f.pixelSize;
            candidate.rowHeight = f.rowHeight;
            candidate.columns = columns;
            candidate.textWidth = std::min(textRoom, f.longestName);
            candidate.iconSize = f.icon;
            candidate.iconTextPadding = f.padding;
            if (rowsFit * columns >= count) {
                candidate.rows = (count + columns - 1) / columns;
                candidate.columns = (count + candidate.rows - 1) / candidate.rows;
                candidate.shown = count;
                return candidate;
            }
            // Not everyone fits: the last cell carries the closing line, which must fit its column.
            const QFontMetrics metrics(chartFont(f.pixelSize));
            const int capacity = rowsFit * columns;
            if (capacity > bestCapacity
                && metrics.horizontalAdvance(legendMoreText(count)) <= columnWidth) {
                bestCapacity = capacity;
                candidate.rows = rowsFit;
                candidate.shown = capacity - 1;
                candidate.hidden = count - candidate.shown;
                candidate.textWidth = textRoom;
                best = candidate;
            }
        }
        if (!anyLegible)
            break;
    }
    return best;
}

ChartLegendEntry::ChartLegendEntry(QCPLegend* legend, ChartLineGraph* line, const LegendPlan& plan)
    : QCPPlottableLegendItem(legend, line),
      line_(line),
      fullText_(line->name()),
      iconSize_(plan.iconSize),
      padding_(plan.iconTextPadding),
      rowHeight_(plan.rowHeight)
{
    setMargins(QMargins(0, 0, 0, 0));
    setFont(chartFont(plan.pixelSize));
    setTextColor(Qt::black);
    setSelectable(false);
    shownText_ = QFontMetrics(font()).elidedText(fullText_, Qt::ElideRight, std::max(1, plan.textWidth));
}

QSize ChartLegendEntry::minimumOuterSizeHint() const
{
    const QFontMetrics metrics(font());
    const int width = iconSize_.width() + padding_ + metrics.horizontalAdvance(shownText_);
    const int height = std::max(rowHeight_, iconSize_.height());
    return QSize(width, height) + QSize(mMargins.left() + mMargins.right(), mMargins.top() + mMargins.bottom());
}

void ChartLegendEntry::draw(QCPPainter* painter)
{
    if (!mPlottable || !line_)
        return;
    const QFontMetrics metrics(font());
    const int rowHeight = std::max(rowHeight_, iconSize_.height());
    painter->setFont(font());
    painter->setPen(QPen(textColor()));
    const QRect textRect(mRect.x() + iconSize_.width() + padding_, mRect.y(),
                         mRect.width() - iconSize_.width() - padding_, rowHeight);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText_);
    const QRect iconRect(mRect.x(), mRect.y() + (rowHeight - iconSize_.height()) / 2, iconSize_.width(),
                         iconSize_.height());
    painter->save();
    painter->setClipRect(iconRect, Qt::IntersectClip);
    line_->drawLegendSample(painter, iconRect);
    painter->restore();
}

ChartLegendNote::ChartLegendNote(QCPLegend* legend, const QString& text, int width, const LegendPlan& plan)
    : QCPAbstractLegendItem(legend),
      rowHeight_(plan.rowHeight)
{
    setMargins(QMargins(0, 0, 0, 0));
    setFont(chartFont(plan.pixelSize));
    setTextColor(Qt::black);
    setSelectable(false);
    text_ = QFontMetrics(font()).elidedText(text, Qt::ElideRight, std::max(1, width));
}

QSize ChartLegendNote::minimumOuterSizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text_), rowHeight_);
}

void ChartLegendNote::draw(QCPPainter* painter)
{
    painter->setFont(font());
    painter->setPen(QPen(textColor()));
    painter->drawText(mRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

ReportPicture recordChart(QCustomPlot& plot, QSize size)
{
    size = size.expandedTo(QSize(1, 1));
    // The chart needs a QCPPainter, so it draws into a picture of its own; the report picture is
    // made from that picture's data (the same stream ReportPicture::record produces), which spares
    // a second recording.
    QPicture drawing;
    drawing.setBoundingRect(QRect(QPoint(0, 0), size));
    {
        QCPPainter painter(&drawing);
        painter.setMode(QCPPainter::pmVectorized);
        painter.setMode(QCPPainter::pmNoCaching);
        // Hairline pens become one logical pixel wide, so lines scale with the picture when it is
        // printed instead of shrinking to one printer dot.
        painter.setMode(QCPPainter::pmNonCosmetic);
        plot.toPainter(&painter, size.width(), size.height());
    }
    return ReportPicture::fromParts(QByteArray(drawing.data(), drawing.size()), size);
}

ReportPicture recordLaidOut(QCustomPlot& plot, QSize size, const std::function<void(QSize)>& layout,
                            const std::function<void()>& afterRecord)
{
    layout(size);
    ReportPicture result = recordChart(plot, size);
    if (afterRecord)
        afterRecord();
    layout(plot.size());
    plot.replot(QCustomPlot::rpQueuedReplot);
    return result;
}

}  // namespace numiva
