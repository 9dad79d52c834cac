/*
 * Places windows by centring a frame on a rectangle or over its owner, and gives dialogs a frame
 * whose title bar has only the close box.
 */
#include "widgets/DialogPlacement.h"

#include <QRect>
#include <QWidget>

namespace numiva {

void centerWindow(QWidget* window, const QRect& area)
{
    const QRect frame = window->frameGeometry();
    // Half the frame's size is taken off the area's centre: a 300 by 200 frame on an area centred
    // at (500, 400) lands at (350, 300).
    window->move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void centerOnOwner(QWidget* dialog)
{
    if (QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr)
        centerWindow(dialog, owner->frameGeometry());
}

void setFixedDialogFrame(QWidget* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

}  // namespace numiva
