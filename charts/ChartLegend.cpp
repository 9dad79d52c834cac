#include "charts/ChartLegend.h"

#include "charts/ChartDrawing.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace numiva {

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

// The room a text takes in a font: its exact advance rounded up, plus one pixel for the small
// differences of glyph advances between the screen and other devices (a printer, a scaled screen).
// Planning and shortening both measure with it, so a name that has its room is never shortened.
int roomOf(const QFontMetricsF& metrics, const QString& text)
{
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + 1;
}

// The room of a name in a font. Widths are kept across legend layouts: the legend is laid out
// again for every change of lines, and then mostly the same names are measured in the same fonts.
int nameWidth(const QFont& font, const QFontMetricsF& metrics, const QString& name)
{
    static QHash<QString, QHash<QString, int>> widths;  // font key -> name -> width
    static qsizetype kept = 0;
    // Enough for the names of a long list in every legend font; a list that changed beyond it
    // starts afresh, so names no person has any more do not pile up.
    constexpr qsizetype kKeptLimit = 20000;
    QHash<QString, int>& ofFont = widths[font.key()];
    if (const auto it = ofFont.constFind(name); it != ofFont.constEnd())
        return it.value();
    if (kept >= kKeptLimit) {
        widths.clear();
        kept = 0;
        return nameWidth(font, metrics, name);
    }
    const int width = roomOf(metrics, name);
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
    const QFontMetricsF metrics(font);
    f.rowHeight = tight ? pixelSize + 1 : static_cast<int>(std::ceil(metrics.height()));
    // The designed sample is 20 x 9 beside 11 px text; smaller text gets a smaller one.
    f.icon = QSize(pixelSize >= 10 ? qRound(20.0 * pixelSize / kLegendLargestFont) : 9,
                   std::min(pixelSize >= 10 ? 9 : 7, f.rowHeight));
    f.padding = pixelSize >= 10 ? 4 : 3;
    f.legibleText = roomOf(metrics, QStringLiteral("Иван…"));
    for (const QString& name : names)
        f.longestName = std::max(f.longestName, nameWidth(font, metrics, name));
    return f;
}

}  // namespace

QString fittedText(const QString& text, const QFont& font, int room)
{
    const QFontMetricsF metrics(font);
    if (roomOf(metrics, text) <= room)
        return text;
    return metrics.elidedText(text, Qt::ElideRight, std::max(1, room));
}

int legendCapacity(QSize room)
{
    const QMargins margins = legendMargins();
    const int innerWidth = room.width() - margins.left() - margins.right();
    const int innerHeight = room.height() - margins.top() - margins.bottom();
    if (innerWidth <= 0 || innerHeight <= 0)
        return 0;
    const LegendFont smallest = legendFont(kLegendSmallestFont, true, {});
    // A column holds at least the sample and one pixel of name (names shorter than "Иван…" need
    // no more than their own room).
    const int columnAtLeast = smallest.icon.width() + smallest.padding + 1;
    const int columns = std::max(1, (innerWidth + kLegendColumnGap) / (columnAtLeast + kLegendColumnGap));
    return columns * (innerHeight / smallest.rowHeight);
}

LegendPlan planLegend(const QStringList& names, QSize room, int total)
{
    LegendPlan plan;
    const int count = total < 0 ? static_cast<int>(names.size()) : std::max(total, static_cast<int>(names.size()));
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
            const int nameRoom = columnWidth - f.icon.width() - f.padding;
            if (nameRoom < std::min(f.legibleText, f.longestName) || nameRoom <= 0)
                continue;
            anyLegible = true;
            const int rowsFit = innerHeight / f.rowHeight;
            if (rowsFit <= 0)
                continue;
            LegendPlan candidate;
            candidate.pixelSize = f.pixelSize;
            candidate.rowHeight = f.rowHeight;
            candidate.columns = columns;
            candidate.textWidth = std::min(nameRoom, f.longestName);
            candidate.iconSize = f.icon;
            candidate.iconTextPadding = f.padding;
            if (rowsFit * columns >= count) {
                candidate.rows = (count + columns - 1) / columns;
                candidate.columns = (count + candidate.rows - 1) / candidate.rows;
                candidate.shown = count;
                return candidate;
            }
            // Not everyone fits: the last cell carries the closing line, which must fit its column.
            const QFontMetricsF metrics(chartFont(f.pixelSize));
            const int capacity = rowsFit * columns;
            if (capacity > bestCapacity && roomOf(metrics, legendMoreText(count)) <= columnWidth) {
                bestCapacity = capacity;
                candidate.rows = rowsFit;
                candidate.shown = capacity - 1;
                candidate.hidden = count - candidate.shown;
                candidate.textWidth = nameRoom;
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
      rowHeight_(plan.rowHeight),
      textWidth_(plan.textWidth)
{
    setMargins(QMargins(0, 0, 0, 0));
    setFont(chartFont(plan.pixelSize));
    setTextColor(Qt::black);
    setSelectable(false);
    shownText_ = fittedText(fullText_, font(), plan.textWidth);
}

QSize ChartLegendEntry::minimumOuterSizeHint() const
{
    // A shortened name may take its room to the last pixel.
    const int width = iconSize_.width() + padding_ + std::min(roomOf(QFontMetricsF(font()), shownText_), textWidth_);
    const int height = std::max(rowHeight_, iconSize_.height());
    return QSize(width, height) + QSize(mMargins.left() + mMargins.right(), mMargins.top() + mMargins.bottom());
}

void ChartLegendEntry::draw(QCPPainter* painter)
{
    if (!mPlottable || !line_)
        return;
    const int rowHeight = std::max(rowHeight_, iconSize_.height());
    painter->setFont(font());
    painter->setPen(QPen(textColor()));
    const QRect textRect(mRect.x() + iconSize_.width() + padding_, mRect.y(),
                         mRect.width() - iconSize_.width() - padding_, rowHeight);
    // Not clipped: the text has its room by the planning metrics, and another device's glyphs may
    // be a fraction wider.
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, shownText_);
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
    text_ = fittedText(text, font(), width);
    width_ = width;
}

QSize ChartLegendNote::minimumOuterSizeHint() const
{
    return QSize(std::min(roomOf(QFontMetricsF(font()), text_), width_), rowHeight_);
}

void ChartLegendNote::draw(QCPPainter* painter)
{
    painter->setFont(font());
    painter->setPen(QPen(textColor()));
    painter->drawText(mRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text_);
}

}  // namespace numiva
