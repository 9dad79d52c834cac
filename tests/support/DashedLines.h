#pragma once
// A picture of dashed and dotted lines as the charts draw them (grid and level lines), each in a
// colour of its own, and the dashes a reader's drawing of it shows: readers must show dashes where
// the screen shows them, of the same count and lengths, not a solid line and not dashes of their
// own length. Header only; used for libwmf, LibreOffice and Windows' own player (under Wine).

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cmath>

namespace numiva::test {

struct DashedLine {
    QString name;
    QRgb colour;
    Qt::PenStyle style;
    double width;
    int y;
};

inline QList<DashedLine> dashedLines()
{
    return {{QStringLiteral("dashed, a pixel wide"), qRgb(255, 0, 0), Qt::DashLine, 1, 20},
            {QStringLiteral("dotted, a pixel wide"), qRgb(0, 0, 255), Qt::DotLine, 1, 45},
            {QStringLiteral("dashed, two pixels wide"), qRgb(0, 160, 0), Qt::DashLine, 2, 70},
            {QStringLiteral("dotted, two pixels wide"), qRgb(200, 0, 200), Qt::DotLine, 2, 95}};
}

inline QSize dashedLinesSize()
{
    return {240, 110};
}

inline void drawDashedLines(QPainter& painter)
{
    painter.fillRect(QRect(QPoint(0, 0), dashedLinesSize()), Qt::white);
    for (const DashedLine& line : dashedLines()) {
        painter.setPen(QPen(QColor(line.colour), line.width, line.style));
        painter.drawLine(QPointF(10, line.y), QPointF(230, line.y));
    }
}

// The dashes of a line of one colour: how many, and their mean length and the mean gap between
// them, in pixels of the picture (the image may show it enlarged by scale).
struct DashRuns {
    int count = 0;
    double dash = 0;
    double gap = 0;

    QString describe() const
    {
        return QStringLiteral("%1 dashes of %2 px, gaps of %3 px").arg(count).arg(dash, 0, 'f', 2).arg(gap, 0, 'f', 2);
    }
};

// How much of the way from white to the colour a pixel has gone (0 to 1); 0 for a pixel of
// another colour.
inline double inkOf(QRgb pixel, QRgb colour)
{
    const double d[3] = {255.0 - qRed(colour), 255.0 - qGreen(colour), 255.0 - qBlue(colour)};
    const double p[3] = {255.0 - qRed(pixel), 255.0 - qGreen(pixel), 255.0 - qBlue(pixel)};
    const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double t = std::clamp((p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / dd, 0.0, 1.0);
    const double off = std::hypot(p[0] - t * d[0], p[1] - t * d[1], p[2] - t * d[2]);
    return off > 80 ? 0.0 : t;
}

// A column shows the line where its ink adds up to at least half of the most any column has.
inline DashRuns dashRunsOf(const QImage& image, QRgb colour, int scale = 1)
{
    QList<double> columns(image.width(), 0.0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            columns[x] += inkOf(line[x], colour);
    }
    const double most = *std::max_element(columns.begin(), columns.end());
    DashRuns runs;
    if (most <= 0)
        return runs;
    int dashes = 0, gaps = 0, gapCount = 0, lastEnd = -1;
    for (int x = 0; x < image.width();) {
        if (columns[x] < most / 2) {
            ++x;
            continue;
        }
        int end = x;
        while (end < image.width() && columns[end] >= most / 2)
            ++end;
        ++runs.count;
        dashes += end - x;
        if (lastEnd >= 0) {
            gaps += x - lastEnd;
            ++gapCount;
        }
        lastEnd = end;
        x = end;
    }
    runs.dash = double(dashes) / runs.count / scale;
    runs.gap = gapCount > 0 ? double(gaps) / gapCount / scale : 0.0;
    return runs;
}

// A reader's dashes agree with the screen's: as many (within a tenth), each dash and gap of the
// same mean length within a tolerance (0.75 pixel: readers with antialiasing lengthen dashes a
// little; a reader that draws both end pixels of every line makes each a pixel longer).
inline bool dashesAgree(const DashRuns& shown, const DashRuns& screen, double tolerance = 0.75)
{
    return std::abs(shown.count - screen.count) <= std::max(1, screen.count / 10) &&
           std::abs(shown.dash - screen.dash) <= tolerance && std::abs(shown.gap - screen.gap) <= tolerance;
}

}  // namespace numiva::test
