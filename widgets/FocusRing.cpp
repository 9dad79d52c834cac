#include "widgets/FocusRing.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace numiva {

FocusRing* FocusRing::attach(QWidget* target)
{
    return new FocusRing(target);
}

FocusRing::FocusRing(QWidget* target) : QWidget(target), target_(target)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    target->installEventFilter(this);
    follow();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Resize:
        case QEvent::ChildAdded:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::follow()
{
    if (!target_)
        return;
    const QRect outer = target_->rect();
    setGeometry(outer);
    // Only the ring itself covers the control: everything inside it stays the control's.
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(kWidth, kWidth, -kWidth, -kWidth))));
    const bool focused = target_->hasFocus();
    if (focused)
        raise();
    // Hidden explicitly (isHidden, not isVisible): a child not hidden by hand comes up with its
    // control when that is shown, focused or not.
    if (isHidden() == focused)
        setVisible(focused);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
}

}  // namespace numiva
