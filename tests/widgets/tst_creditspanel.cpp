/*
 * Checks a panel that scrolls a list of text lines upward, one pixel per step, for a single pass.
 * When the last line leaves the top edge, the panel stops and emits stopped. init builds a fresh
 * panel for each test with a fixed palette, font, size and line list, and cleanup destroys it.
 * Most tests call step() directly, so each position is an exact number of pixels. The last test
 * instead lets the panel's own timer run the pass. inkedRows finds the image rows that differ from
 * the background, which shows what the panel has drawn.
 */
#include "widgets/CreditsPanel.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace numiva;

namespace {

// Matches the Button colour set in init. inkedRows counts any pixel of another colour as ink,
// whether it is text or anything else.
const QColor kBack(212, 208, 200);
const QColor kInk(0, 0, 0);

// The rows of an image that hold anything but the background.
QList<int> inkedRows(const QImage& image)
{
    // The inner loop breaks at the first ink pixel, so each row is added at most once, in
    // increasing y order. An empty list means the whole image is background.
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != kBack) {
                rows.append(y);
                break;
            }
        }
    }
    return rows;
}

}  // namespace

class TestCreditsPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<CreditsPanel> panel_;

    // Converting to RGB32 reads every pixel in one known format, so pixelColor compares exactly
    // against the opaque kBack.
    QImage render() { return panel_->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The tests expect each step to move the lines up by one pixel. For example, 30 steps after
    // activation move firstLineTop from height to height - 30.
    void stepTimes(int n)
    {
        for (int i = 0; i < n; ++i)
            panel_->step();
    }

private slots:
    void init()
    {
        // Each test function gets a new panel, so no scroll position or stopped state carries over
        // from an earlier test.
        panel_ = std::make_unique<CreditsPanel>();
        QPalette palette = panel_->palette();
        palette.setColor(QPalette::Button, kBack);
        palette.setColor(QPalette::ButtonText, kInk);
        panel_->setPalette(palette);
        panel_->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        panel_->resize(200, 120);
        // The two leading blank lines are dropped from scrolledLines, leaving five. The trailing
        // blanks stay and lengthen the pass measured in onePassThenStopped.
        panel_->setLines({"", "", "ПРОГРАММИРОВАНИЕ", "", "Имя Фамилия", "", ""});
    }

    void cleanup()
    {
        panel_.reset();
    }

    void defaults()
    {
        CreditsPanel panel;
        // A new panel reports an interval of 40 and does not run until setActive(true).
        QCOMPARE(panel.interval(), 40);
        QVERIFY(!panel.isActive());
    }

    void startsAtTheBottomEdge_data()
    {
        // The rows have no leading blank, two empty leading lines, and one line of spaces. Every
        // case must start with the heading, so a whitespace-only line counts as blank and is
        // skipped at the front.
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no leading blank lines") << QStringList{"ПРОГРАММИРОВАНИЕ", "", "Имя Фамилия"};
        QTest::newRow("leading blank lines skipped") << QStringList{"", "", "ПРОГРАММИРОВАНИЕ", "", "Имя Фамилия"};
        QTest::newRow("lines of blanks count as blank") << QStringList{"   ", "ПРОГРАММИРОВАНИЕ", "", "Имя Фамилия"};
    }

    void startsAtTheBottomEdge()
    {
        QFETCH(QStringList, lines);
        panel_->setLines(lines);
        QCOMPARE(panel_->scrolledLines().first(), "ПРОГРАММИРОВАНИЕ");

        panel_->setActive(true);
        // Activation puts the first line's top exactly on the bottom edge, so nothing is painted
        // yet.
        QCOMPARE(panel_->firstLineTop(), panel_->height());
        QVERIFY(inkedRows(render()).isEmpty());  // everything still below the edge

        // One line height up: the first line fills the bottom row of lines, nothing above it.
        const int h = panel_->lineHeight();
        // After one line height of steps, the first line occupies the band from height - h to
        // height. For example, with height 120 and h 14 that band is rows 106 to 119.
        stepTimes(h);
        QCOMPARE(panel_->firstLineTop(), panel_->height() - h);
        const QImage image = render();
        // The image is saved only when the screenshot directory variable is set and not empty.
        if (!qEnvironmentVariableIsEmpty("NUMIVA_SCREENSHOT_DIR"))
            image.save(QDir(qEnvironmentVariable("NUMIVA_SCREENSHOT_DIR")).filePath("creditspanel-first-line.png"));
        const QList<int> rows = inkedRows(image);
        QVERIFY(!rows.isEmpty());
        // No ink may appear above the first line's band, so nothing else has scrolled into view
        // yet.
        QVERIFY(rows.first() >= panel_->height() - h);

        // The line is centred.
        int left = image.width(), right = -1;
        for (int y : rows) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != kBack) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
            }
        }
        QVERIFY2(qAbs(left - (image.width() - 1 - right)) <= 2, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    }

    void onePassThenStopped()
    {
        QSignalSpy stopped(panel_.get(), &CreditsPanel::stopped);
        panel_->setActive(true);
        // A pass lasts height + lineCount × lineHeight steps. With height 120, the five scrolled
        // lines and a line height of 14, that is 190 steps: after 189 the panel still runs, and
        // the 190th step stops it.
        const int lineCount = int(panel_->scrolledLines().size());  // trailing blank lines included
        const int steps = panel_->height() + lineCount * panel_->lineHeight();

        stepTimes(steps - 1);
        QVERIFY(panel_->isActive());
        QCOMPARE(stopped.size(), 0);
        panel_->step();  // the last line leaves over the top edge
        QVERIFY(!panel_->isActive());
        QCOMPARE(stopped.size(), 1);

        // Not cycled: nothing moves any more and no second stop.
        const int top = panel_->firstLineTop();
        stepTimes(50);
        QCOMPARE(panel_->firstLineTop(), top);
        QCOMPARE(stopped.size(), 1);
        // The last line is above the top edge, so the panel renders as plain background.
        QVERIFY(inkedRows(render()).isEmpty());

        // A new activation starts a new pass at the bottom.
        panel_->setActive(true);
        // Reactivating a finished panel resets the first line to the bottom edge.
        QCOMPARE(panel_->firstLineTop(), panel_->height());
    }

    void activatingAgainDoesNotRestart()
    {
        QSignalSpy stopped(panel_.get(), &CreditsPanel::stopped);
        panel_->setActive(true);
        stepTimes(30);
        const int top = panel_->firstLineTop();
        QCOMPARE(top, panel_->height() - 30);
        // Calling setActive(true) while the panel is already running keeps the current position
        // and emits nothing.
        panel_->setActive(true);
        QVERIFY(panel_->isActive());
        QCOMPARE(panel_->firstLineTop(), top);
        QCOMPARE(stopped.size(), 0);
    }

    void switchingOffStopsWithoutSignal()
    {
        QSignalSpy stopped(panel_.get(), &CreditsPanel::stopped);
        panel_->setActive(true);
        stepTimes(10);
        // Switching off freezes the position without emitting stopped. The signal is only for the
        // natural end of a pass.
        panel_->setActive(false);
        const int top = panel_->firstLineTop();
        stepTimes(10);
        QCOMPARE(panel_->firstLineTop(), top);
        QCOMPARE(stopped.size(), 0);
    }

    void hidingDoesNotStop()
    {
        panel_->show();
        panel_->setActive(true);
        stepTimes(20);
        // Hiding leaves the panel active, and manual steps still move it. 20 steps before hiding
        // plus 5 after give height - 25.
        panel_->hide();
        QVERIFY(panel_->isActive());
        stepTimes(5);
        QCOMPARE(panel_->firstLineTop(), panel_->height() - 25);

        // Shown again it goes on from where it is.
        panel_->show();
        QVERIFY(panel_->isActive());
        QCOMPARE(panel_->firstLineTop(), panel_->height() - 25);
        panel_->step();
        QCOMPARE(panel_->firstLineTop(), panel_->height() - 26);
    }

    void timerRunsThePassOutOfSight()
    {
        // A 10-pixel-high panel with one line and interval 1 keeps the pass short: 10 + lineHeight
        // steps.
        panel_->resize(100, 10);
        panel_->setLines({"ДИЗАЙН"});
        panel_->setInterval(1);
        QSignalSpy stopped(panel_.get(), &CreditsPanel::stopped);
        panel_->show();
        panel_->setActive(true);
        panel_->hide();
        // wait processes events for up to 30 seconds, so the panel's timer can fire while the
        // widget is hidden.
        QVERIFY(stopped.wait(30000));  // driven by the panel's own timer while hidden
        QCOMPARE(stopped.size(), 1);
        QVERIFY(!panel_->isActive());
        // The pass ended with the single line's bottom at or above the top edge.
        QVERIFY(panel_->firstLineTop() + panel_->lineHeight() <= 0);
    }
};

QTEST_MAIN(TestCreditsPanel)
#include "tst_creditspanel.moc"
