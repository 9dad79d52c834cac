/*
 * Implements a credits widget whose lines scroll upward one pixel per timer tick. setLines stores
 * the text and finds the first non-blank line. setActive either starts a pass, with the first
 * shown line's top at the panel's bottom edge, or stops the timer. Each step lowers top_ by one
 * and ends the pass once the last shown line has left the top. paintEvent draws only the lines
 * that meet the update rectangle.
 */
#include "widgets/CreditsPanel.h"

#include <QPaintEvent>
#include <QPainter>

namespace numiva {

namespace {

bool isBlankLine(const QString& line)
{
    return line.trimmed().isEmpty();
}

}  // namespace

CreditsPanel::CreditsPanel(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    timer_.setInterval(40);
    // A precise timer keeps the 40-millisecond steps even, so the scroll speed stays steady.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &CreditsPanel::step);
}

QStringList CreditsPanel::lines() const
{
    return lines_;
}

void CreditsPanel::setLines(const QStringList& lines)
{
    lines_ = lines;
    // Leading blank lines are skipped once, here. An all-blank list leaves firstShown_ equal to
    // the size, so nothing is drawn.
    firstShown_ = 0;
    while (firstShown_ < lines_.size() && isBlankLine(lines_.at(firstShown_)))
        ++firstShown_;
    update();
}

int CreditsPanel::interval() const
{
    return timer_.interval();
}

void CreditsPanel::setInterval(int milliseconds)
{
    // Negative intervals are clamped to 0.
    timer_.setInterval(qMax(0, milliseconds));
}

bool CreditsPanel::isActive() const
{
    return active_;
}

void CreditsPanel::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    if (active) {
        // Starting at height() puts the first line just below the visible area, so it enters from
        // the bottom.
        top_ = height();
        timer_.start();
    } else {
        timer_.stop();
    }
    update();
}

void CreditsPanel::step()
{
    if (!active_)
        return;
    --top_;
    const int shownLines = int(lines_.size() - firstShown_);
    // The pass ends when the last line's bottom is at or above 0. For example, with 10 lines of 16
    // pixels this holds once top_ reaches -160.
    if (top_ + shownLines * lineHeight() <= 0) {
        setActive(false);
        emit stopped();
        return;
    }
    update();
}

int CreditsPanel::firstLineTop() const
{
    return top_;
}

int CreditsPanel::lineHeight() const
{
    return fontMetrics().lineSpacing();
}

QStringList CreditsPanel::scrolledLines() const
{
    return lines_.mid(firstShown_);
}

void CreditsPanel::paintEvent(QPaintEvent* event)
{
    if (!active_)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::ButtonText));
    const int h = lineHeight();
    const QRect area = event->rect();
    for (qsizetype i = firstShown_; i < lines_.size(); ++i) {
        const QRect line(0, top_ + int(i - firstShown_) * h, width(), h);
        // Lines above the dirty rectangle are skipped. Lines lie lower with each index, so the
        // first line below the rectangle ends the loop.
        if (line.bottom() < area.top())
            continue;
        if (line.top() > area.bottom())
            break;
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, lines_.at(i));
    }
}

}  // namespace numiva
