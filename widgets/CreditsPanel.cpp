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
    m_timer.setInterval(40);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CreditsPanel::step);
}

QStringList CreditsPanel::lines() const
{
    return m_lines;
}

void CreditsPanel::setLines(const QStringList& lines)
{
    m_lines = lines;
    m_firstShown = 0;
    while (m_firstShown < m_lines.size() && isBlankLine(m_lines.at(m_firstShown)))
        ++m_firstShown;
    update();
}

int CreditsPanel::interval() const
{
    return m_timer.interval();
}

void CreditsPanel::setInterval(int milliseconds)
{
    m_timer.setInterval(qMax(0, milliseconds));
}

bool CreditsPanel::isActive() const
{
    return m_active;
}

void CreditsPanel::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        m_top = height();
        m_timer.start();
    } else {
        m_timer.stop();
    }
    update();
}

void CreditsPanel::step()
{
    if (!m_active)
        return;
    --m_top;
    const int shownLines = int(m_lines.size() - m_firstShown);
    if (m_top + shownLines * lineHeight() <= 0) {
        setActive(false);
        emit stopped();
        return;
    }
    update();
}

int CreditsPanel::firstLineTop() const
{
    return m_top;
}

int CreditsPanel::lineHeight() const
{
    return fontMetrics().lineSpacing();
}

QStringList CreditsPanel::scrolledLines() const
{
    return m_lines.mid(m_firstShown);
}

void CreditsPanel::paintEvent(QPaintEvent* event)
{
    if (!m_active)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::ButtonText));
    const int h = lineHeight();
    const QRect area = event->rect();
    for (qsizetype i = m_firstShown; i < m_lines.size(); ++i) {
        const QRect line(0, m_top + int(i - m_firstShown) * h, width(), h);
        if (line.bottom() < area.top())
            continue;
        if (line.top() > area.bottom())
            break;
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, m_lines.at(i));
    }
}

}  // namespace numiva
