// Baselines without any of the program: a bare Qt main window started and timed like the real
// start-up, and the idle CPU use of a bare window with a 50 ms timer that does nothing.
//
//   NUMIVA_BENCH_T0=$EPOCHREALTIME bench_startup_bare        start-up to the first expose
//   NUMIVA_BENCH_T0=$EPOCHREALTIME bench_startup_bare label  the same with one line of text, which
//                                                            makes Qt set up its fonts first
//   bench_startup_bare idle [seconds]                         idle CPU over 10 s

#include "bench/StartupProbe.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>

#include <string>

using namespace numiva::bench;

namespace {

int idle(int seconds)
{
    QMainWindow window;
    window.resize(559, 451);
    window.show();
    QTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(50);
    runEventLoopFor(1000);

    ticks = 0;
    const IdleFigures idle = measureIdle(seconds);
    const double cpu = idle.cpuMs;
    const double wall = idle.wallMs;
    const double percent = idle.percent();
    row("idle", {"bare QMainWindow with an empty 50 ms timer (reference)", number(wall / 1000, "%.1f s"),
                 std::to_string(ticks), "–", ms(cpu), number(percent, "%.3f %%"), "–"});
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    const double entered = nowMs();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "idle")
        return idle(argc > 2 ? std::max(1, std::atoi(argv[2])) : 10);

    const bool label = argc > 1 && std::string(argv[1]) == "label";
    ExposeProbe probe(label ? "label" : "bare", entered);
    QMainWindow window;
    window.resize(559, 451);
    if (label)
        window.setCentralWidget(new QLabel(QStringLiteral("Numiva")));
    window.show();
    probe.watch(window.windowHandle());
    return QApplication::exec();
}
