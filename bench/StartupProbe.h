#pragma once
// Start-up timing shared by the real and the bare start-up benchmarks: the time from process start
// (the launcher's clock reading, handed over in NUMIVA_BENCH_T0 as seconds since the epoch) to the
// first frame (the first expose of any window: the splash, for the program) and to the first expose
// of the main window, then the program quits.

#include "bench/BenchSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace numiva::bench {

// The launcher's start time in ms since the epoch, or a negative value when it was not given.
// Accepts a decimal comma, as bash's EPOCHREALTIME gives it under some locales.
inline double launcherStartMs()
{
    const char* value = std::getenv("NUMIVA_BENCH_T0");
    if (!value || !*value)
        return -1;
    std::string text = value;
    for (char& c : text) {
        if (c == ',')
            c = '.';
    }
    return std::strtod(text.c_str(), nullptr) * 1000;
}

// Watches for the first frame and for a window's first expose; reports and quits the event loop then.
class ExposeProbe : public QObject {
public:
    ExposeProbe(const char* label, double mainEnteredMs) : label_(label), mainEnteredMs_(mainEnteredMs)
    {
        qApp->installEventFilter(this);  // the first expose of any window
    }

    void watch(QWindow* window)
    {
        window_ = window;
        if (window->isExposed())
            report();
        else
            window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (firstFrameMs_ < 0 && event->type() == QEvent::Expose) {
            if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed()) {
                firstFrameMs_ = epochMs();
                qApp->removeEventFilter(this);
            }
        }
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
            window_->removeEventFilter(this);
            report();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report()
    {
        const double exposed = epochMs();
        if (firstFrameMs_ < 0)
            firstFrameMs_ = exposed;
        const double t0 = launcherStartMs();
        std::printf("startup %s first_ms=%.2f total_ms=%.2f main_ms=%.2f rss_kb=%ld\n", label_,
                    t0 > 0 ? firstFrameMs_ - t0 : -1.0, t0 > 0 ? exposed - t0 : -1.0, nowMs() - mainEnteredMs_,
                    peakRssKb());
        std::fflush(stdout);
        // Quit once the expose has been handled (the window painted).
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

    const char* label_;
    double mainEnteredMs_;
    QWindow* window_ = nullptr;
    double firstFrameMs_ = -1;
};

}  // namespace numiva::bench
