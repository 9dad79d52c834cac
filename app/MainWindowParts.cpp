/*
 * Draws the etched separator lines of the main window: a dark line with a light one a pixel beside
 * it. A plain edge strip uses it, and so does each handle that EtchedSplitter creates.
 */
#include "app/MainWindowParts.h"

#include <QPainter>

namespace numiva {

namespace {

// Two lines, dark over light, the way a sunken edge is drawn.
void drawEtched(QPainter& p, const QPalette& pal, QPoint a, QPoint b, QPoint offset)
{
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(a, b);
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(a + offset, b + offset);
}

class EtchedHandle : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (orientation() == Qt::Vertical)
            drawEtched(p, palette(), QPoint(0, 2), QPoint(width() - 1, 2), QPoint(0, 1));
        else
            drawEtched(p, palette(), QPoint(2, 0), QPoint(2, height() - 1), QPoint(1, 0));
    }
};

}  // namespace

void EdgeLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawEtched(p, palette(), QPoint(width() - 2, 0), QPoint(width() - 2, height() - 1), QPoint(1, 0));
}

QSplitterHandle* EtchedSplitter::createHandle()
{
    return new EtchedHandle(orientation(), this);
}

}  // namespace numiva
