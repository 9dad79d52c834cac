// The real start-up: splash, the three forms, no pause, the event loop showing the main window;
// reports the first frame (the splash) and the main window's first expose, then quits. scripts/bench.sh runs it many times, one process per run.
//
//   NUMIVA_BENCH_T0=$EPOCHREALTIME bench_startup        one timed start-up
//   bench_startup phases                                the start-up's steps timed one by one

#include "app/QtTranslation.h"
#include "app/unAbout.h"
#include "app/unMain.h"
#include "app/unStartUp.h"
#include "bench/StartupProbe.h"
#include "persons/unAddPerson.h"
#include "system/FontSetup.h"

#include <QApplication>
#include <QElapsedTimer>

#include <memory>
#include <string>

using namespace numiva;
using namespace numiva::bench;

namespace {

bool waitExposed(QWidget& widget)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        if (QWindow* w = widget.windowHandle(); w && w->isExposed())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return false;
}

// The steps of the start-up in their order (those of runNumiva, without the pause), each timed on
// its own.
int phases(double entered)
{
    double last = nowMs();
    const auto step = [&last](const char* what) {
        const double now = nowMs();
        row("startup-phases", {what, ms(now - last)});
        last = now;
    };
    row("startup-phases", {"process start to main() (not measured here)", "–"});
    int argc = 1;
    char name[] = "bench_startup";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    row("startup-phases", {"QApplication", ms(nowMs() - entered)});
    last = nowMs();
    numiva::installFontSubstitutes();
    step("font substitutes (first font lookup: fontconfig set-up)");
    auto* splash = new TfmStartUp;
    step("splash created (owner and computer name read)");
    splash->show();
    waitExposed(*splash);
    splash->repaint();
    step("splash shown and drawn: **first frame**");
    installQtTranslation(app);
    step("Qt's Russian texts installed");
    fmMain = new TfmMain;
    step("main window created");
    fmAbout = new TfmAbout(fmMain);
    step("About box created");
    fmAddPerson = new TfmAddPerson(fmMain);
    step("add-person dialog created");
    delete splash;
    fmMain->show();
    waitExposed(*fmMain);
    step("main window shown to first expose");
    QCoreApplication::processEvents();
    step("main window's first paint");
    row("startup-phases", {"**total from main()**", ms(nowMs() - entered)});
    delete fmMain;
    fmMain = nullptr;
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    const double entered = nowMs();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::string(argv[1]) == "phases")
        return phases(entered);

    QApplication app(argc, argv);
    ExposeProbe probe("real", entered);
    numiva::StartupOptions options;
    options.pauseMs = 0;
    options.beforeEventLoop = [&probe] { probe.watch(fmMain->windowHandle()); };
    return numiva::runNumiva(app, options);
}
