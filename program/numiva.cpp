#include "app/unStartUp.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID) && !defined(Q_OS_IOS)
namespace {

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace
#endif

int main(int argc, char* argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID) && !defined(Q_OS_IOS)
    // With no display to connect to, Qt would abort with a core dump: one clear line instead.
    // A platform named in QT_QPA_PLATFORM (offscreen, vnc ...) needs no display.
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM")) {
        std::fputs("numiva: нет графического дисплея (не заданы DISPLAY и WAYLAND_DISPLAY); "
                   "запустите программу в графическом сеансе.\n",
                   stderr);
        return EXIT_FAILURE;
    }
#endif
    // The program reads no command line: Qt sees only the program name, so that its own options
    // (-reverse, -style, -platform ...) do not act on the program. Environment variables still do.
    static char programName[] = "numiva";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : programName, nullptr};
    int qtArgc = 1;
    QApplication app(qtArgc, qtArgv);
    return numiva::runNumiva(app);
}
