// Working in the person list on the shown main window. One case per process:
//
//   bench_listwork search <persons>     each keystroke in the search field (none ticked), to the
//                                       repaint: a name typed letter by letter, then erased
//   bench_listwork sort <persons>       «Упорядочить по имени» (none ticked), to the repaint: the
//                                       first time and again
//   bench_listwork tickall <persons>    «Отметить все» from none ticked, with the report's rebuild
//                                       and the repaint; then its undo
//   bench_listwork undoclear <persons>  undo of clearing the list of <persons> ticked, with the
//                                       rebuild and the repaint
//   bench_listwork undodelete <persons> undo of the deletion of one person among <persons> ticked,
//                                       with the rebuild and the repaint
//
// Result lines start with "@listwork" (and "@goals" where a goal applies).

#include "bench/BenchSupport.h"
#include "bench/BenchWindow.h"
#include "dialogs/MessageBox.h"
#include "harness/ListRows.h"
#include "persons/PersonListCommands.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QUndoStack>

#include <string>
#include <vector>

using namespace numiva;
using namespace numiva::bench;

namespace {

constexpr int kRuns = 9;
constexpr int kFirstRuns = 5;  // lists made afresh for a first order by name

void fill(BenchWindow& w, int count, bool ticked)
{
    PersonSource source;
    for (int i = 0; i < count; ++i)
        w.append(source.next(), ticked);
    w.window->clbPersonsClickCheck();
    settle();
}

// The last step undone, to the repaint; its time added to times when given (none for a warm-up).
void timedUndo(BenchWindow& w, std::vector<double>* times)
{
    const double t0 = nowMs();
    w.window->listEditor().undoStack().undo();
    settle();
    if (times)
        times->push_back(nowMs() - t0);
}

void report(const char* what, int count, const Stats& s, double goalMs)
{
    if (s.count == 0) {
        note("%s: failed", what);
        std::exit(1);
    }
    const std::string goal = goalMs > 0 ? "≤ " + ms(goalMs) + ": " + verdict(s.median <= goalMs) : "–";
    row("listwork", {what, std::to_string(count), ms(s.median), ms(s.min) + "–" + ms(s.max), mb(peakRssKb()), goal});
    if (goalMs > 0)
        row("goals", {std::string(what) + ", " + std::to_string(count), "≤ " + ms(goalMs), ms(s.median),
                      verdict(s.median <= goalMs)});
}

}  // namespace

int main(int argc, char* argv[])
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_listwork search|sort|tickall|undoclear|undodelete <persons>\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int count = std::atoi(argv[2]);
    BenchWindow w;
    std::vector<double> times;

    if (mode == "search") {
        fill(w, count, false);
        auto* field = w.window->findChild<QLineEdit*>(QStringLiteral("edSearch"));
        const QString typed = QStringLiteral("мария смирнов 00");
        for (int round = 0; round < 2; ++round) {
            for (const QChar c : typed) {
                const double t0 = nowMs();
                QTest::sendKeyEvent(QTest::KeyAction::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
                settle();
                if (round > 0)
                    times.push_back(nowMs() - t0);
            }
            for (qsizetype i = 0; i < typed.size(); ++i) {
                const double t0 = nowMs();
                QTest::keyClick(field, Qt::Key_Backspace);
                settle();
                if (round > 0)
                    times.push_back(nowMs() - t0);
            }
        }
        if (w.persons().shownCount() != count)
            return 1;
        report("keystroke in the search field, none ticked (filter, repaint)", count, stats(times), count >= 100000 ? 30 : 0);
    } else if (mode == "sort") {
        // The first order by name of a list also makes every name's collation key (kept with the
        // entry): measured on fresh lists; the orders after it sort by the kept keys.
        std::vector<double> first;
        for (int list = 0; list < kFirstRuns; ++list) {
            BenchWindow fresh;
            fill(fresh, count, false);
            const double t0 = nowMs();
            fresh.window->aOrderByNameExecute();
            settle();
            first.push_back(nowMs() - t0);
        }
        fill(w, count, false);
        w.window->aOrderByNameExecute();
        settle();
        for (int i = 0; i < kRuns; ++i) {
            w.window->aOrderAsAddedExecute();
            settle();
            const double t0 = nowMs();
            w.window->aOrderByNameExecute();
            settle();
            times.push_back(nowMs() - t0);
        }
        report("sort by name the first time, none ticked (keys, order, repaint)", count, stats(first),
               count >= 100000 ? 150 : 0);
        report("sort by name again, none ticked (order, repaint)", count, stats(times), count >= 100000 ? 150 : 0);
    } else if (mode == "tickall") {
        fill(w, count, false);
        std::vector<double> undos;
        for (int i = 0; i <= kRuns; ++i) {
            const double t0 = nowMs();
            w.window->aTickAllExecute();
            settle();
            if (i > 0)
                times.push_back(nowMs() - t0);
            if (!w.persons().anyTicked())
                return 1;
            timedUndo(w, i > 0 ? &undos : nullptr);
            if (w.persons().anyTicked())
                return 1;
        }
        report("tick all from none (one rebuild, repaint)", count, stats(times), count == 1000 ? 1000 : 0);
        report("undo of tick all (one rebuild, repaint)", count, stats(undos), 0);
    } else if (mode == "undoclear") {
        fill(w, count, true);
        for (int i = 0; i <= kRuns; ++i) {
            if (!w.window->listEditor().clear())
                return 1;
            settle();
            timedUndo(w, i > 0 ? &times : nullptr);
            if (w.persons().count() != count)
                return 1;
        }
        report("undo of clearing the list, all ticked (list back, rebuild, repaint)", count, stats(times), 0);
    } else if (mode == "undodelete") {
        fill(w, count, true);
        auto* list = w.window->findChild<QListView*>(QStringLiteral("clbPersons"));
        for (int i = 0; i <= kRuns; ++i) {
            numiva::test::setCurrentRow(list, count / 2);
            MessageBox::setNextAnswer(QMessageBox::Yes);
            w.window->btDelClick();
            settle();
            if (w.persons().count() != count - 1)
                return 1;
            timedUndo(w, i > 0 ? &times : nullptr);
            if (w.persons().count() != count)
                return 1;
        }
        report("undo of a deletion, all ticked (rebuild, repaint)", count, stats(times), count == 1000 ? 50 : 0);
    } else {
        std::fprintf(stderr, "bench_listwork: unknown case %s\n", mode.c_str());
        return 2;
    }
    return 0;
}
