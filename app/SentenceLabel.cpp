/*
 * Splits the label's text at its last full stop into words, blank run and stop. It draws only the
 * words and the stop, and places the stop after the larger of the run's real width and the set
 * minimum.
 */
#include "app/SentenceLabel.h"

#include <QPainter>

namespace numiva {

SentenceLabel::Parts SentenceLabel::parts() const
{
    const QString t = text();
    // Example: "Write to us   ." gives "Write to us", three blanks and "."; text without a full
    // stop is all words, with an empty run and stop.
    qsizetype stop = t.lastIndexOf(QLatin1Char('.'));
    if (stop < 0)
        stop = t.size();
    qsizetype run = stop;
    while (run > 0 && t[run - 1] == QLatin1Char(' '))
        --run;
    return {t.left(run), t.mid(run, stop - run), t.mid(stop)};
}

void SentenceLabel::setMinimumRunWidth(int pixels)
{
    minimumRun_ = pixels;
    updateGeometry();
    update();
}

int SentenceLabel::runLeft() const
{
    return contentsRect().left() + fontMetrics().horizontalAdvance(parts().words);
}

int SentenceLabel::stopLeft() const
{
    return runLeft() + std::max(fontMetrics().horizontalAdvance(parts().run), minimumRun_);
}

QSize SentenceLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    const int width = stopLeft() - contentsRect().left() + fontMetrics().horizontalAdvance(parts().stop);
    return QSize(width + m.left() + m.right() + 1, fontMetrics().height() + m.top() + m.bottom());
}

void SentenceLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const int baseline = contentsRect().top() + fontMetrics().ascent();
    const Parts s = parts();
    p.drawText(contentsRect().left(), baseline, s.words);
    // The run itself is never drawn; the link laid over it fills that space.
    p.drawText(stopLeft(), baseline, s.stop);
}

}  // namespace numiva
