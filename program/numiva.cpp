#include "app/unStartUp.h"
#include "system/DisplayStart.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The program reads no command line: Qt sees only the program name, so that its own options
    // (-reverse, -style, -platform ...) do not act on the program. Environment variables still do.
    static char programName[] = "numiva";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : programName, nullptr};
    int qtArgc = 1;
    // Without a display Qt would abort with a core dump: one clear line and exit code 1 instead.
    const std::unique_ptr<QApplication> app =
        numiva::startGuiApplication([&] { return std::make_unique<QApplication>(qtArgc, qtArgv); });
    return numiva::runNumiva(*app);
}
