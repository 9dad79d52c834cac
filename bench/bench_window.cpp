// Speed and memory of the real main window on the offscreen platform. One case and one size per
// process, so that peak memory figures do not mix:
//
//   bench_window rebuild  <persons> [repetitions]
//                                     report rebuild (clbPersonsClickCheck) with every person ticked
//   bench_window save     <persons>   save the report as RTF through the save command
//   bench_window print    <persons>   print the report into a PDF file through the print command
//   bench_window register <persons>   add, timer step, delete and clear with a list of that length
//   bench_window idle     <persons>   CPU use of the idle window over 10 s (none ticked)
//   bench_window large    <persons>   tick all of a list of that length, untick one, close during
//                                     a rebuild: the longest stall of the event loop throughout
//
// Result lines start with "@<table>"; scripts/bench.sh turns them into tables.

#include "bench/BenchWindow.h"
#include "charts/LifeChart.h"
#include "dialogs/PrinterLookup.h"
#include "dialogs/ProgressDialog.h"
#include "harness/ListRows.h"
#include "harness/NamedWidget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QTextDocument>
#include <QCloseEvent>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <string>

using namespace numiva;
using namespace numiva::bench;

namespace {

std::string dateLayoutNote(const PersonSource& source)
{
    return dateLayoutPattern(source.format());
}

// The rebuild must have produced the whole report, or the figures mean nothing.
bool reportComplete(BenchWindow& w, int ticked)
{
    if (!MessageBox::history().isEmpty()) {
        note("error box during the rebuild: %s", qPrintable(MessageBox::history().constLast().text));
        return false;
    }
    if (numiva::test::named<numiva::LifeChart>(w.window.get(), "Chart")->seriesCount() != 2 * ticked) {
        note("life chart holds %d lines, expected %d", numiva::test::named<numiva::LifeChart>(w.window.get(), "Chart")->seriesCount(), 2 * ticked);
        return false;
    }
    return true;
}

void fill(BenchWindow& w, PersonSource& source, int count, bool ticked)
{
    for (int i = 0; i < count; ++i)
        w.append(source.next(), ticked);
}

QString scratchFile(const char* name)
{
    return QDir::temp().filePath(QString::fromLatin1(name));
}

int countOf(const QByteArray& data, const char* what)
{
    int n = 0;
    const qsizetype length = static_cast<qsizetype>(std::strlen(what));
    for (qsizetype at = data.indexOf(what); at >= 0; at = data.indexOf(what, at + length))
        ++n;
    return n;
}

// --- 1. report rebuild ------------------------------------------------------------------------

int rebuild(int n, int repsWanted)
{
    BenchWindow w;
    PersonSource source;
    fill(w, source, n, true);
    settle();
    note("rebuild: %d ticked persons, dates like %s (layout %s)", n, qPrintable(w.persons().dateText(0)),
         dateLayoutNote(source).c_str());

    // The first rebuild builds the whole report (and pays one-time set-up); after it, a click
    // unticks or ticks one person with all the others ticked, which updates that person alone.
    const double c0 = nowMs();
    w.window->clbPersonsClickCheck();
    const double coldHandler = nowMs() - c0;
    settle();
    const double cold = nowMs() - c0;
    if (!reportComplete(w, n))
        return 1;

    const int reps = repsWanted > 1 ? repsWanted : n <= 1 ? 21 : 11;
    std::vector<double> handler;
    std::vector<double> total;
    for (int r = 0; r < reps; ++r) {
        const int index = (n / 2 + 7 * (r / 2)) % n;
        const bool tick = r % 2 == 1;  // untick, then tick the same person again
        w.persons().setTicked(index, tick);
        const double t0 = nowMs();
        w.window->clbPersonsClickCheck();
        const double t1 = nowMs();
        settle();
        const double t2 = nowMs();
        if (tick && !reportComplete(w, n))
            return 1;
        handler.push_back(t1 - t0);
        total.push_back(t2 - t0);
    }
    const Stats warmHandler = stats(handler);
    const Stats warmTotal = stats(total);
    const long peak = peakRssKb();

    // The goal holds for the typical rebuild (median, repaint included); the first one in the
    // process, which also pays one-time set-up, is shown beside it.
    const double goalMs = n <= 1 ? 15 : n <= 100 ? 300 : 50;
    const std::string goalText = n <= 1 ? "≤ 15 ms" : n <= 100 ? "≤ 300 ms" : "≤ 50 ms";
    const bool timeMet = warmTotal.median <= goalMs;
    row("rebuild", {std::to_string(n), ms(cold) + " (" + ms(coldHandler) + " + " + ms(cold - coldHandler) + ")",
                    ms(warmHandler.median), ms(warmTotal.median), ms(warmTotal.max),
                    goalText + ": " + verdict(timeMet), mb(peak)});
    row("goals", {"tick or untick one, " + std::to_string(n) + " ticked", goalText,
                  ms(warmTotal.median), verdict(timeMet)});
    if (n >= 1000)
        row("goals", {"first rebuild, " + std::to_string(n) + " ticked", "≤ 500 ms", ms(cold), verdict(cold <= 500)});
    if (n >= 1000)
        row("goals", {"peak memory, report of " + std::to_string(n) + " ticked", "≤ 400 MB", mb(peak),
                      verdict(peak <= 400 * 1024)});
    return 0;
}

// --- 2. save and print -------------------------------------------------------------------------

// A window with n ticked persons and its report built; the peak memory starts afresh after it.
struct BuiltReport {
    explicit BuiltReport(int n)
    {
        PersonSource source;
        fill(w, source, n, true);
        w.window->clbPersonsClickCheck();
        settle();
        ok = reportComplete(w, n);
        afterRebuildPeak = peakRssKb();
        baseRss = currentRssKb();
        peakReset = resetPeakRss();
    }
    BenchWindow w;
    bool ok = false;
    long afterRebuildPeak = 0;
    long baseRss = 0;
    bool peakReset = false;
};

int save(int n)
{
    BuiltReport report(n);
    if (!report.ok)
        return 1;
    const QString path = scratchFile("numiva-bench-report.rtf");
    const int reps = n <= 100 ? 5 : 1;
    std::vector<double> times;
    for (int r = 0; r < reps; ++r) {
        SaveDialog::setNextAnswer(path, 0);
        const double t0 = nowMs();
        report.w.window->aSaveToFileExecute();
        times.push_back(nowMs() - t0);
        if (!MessageBox::history().isEmpty()) {
            note("save failed: %s", qPrintable(MessageBox::history().constLast().text));
            return 1;
        }
    }
    const long peak = peakRssKb();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray rtf = file.readAll();
    file.close();
    QFile::remove(path);
    const int pictures = countOf(rtf, "{\\pict");
    if (!rtf.startsWith("{\\rtf1") || pictures != n + 1) {
        note("unexpected RTF: %d pictures for %d persons", pictures, n);
        return 1;
    }
    const Stats t = stats(times);
    const double perPersonKb = static_cast<double>(rtf.size()) / 1024 / n;
    std::string goal = "–";
    if (n == 100) {
        const bool timeMet = t.median <= 150;
        const bool sizeMet = perPersonKb <= 10;
        goal = "≤ 150 ms: " + verdict(timeMet) + "; ≤ 10 KB/person: " + verdict(sizeMet);
        row("goals", {"save RTF, 100 ticked", "≤ 150 ms", ms(t.median), verdict(timeMet)});
        row("goals", {"RTF size per person", "≤ 10 KB", kb(perPersonKb), verdict(sizeMet)});
    }
    if (n == 10000) {
        row("goals", {"save RTF, 10 000 ticked (streamed)", "≤ 30 s", ms(t.median), verdict(t.median <= 30000)});
    }
    const std::string extra = report.peakReset ? mb(std::max(0L, peak - report.baseRss)) : "n/a";
    row("save", {std::to_string(n), "save RTF", ms(t.median), mb(rtf.size() / 1024), kb(perPersonKb), extra,
                 mb(std::max(peak, report.afterRebuildPeak)), goal});
    return 0;
}

int print(int n)
{
    BuiltReport report(n);
    if (!report.ok)
        return 1;
    const QString path = scratchFile("numiva-bench-report.pdf");
    QFile::remove(path);
    PrinterLookup::setNextAnswer(true);  // the print dialog is offered only with a printer installed
    PrintDialog::setNextAnswer(true, PrintDialog::pdfFile(path));
    const double t0 = nowMs();
    report.w.window->aPrintInformationExecute();
    const double elapsed = nowMs() - t0;
    if (!MessageBox::history().isEmpty()) {
        note("print failed: %s", qPrintable(MessageBox::history().constLast().text));
        return 1;
    }
    const long peak = peakRssKb();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray pdf = file.readAll();
    file.close();
    QFile::remove(path);
    const int pages = countOf(pdf, "/Type /Page\n") + countOf(pdf, "/Type /Page ") + countOf(pdf, "/Type /Page/");
    note("print: %d pages in the PDF", pages);
    const double perPersonKb = static_cast<double>(pdf.size()) / 1024 / n;
    const std::string extra = report.peakReset ? mb(std::max(0L, peak - report.baseRss)) : "n/a";
    row("save", {std::to_string(n), "print → PDF (" + std::to_string(pages) + " pages)", ms(elapsed),
                 mb(pdf.size() / 1024), kb(perPersonKb), extra, mb(std::max(peak, report.afterRebuildPeak)), "–"});
    return 0;
}

// --- 2b. large lists -----------------------------------------------------------------------------

// The longest time between two turns of the event loop while it lives (a 10 ms timer).
class StallWatch {
public:
    StallWatch()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { longest_ = std::max(longest_, nowMs() - last_); last_ = nowMs(); });
        last_ = nowMs();
        timer_.start();
    }
    double longestMs() const { return std::max(longest_, nowMs() - last_); }

private:
    QTimer timer_;
    double last_ = 0;
    double longest_ = 0;
};

int large(int n)
{
    BenchWindow w;
    PersonSource source;
    fill(w, source, n, false);
    settle();
    note("large: %d persons", n);

    // «Отметить все»: every person ticked, one rebuild behind the progress box.
    StallWatch tickAllWatch;
    const double t0 = nowMs();
    for (int i = 0; i < n; ++i)
        w.persons().setTicked(i, true);
    w.window->clbPersonsClickCheck();
    settle();
    const double tickAll = nowMs() - t0;
    const double tickAllStall = tickAllWatch.longestMs();
    if (!reportComplete(w, n))
        return 1;
    const long peakAfterTickAll = peakRssKb();

    // Unticking one person (and ticking it again) in the middle, with all the others ticked.
    std::vector<double> clicks;
    std::vector<double> handlers;
    StallWatch clickWatch;
    for (int r = 0; r < 10; ++r) {
        const int index = (n / 2 + 7 * (r / 2)) % n;
        w.persons().setTicked(index, r % 2 == 1);
        const double c0 = nowMs();
        w.window->clbPersonsClickCheck();
        handlers.push_back(nowMs() - c0);
        settle();
        clicks.push_back(nowMs() - c0);
    }
    const Stats click = stats(clicks);
    note("untick or tick one: handler %.1f ms, with the repaint %.1f ms (medians)", stats(handlers).median, click.median);

    // The close box pressed during a rebuild (everyone unticked and ticked again): how long until
    // the rebuild has stopped and the window is closed.
    for (int i = 0; i < n; ++i)
        w.persons().setTicked(i, false);
    w.window->clbPersonsClickCheck();
    settle();
    for (int i = 0; i < n; ++i)
        w.persons().setTicked(i, true);
    double requested = 0;
    double closed = 0;
    ProgressDialog::setNextAnswer(std::nullopt, [&](int, int) {
        if (requested == 0) {
            requested = nowMs();
            QCoreApplication::postEvent(w.window->windowHandle(), new QCloseEvent);
        }
    });
    MessageBox::setNextAnswer(QMessageBox::Discard);  // «Не сохранять» for the unsaved list
    StallWatch closeWatch;
    w.window->clbPersonsClickCheck();
    while (w.window->isVisible() && nowMs() - requested < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    closed = nowMs();
    const double closeMs = requested > 0 ? closed - requested : -1;
    const long peak = peakRssKb();

    const double stall = std::max({tickAllStall, clickWatch.longestMs(), closeWatch.longestMs()});
    row("large", {std::to_string(n), ms(tickAll), ms(tickAllStall), ms(click.median), ms(click.max), ms(closeMs),
                  mb(std::max(peak, peakAfterTickAll))});
    if (n >= 100000) {
        row("goals", {"tick all, " + std::to_string(n) + " persons", "≤ 60 s", ms(tickAll), verdict(tickAll <= 60000)});
        row("goals", {"longest stall of the window, " + std::to_string(n) + " ticked", "≤ 200 ms", ms(stall),
                      verdict(stall <= 200)});
        row("goals", {"untick one, " + std::to_string(n) + " ticked", "≤ 50 ms", ms(click.median),
                      verdict(click.median <= 50)});
        row("goals", {"peak memory, " + std::to_string(n) + " ticked", "≤ 1.5 GB", mb(std::max(peak, peakAfterTickAll)),
                      verdict(std::max(peak, peakAfterTickAll) <= 1536 * 1024)});
    }
    return 0;
}

// --- 3. scale of the register -----------------------------------------------------------------

// How many entries stay ticked while the list grows.
constexpr int kTicked = 3;

int registerScale(int n)
{
    BenchWindow w;
    PersonSource source;
    PersonList& persons = w.persons();
    const long rssBefore = currentRssKb();

    // Adding the way the Add button does after its dialog: append the person ticked,
    // rebuild; then the user's untick keeps all but the first few entries unticked. Beyond 1 000
    // entries only every (n / 1 000)-th add, and the first and last 100, rebuild the report (the
    // register part runs for every add); the whole is then the measured parts summed per add.
    const int sampleEvery = std::max(1, n / 1000);
    double registerMs = 0;
    double rebuildMs = 0;
    double repaintMs = 0;
    int fullAdds = 0;
    std::vector<double> firstAdds;
    std::vector<double> lastAdds;
    const double start = nowMs();
    for (int i = 0; i < n; ++i) {
        const TPersoneDate p = source.next();
        const bool edge = i < 100 || i >= n - 100;
        const bool full = edge || i % sampleEvery == 0;
        const double t0 = nowMs();
        persons.append({p.name, p.DateText, true});
        const double t1 = nowMs();
        if (full)
            w.window->clbPersonsClickCheck();
        const double t2 = nowMs();
        if (i >= kTicked)
            persons.setTicked(i, false);
        settle();
        const double t3 = nowMs();
        registerMs += t1 - t0;
        if (full) {
            ++fullAdds;
            rebuildMs += t2 - t1;
            repaintMs += t3 - t2;
        }
        if (i < 100)
            firstAdds.push_back(t3 - t0);
        if (i >= n - 100)
            lastAdds.push_back(t3 - t0);
    }
    const double measured = nowMs() - start;
    if (!reportComplete(w, std::min(n, kTicked + 1)))
        return 1;
    const long rssAfter = currentRssKb();

    const double perAdd = registerMs / n + (rebuildMs + repaintMs) / fullAdds;
    const bool estimated = fullAdds < n;
    const std::string whole = estimated ? ms(perAdd * n) + " (est.)" : ms(measured);
    row("register-add", {std::to_string(n), whole, ms(perAdd), ms(stats(firstAdds).median), ms(stats(lastAdds).median),
                         ms(registerMs / n), ms(rebuildMs / fullAdds), ms(repaintMs / fullAdds)});
    if (estimated)
        note("register %d: %d of %d adds rebuilt the report; run took %.0f ms", n, fullAdds, n, measured);

    // One timer step with an entry selected: none ticked (the scan reads every entry) and the
    // first entry ticked (the scan stops at once).
    numiva::test::setCurrentRow(numiva::test::named<QListView>(w.window.get(), "clbPersons"), n / 2);
    for (int i = 0; i < kTicked && i < n; ++i)
        persons.setTicked(i, false);
    settle();
    const auto timerStep = [&] {
        const int calls = n >= 10000 ? 200 : 2000;
        std::vector<double> batches;
        for (int b = 0; b < 5; ++b) {
            const double t0 = nowMs();
            for (int c = 0; c < calls; ++c)
                w.window->TimerTimer();
            batches.push_back((nowMs() - t0) / calls);
        }
        return stats(batches).median;
    };
    const double timerNone = timerStep();
    persons.setTicked(0, true);
    const double timerFirst = timerStep();
    persons.setTicked(0, false);
    w.window->clbPersonsClickCheck();  // the report as the user would see it: nothing ticked
    settle();

    // Deleting one entry from the middle, the question answered Yes.
    std::vector<double> deletes;
    for (int r = 0; r < 5 && persons.count() > 1; ++r) {
        const int before = persons.count();
        numiva::test::setCurrentRow(numiva::test::named<QListView>(w.window.get(), "clbPersons"), before / 2);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        const double t0 = nowMs();
        w.window->btDelClick();
        deletes.push_back(nowMs() - t0);
        if (persons.count() != before - 1) {
            note("delete did not remove the entry");
            return 1;
        }
        settle();
    }

    // Clearing, the question answered Yes.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    const double c0 = nowMs();
    w.window->aClearInformationExecute();
    const double clearMs = nowMs() - c0;
    settle();
    if (persons.count() != 0) {
        note("clear left %d entries", persons.count());
        return 1;
    }
    const long rssCleared = currentRssKb();

    row("register-ops", {std::to_string(n), ms(timerNone), ms(timerFirst), ms(stats(deletes).median), ms(clearMs)});
    const double perEntry = static_cast<double>(rssAfter - rssBefore) * 1024 / n;
    row("register-mem", {std::to_string(n), mb(rssBefore), mb(rssAfter), number(perEntry, "%.0f") + " B",
                         mb(rssCleared), mb(peakRssKb())});
    return 0;
}

// --- 4. idle CPU --------------------------------------------------------------------------------

int idle(int n, int seconds)
{
    BenchWindow w;
    PersonSource source;
    fill(w, source, n, false);
    w.window->clbPersonsClickCheck();
    settle();

    // The timer step alone, called directly.
    const double s0 = processCpuMs();
    for (int i = 0; i < 200; ++i)
        w.window->TimerTimer();
    const double stepMs = (processCpuMs() - s0) / 200;

    int ticks = 0;
    QObject::connect(w.window->Timer, &QTimer::timeout, [&ticks] { ++ticks; });
    runEventLoopFor(1000);  // let the window come to rest before measuring
    if (!w.window->isVisible() || w.persons().count() != n) {
        note("idle: the window changed while idle");
        return 1;
    }

    ticks = 0;
    const IdleFigures idle = measureIdle(seconds);
    const double cpu = idle.cpuMs;
    const double wall = idle.wallMs;
    const double percent = idle.percent();
    if (w.persons().count() != n)
        return 1;
    row("idle", {"Numiva main window, " + std::to_string(n) + " entries (none ticked)", number(wall / 1000, "%.1f s"),
                 std::to_string(ticks), ms(stepMs), ms(cpu), number(percent, "%.3f %%"),
                 "≤ 0.3 %: " + verdict(percent <= 0.3)});
    row("goals", {"idle CPU, " + std::to_string(n) + " entries", "≤ 0.3 % of one core", number(percent, "%.2f %%"),
                  verdict(percent <= 0.3)});
    return 0;
}

// What the process keeps: the resident size after 10 and after n add/delete cycles through the
// window (two persons stay ticked, a new one comes ticked and is deleted), then, with n persons
// ticked, before a save, after it, and after clearing the list.
int memory(int n)
{
    BenchWindow w;
    PersonSource source;
    fill(w, source, 2, true);
    w.window->clbPersonsClickCheck();
    settle();
    long afterTen = 0;
    for (int cycle = 1; cycle <= n; ++cycle) {
        w.append(source.next(), true);
        w.window->clbPersonsClickCheck();
        settle();
        MessageBox::setNextAnswer(QMessageBox::Yes);
        numiva::test::setCurrentRow(test::named<QListView>(w.window.get(), "clbPersons"), w.persons().count() - 1);
        w.window->btDelClick();
        settle();
        if (cycle == 10)
            afterTen = currentRssKb();
    }
    const long afterAll = currentRssKb();
    row("cycles", {std::to_string(n), mb(afterTen), mb(afterAll),
                   kb(static_cast<double>(afterAll - afterTen) / std::max(1, n - 10))});

    MessageBox::setNextAnswer(QMessageBox::Yes);
    w.window->aClearInformationExecute();
    fill(w, source, n, true);
    w.window->clbPersonsClickCheck();
    settle();
    const long beforeSave = currentRssKb();
    const QString path = scratchFile("numiva-bench-memory.rtf");
    SaveDialog::setNextAnswer(path, 0);
    w.window->aSaveToFileExecute();
    settle();
    const long afterSave = currentRssKb();
    QFile::remove(path);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    w.window->aClearInformationExecute();
    settle();
    const long afterClear = currentRssKb();
    row("memory", {std::to_string(n), mb(beforeSave), mb(peakRssKb()), mb(afterSave), mb(afterClear)});
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: bench_window rebuild|save|print|register|idle|memory|large <persons> [repetitions|seconds]\n");
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return usage();
    useOffscreenPlatform();
    QApplication app(argc, argv);
    const std::string mode = argv[1];
    const int n = std::atoi(argv[2]);
    if (n < 0)
        return usage();
    if (mode == "rebuild" && n > 0)
        return rebuild(n, argc > 3 ? std::atoi(argv[3]) : 0);
    if (mode == "save" && n > 0)
        return save(n);
    if (mode == "print" && n > 0)
        return print(n);
    if (mode == "register" && n > 0)
        return registerScale(n);
    if (mode == "memory" && n > 10)
        return memory(n);
    if (mode == "large" && n > 0)
        return large(n);
    if (mode == "idle")
        return idle(n, argc > 3 ? std::max(1, std::atoi(argv[3])) : 10);
    return usage();
}
