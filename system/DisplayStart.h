#pragma once
// Starting the graphical application where a display may be missing or out of reach. Qt ends such a
// start with an abort, a core dump and several lines of English; the program instead ends with one
// Russian line on standard error that names the display it tried, and exit code 1.

#include <QString>

#include <functional>
#include <memory>

class QApplication;

namespace numiva {

// What the start may try and what it tells when nothing works.
struct DisplayChoice {
    QString failure;  // empty: a display may be there; else the line to print, and no start at all
    QByteArray platform;  // the platform list Qt is to try ("wayland;xcb"); empty: Qt's own choice
    QString tried;        // the display(s) tried, for the message when Qt cannot open them
};

// The choice for the given environment (a lookup of a variable's value; empty when not set): with
// QT_QPA_PLATFORM set Qt goes by it; otherwise WAYLAND_DISPLAY means Wayland, with X11 as the
// fallback where DISPLAY is set too, and DISPLAY alone means X11. Neither set: nothing to try.
DisplayChoice chooseDisplay(const std::function<QByteArray(const char*)>& environment);

// The line printed when Qt could not open what was tried.
QString displayFailureText(const QString& tried);

// Makes the application the way described above: sets the platform list, then constructs it with
// makeApplication; a failure of Qt to open a display ends the process with the Russian line and
// exit code 1 (Qt's own messages of that start are not shown). Returns what makeApplication made.
std::unique_ptr<QApplication> startGuiApplication(const std::function<std::unique_ptr<QApplication>()>& makeApplication);

}  // namespace numiva
