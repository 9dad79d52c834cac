/*
 * Drops the user's input meant for one window by filtering every event of the application. An
 * event whose type isHeldInput lists and whose target belongs to the window is eaten; every other
 * event goes on. The window is kept in a QPointer, so once it is gone nothing is held.
 */
#include "widgets/InputHold.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QShortcut>
#include <QWidget>

namespace numiva {

InputHold::InputHold(QWidget* window) : window_(window)
{
    // Installing the filter on the application instance lets it see events for every object,
    // shortcuts and actions included.
    QCoreApplication::instance()->installEventFilter(this);
}

InputHold::~InputHold()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InputHold::isHeldInput(int eventType)
{
    switch (eventType) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

namespace {

// The window an object belongs to: a widget's own window, the window of the widget that owns a
// shortcut or an action.
QWidget* windowOf(QObject* object)
{
    // Walks up the parents to the first widget. An object with no widget above it gives nullptr
    // and is never held.
    for (QObject* o = object; o; o = o->parent()) {
        if (auto* widget = qobject_cast<QWidget*>(o))
            return widget->window();
    }
    return nullptr;
}

}  // namespace

bool InputHold::eventFilter(QObject* watched, QEvent* event)
{
    if (window_ && isHeldInput(event->type()) && windowOf(watched) == window_)
        return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace numiva
