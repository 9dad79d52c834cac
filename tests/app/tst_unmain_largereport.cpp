// A list of 100 000 ticked persons opened in the main window: the window's events keep running
// all through the opening and the report's rebuild (a watchdog timer fails the test when the event
// loop is kept busy for more than a second), the report shows its first page of persons, and the close
// box pressed during the rebuild stops it and closes the window.

#include "app/unMain.h"
#include "charts/LifeChart.h"
#include "dialogs/MessageBox.h"
#include "dialogs/ProgressDialog.h"
#include "harness/NamedWidget.h"
#include "persons/CsvWriter.h"
#include "persons/PersonList.h"
#include "persons/PersonListFile.h"
#include "persons/TPersoneDate.h"
#include "report/ReportPageBar.h"
#include "tests/support/MainWindowFixture.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <time.h>

using namespace numiva;
using namespace numiva::test;

namespace {

constexpr int kPersons = 100000;

// The longest the event loop may stay busy: a second in the program as it is built for users. Built
// with the address sanitizer every memory access is checked, and the same work takes two to three
// times as long; the limit grows with it.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kStallLimitMs = 3000;
#else
constexpr qint64 kStallLimitMs = 1000;
#endif

// Measures the longest work between two turns of the event loop while it lives: the processor
// time the test's thread spent between two ticks of a 10 ms timer. (Processor time, not the
// clock: on a busy machine the thread also waits for a processor, which is no stall of the
// program's own.) The clock's longest gap is kept beside it for the message.
class Watchdog {
public:
    Watchdog()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = threadCpuMs();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
            longestWall_ = std::max(longestWall_, clock_.restart());
        });
        last_ = threadCpuMs();
        clock_.start();
        timer_.start();
    }
    qint64 longestStallMs() const { return std::max(longest_, threadCpuMs() - last_); }
    qint64 longestWallMs() const { return std::max(longestWall_, clock_.elapsed()); }
    QString report() const
    {
        return QStringLiteral("the event loop was kept busy for %1 ms (%2 ms on the clock)")
            .arg(longestStallMs())
            .arg(longestWallMs());
    }

private:
    static qint64 threadCpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<qint64>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    }

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
    qint64 longestWall_ = 0;
};

QString writeTickedList(const QTemporaryDir& dir)
{
    QList<TPersoneDate> entries;
    entries.reserve(kPersons);
    for (int i = 0; i < kPersons; ++i) {
        entries.append({QStringLiteral("Персона %1").arg(i + 1, 6, 10, QLatin1Char('0')),
                        QStringLiteral("%1.%2.%3")
                            .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                            .arg(1 + (i / 28) % 12, 2, 10, QLatin1Char('0'))
                            .arg(1930 + (i / 336) % 85),
                        true});
    }
    const QString path = dir.filePath(QStringLiteral("сто тысяч.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(listFileCsv(entries, DateFormat{DateOrder::DayMonthYear, "."}, 2025));
    return path;
}

// Each box of the opening lets the window's events run at every step, as the real boxes do (tests
// see no real box): «Чтение файла...» and «Открытие списка...»; atStep is called too.
void letEventsRunAtEveryStep(std::function<void(int, int)> atStep = {})
{
    ProgressDialog::setNextAnswer(std::nullopt, [atStep](int done, int total) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (atStep)
            atStep(done, total);
    });
}

}  // namespace

class TestLargeReport : public QObject {
    Q_OBJECT
private slots:
    void opensWithoutStalling()
    {
        MainWindowFixture f;
        QTemporaryDir dir;
        const QString path = writeTickedList(dir);
        QVERIFY(!path.isEmpty());
        int rebuildSteps = 0;
        letEventsRunAtEveryStep();  // «Чтение файла...»
        letEventsRunAtEveryStep();  // «Открытие списка...»
        ProgressDialog::setNextAnswer(std::nullopt, [&](int, int) { ++rebuildSteps; });  // the rebuild's box
        MessageBox::setNextAnswer(QMessageBox::Ok);  // the summary
        Watchdog watchdog;
        QVERIFY(f.window->listFile().openFile(path));
        QCoreApplication::processEvents();
        qInfo("%s", qPrintable(watchdog.report()));
        QVERIFY2(watchdog.longestStallMs() <= kStallLimitMs, qPrintable(watchdog.report()));

        QCOMPARE(f.window->persons().count(), kPersons);
        QCOMPARE(named<LifeChart>(f.window.get(), "Chart")->seriesCount(), 2 * kPersons);
        const QList<ShownProgressDialog> boxes = ProgressDialog::history();
        QCOMPARE(boxes.size(), 3);
        QCOMPARE(boxes[0].label, QStringLiteral("Чтение файла..."));
        QCOMPARE(boxes[2].label, QStringLiteral("Построение отчёта..."));
        QCOMPARE(boxes[2].cancelText, QStringLiteral("Отмена"));
        QVERIFY(boxes[2].modeless);
        QVERIFY(!boxes[2].cancelled);
        QVERIFY(rebuildSteps > 10);

        // The visible report holds one page: the first 100 persons (thousands apart by a no-break
        // space, as Russian writes them).
        auto* bar = named<ReportPageBar>(f.window.get(), "ReportPages");
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->pages(), kPersons / 100);
        QCOMPARE(named<QLabel>(bar, "ReportPageRange")->text(), QStringLiteral("Персоны 1–100 из 100\u00A0000"));
        const QString page = named<QTextEdit>(f.window.get(), "Text")->toPlainText();
        QVERIFY(page.contains(QStringLiteral("Персона 000100 (")));
        QVERIFY(!page.contains(QStringLiteral("Персона 000101 (")));
        named<QPushButton>(bar, "ReportPageNext")->click();
        QCOMPARE(named<QLabel>(bar, "ReportPageRange")->text(), QStringLiteral("Персоны 101–200 из 100\u00A0000"));
        QVERIFY(named<QTextEdit>(f.window.get(), "Text")->toPlainText().contains(QStringLiteral("Персона 000101 (")));

        // Unticking one person takes that person out alone; the page shown follows.
        Watchdog again;
        f.window->persons().setTicked(150, false);
        f.window->clbPersonsClickCheck();
        QCoreApplication::processEvents();
        qInfo("%s", qPrintable(again.report()));
        QVERIFY2(again.longestStallMs() <= kStallLimitMs, qPrintable(again.report()));
        QCOMPARE(named<LifeChart>(f.window.get(), "Chart")->seriesCount(), 2 * (kPersons - 1));
        QVERIFY(!named<QTextEdit>(f.window.get(), "Text")->toPlainText().contains(QStringLiteral("Персона 000151 (")));
        QCOMPARE(named<QLabel>(bar, "ReportPageRange")->text(), QStringLiteral("Персоны 101–200 из 99\u00A0999"));
    }

    // The close box pressed while the report is rebuilt: the rebuild stops at its next step and the
    // window closes (the list came from a file unchanged, so without a question).
    void closeBoxAnswersDuringTheRebuild()
    {
        MainWindowFixture f;
        QTemporaryDir dir;
        const QString path = writeTickedList(dir);
        bool requested = false;
        bool closedInside = false;
        letEventsRunAtEveryStep();  // «Чтение файла...»
        letEventsRunAtEveryStep();  // «Открытие списка...»
        ProgressDialog::setNextAnswer(std::nullopt, [&](int, int) {  // the rebuild's box
            if (!requested) {
                // What the window system hands the window for its close box, through the event loop.
                requested = true;
                QCoreApplication::postEvent(f.window->windowHandle(), new QCloseEvent);
                return;
            }
            closedInside = closedInside || !f.window->isVisible();
        });
        MessageBox::setNextAnswer(QMessageBox::Ok);  // the summary
        Watchdog watchdog;
        f.window->listFile().openFile(path);
        QVERIFY(requested);
        QVERIFY(!closedInside);  // not while the rebuild ran
        QTRY_VERIFY_WITH_TIMEOUT(!f.window->isVisible(), 5000);
        qInfo("%s", qPrintable(watchdog.report()));
        QVERIFY2(watchdog.longestStallMs() <= kStallLimitMs, qPrintable(watchdog.report()));
        const QList<ShownProgressDialog> boxes = ProgressDialog::history();
        QCOMPARE(boxes.size(), 3);
        QCOMPARE(boxes[0].label, QStringLiteral("Чтение файла..."));
        QCOMPARE(boxes[2].label, QStringLiteral("Построение отчёта..."));
        QVERIFY(boxes[2].lastStep < kPersons);  // stopped while the persons were worked out
        QCOMPARE(named<LifeChart>(f.window.get(), "Chart")->seriesCount(), 0);
        for (const auto& box : MessageBox::history())
            QVERIFY2(box.icon != QMessageBox::Critical, qPrintable(box.text));
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestLargeReport)
#include "tst_unmain_largereport.moc"
