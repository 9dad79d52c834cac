// X11 and Wayland: the display comes from DISPLAY and WAYLAND_DISPLAY.
#include "system/DisplayStart.h"

namespace numiva {

DisplayChoice chooseDisplay(const std::function<QByteArray(const char*)>& environment)
{
    DisplayChoice choice;
    const QByteArray platform = environment("QT_QPA_PLATFORM");
    if (!platform.isEmpty()) {
        // A platform chosen by name (offscreen, vnc, xcb ...) is Qt's to open.
        choice.tried = QStringLiteral("(QT_QPA_PLATFORM=%1)").arg(QString::fromLocal8Bit(platform));
        return choice;
    }
    const QByteArray x11 = environment("DISPLAY");
    const QByteArray wayland = environment("WAYLAND_DISPLAY");
    const QString x11Name = QStringLiteral("«%1» (DISPLAY)").arg(QString::fromLocal8Bit(x11));
    const QString waylandName = QStringLiteral("«%1» (WAYLAND_DISPLAY)").arg(QString::fromLocal8Bit(wayland));
    if (x11.isEmpty() && wayland.isEmpty()) {
        choice.failure = QStringLiteral("numiva: нет графического дисплея (не заданы DISPLAY и WAYLAND_DISPLAY); "
                                        "запустите программу в графическом сеансе.");
    } else if (wayland.isEmpty()) {
        choice.platform = "xcb";
        choice.tried = x11Name;
    } else if (x11.isEmpty()) {
        choice.platform = "wayland";
        choice.tried = waylandName;
    } else {
        // Where the compositor (or Qt's Wayland support) is missing, X11 still serves.
        choice.platform = "wayland;xcb";
        choice.tried = waylandName + QStringLiteral(" и ") + x11Name;
    }
    return choice;
}

}  // namespace numiva
