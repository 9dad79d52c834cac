/*
 * Paints the strip one pixel column at a time, each column's colour coming from bandColor. The two
 * ends use the fixed colours, or the palette roles while no fixed colour is set. Every setter
 * repaints.
 */
#include "widgets/GradientStrip.h"

#include <QPaintEvent>
#include <QPainter>

namespace numiva {

GradientStrip::GradientStrip(QWidget* parent)
    : QWidget(parent)
{
    // paintEvent fills every damaged pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor GradientStrip::startColor() const
{
    // An invalid start_ (the default, or after a reset) means the palette colour is used.
    return start_.isValid() ? start_ : palette().color(startRole_);
}

QColor GradientStrip::stopColor() const
{
    return stop_.isValid() ? stop_ : palette().color(stopRole_);
}

void GradientStrip::setStartColor(const QColor& color)
{
    start_ = color;
    update();
}

void GradientStrip::setStopColor(const QColor& color)
{
    stop_ = color;
    update();
}

void GradientStrip::resetStartColor()
{
    setStartColor(QColor());
}

void GradientStrip::resetStopColor()
{
    setStopColor(QColor());
}

void GradientStrip::setStartRole(QPalette::ColorRole role)
{
    startRole_ = role;
    update();
}

void GradientStrip::setStopRole(QPalette::ColorRole role)
{
    stopRole_ = role;
    update();
}

QColor GradientStrip::bandColor(const QColor& start, const QColor& stop, int x, int width)
{
    if (width <= 1 || x <= 0)
        return start;
    if (x >= width - 1)
        return stop;
    const int span = width - 1;
    // The difference is rounded half away from zero. With width 3 (span 2) at x = 1, going from 0
    // to 255 gives (510 + 2) / 4 = 128, and going from 255 to 0 gives 255 + (-512 / 4) = 127.
    auto mix = [x, span](int a, int b) { return a + ((b - a) * 2 * x + (b >= a ? span : -span)) / (2 * span); };
    const QColor a = start.toRgb();
    const QColor b = stop.toRgb();
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

QSize GradientStrip::sizeHint() const
{
    return QSize(190, 17);
}

void GradientStrip::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QColor start = startColor();
    const QColor stop = stopColor();
    const int w = width();
    const QRect area = event->rect();
    for (int x = qMax(0, area.left()); x <= qMin(w - 1, area.right()); ++x)
        painter.fillRect(x, area.top(), 1, area.height(), bandColor(start, stop, x, w));
}

}  // namespace numiva
