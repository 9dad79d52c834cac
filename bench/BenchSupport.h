#pragma once
// Helpers shared by the benchmark programs: clocks, memory figures, statistics and the result
// lines that scripts/bench.sh gathers into tables.
//
// A result line starts with "@<table>" followed by Markdown table cells: "@rebuild | 100 | 42.1 ms |".
// Everything else a benchmark prints is commentary for the log.

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <time.h>

namespace numiva::bench {

// Wall-clock milliseconds on a steady clock.
inline double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// CPU time of the whole process (all threads) in milliseconds.
inline double processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Wall-clock time since the epoch in milliseconds (comparable across processes).
inline double epochMs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Peak resident set of the process in KiB (since start or since the last resetPeakRss()).
inline long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A "VmXXX:" figure of /proc/self/status in KiB, or -1.
inline long procStatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    }
    return -1;
}

inline long currentRssKb()
{
    return procStatusKb("VmRSS");
}

// Starts the peak resident set afresh at the current size (Linux 4.0 and later), so that the peak
// of one phase can be read on its own. Returns false where the kernel does not allow it.
inline bool resetPeakRss()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return clearRefs.good();
}

struct Stats {
    double min = 0;
    double median = 0;
    double max = 0;
    double sum = 0;
    std::size_t count = 0;
};

inline Stats stats(std::vector<double> values)
{
    Stats s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    s.count = values.size();
    s.min = values.front();
    s.max = values.back();
    const std::size_t mid = values.size() / 2;
    s.median = values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
    for (double v : values)
        s.sum += v;
    return s;
}

// A duration with a precision that suits its size.
// Runs the event loop for ms milliseconds (a local loop: quitting the application's loop would
// close its windows first).
inline void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Process CPU time over wall time while the event loop runs undisturbed.
struct IdleFigures {
    double cpuMs = 0;
    double wallMs = 0;
    double percent() const { return wallMs > 0 ? 100.0 * cpuMs / wallMs : 0; }
};

inline IdleFigures measureIdle(int seconds)
{
    const double cpu0 = processCpuMs();
    const double wall0 = nowMs();
    runEventLoopFor(seconds * 1000);
    return {processCpuMs() - cpu0, nowMs() - wall0};
}

inline std::string ms(double value)
{
    char buffer[64];
    if (value < 0.01)
        std::snprintf(buffer, sizeof buffer, "%.2f µs", value * 1000);
    else if (value < 1)
        std::snprintf(buffer, sizeof buffer, "%.3f ms", value);
    else if (value < 100)
        std::snprintf(buffer, sizeof buffer, "%.1f ms", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.0f ms", value);
    return buffer;
}

inline std::string mb(long kb)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f MB", static_cast<double>(kb) / 1024);
    return buffer;
}

inline std::string kb(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f KB", value);
    return buffer;
}

inline std::string number(double value, const char* format = "%.2f")
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

inline std::string verdict(bool met)
{
    return met ? "met" : "**missed**";
}

// One result line for the table of that name.
inline void row(const char* table, std::initializer_list<std::string> cells)
{
    std::string line = std::string("@") + table + " |";
    for (const std::string& cell : cells)
        line += " " + cell + " |";
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Commentary for the log.
template <class... Args>
void note(const char* format, Args... args)
{
    std::printf(format, args...);
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace numiva::bench
