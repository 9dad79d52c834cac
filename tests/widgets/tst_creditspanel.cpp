#include "widgets/CreditsPanel.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace numiva;

namespace {

const QColor kBack(212, 208, 200);
const QColor kInk(0, 0, 0);

// The rows of an image that hold anything but the background.
QList<int> inkedRows(const QImage& image)
{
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

    std::unique_ptr<CreditsPanel> m_panel;

    QImage render() { return m_panel->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    void stepTimes(int n)
    {
        for (int i = 0; i < n; ++i)
            m_panel->step();
    }

private slots:
    void init()
    {
        m_panel = std::make_unique<CreditsPanel>();
        QPalette palette = m_panel->palette();
        palette.setColor(QPalette::Button, kBack);
        palette.setColor(QPalette::ButtonText, kInk);
        m_panel->setPalette(palette);
        m_panel->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        m_panel->resize(200, 120);
        m_panel->setLines({"", "", "ПРОГРАММИРОВАНИЕ", "", "Имя Фамилия", "", ""});
    }

    void cleanup()
    {
        m_panel.reset();
    }

    void defaults()
    {
        CreditsPanel panel;
        QCOMPARE(panel.interval(), 40);
        QVERIFY(!panel.isActive());
    }

    void startsAtTheBottomEdge_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no leading blank lines") << QStringList{"ПРОГРАММИРОВАНИЕ", "", "Имя Фамилия"};
        QTest::newRow("leading blank lines skipped") << QStringList{"", "", "ПРОГРАММИРОВАНИЕ", "", "Имя Фамилия"};
        QTest::newRow("lines of blanks count as blank") << QStringList{"   ", "ПРОГРАММИРОВАНИЕ", "", "Имя Фамилия"};
    }

    void startsAtTheBottomEdge()
    {
        QFETCH(QStringList, lines);
        m_panel->setLines(lines);
        QCOMPARE(m_panel->scrolledLines().first(), "ПРОГРАММИРОВАНИЕ");

        m_panel->setActive(true);
        QCOMPARE(m_panel->firstLineTop(), m_panel->height());
        QVERIFY(inkedRows(render()).isEmpty());  // everything still below the edge

        // One line height up: the first line fills the bottom row of lines, nothing above it.
        const int h = m_panel->lineHeight();
        stepTimes(h);
        QCOMPARE(m_panel->firstLineTop(), m_panel->height() - h);
        const QImage image = render();
        if (!qEnvironmentVariableIsEmpty("NUMIVA_SCREENSHOT_DIR"))
            image.save(QDir(qEnvironmentVariable("NUMIVA_SCREENSHOT_DIR")).filePath("creditspanel-first-line.png"));
        const QList<int> rows = inkedRows(image);
        QVERIFY(!rows.isEmpty());
        QVERIFY(rows.first() >= m_panel->height() - h);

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
        QSignalSpy stopped(m_panel.get(), &CreditsPanel::stopped);
        m_panel->setActive(true);
        const int lineCount = int(m_panel->scrolledLines().size());  // trailing blank lines included
        const int steps = m_panel->height() + lineCount * m_panel->lineHeight();

        stepTimes(steps - 1);
        QVERIFY(m_panel->isActive());
        QCOMPARE(stopped.size(), 0);
        m_panel->step();  // the last line leaves over the top edge
        QVERIFY(!m_panel->isActive());
        QCOMPARE(stopped.size(), 1);

        // Not cycled: nothing moves any more and no second stop.
        const int top = m_panel->firstLineTop();
        stepTimes(50);
        QCOMPARE(m_panel->firstLineTop(), top);
        QCOMPARE(stopped.size(), 1);
        QVERIFY(inkedRows(render()).isEmpty());

        // A new activation starts a new pass at the bottom.
        m_panel->setActive(true);
        QCOMPARE(m_panel->firstLineTop(), m_panel->height());
    }

    void activatingAgainDoesNotRestart()
    {
        QSignalSpy stopped(m_panel.get(), &CreditsPanel::stopped);
        m_panel->setActive(true);
        stepTimes(30);
        const int top = m_panel->firstLineTop();
        QCOMPARE(top, m_panel->height() - 30);
        m_panel->setActive(true);
        QVERIFY(m_panel->isActive());
        QCOMPARE(m_panel->firstLineTop(), top);
        QCOMPARE(stopped.size(), 0);
    }

    void switchingOffStopsWithoutSignal()
    {
        QSignalSpy stopped(m_panel.get(), &CreditsPanel::stopped);
        m_panel->setActive(true);
        stepTimes(10);
        m_panel->setActive(false);
        const int top = m_panel->firstLineTop();
        stepTimes(10);
        QCOMPARE(m_panel->firstLineTop(), top);
        QCOMPARE(stopped.size(), 0);
    }

    void hidingDoesNotStop()
    {
        m_panel->show();
        m_panel->setActive(true);
        stepTimes(20);
        m_panel->hide();
        QVERIFY(m_panel->isActive());
        stepTimes(5);
        QCOMPARE(m_panel->firstLineTop(), m_panel->height() - 25);

        // Shown again it goes on from where it is.
        m_panel->show();
        QVERIFY(m_panel->isActive());
        QCOMPARE(m_panel->firstLineTop(), m_panel->height() - 25);
        m_panel->step();
        QCOMPARE(m_panel->firstLineTop(), m_panel->height() - 26);
    }

    void timerRunsThePassOutOfSight()
    {
        m_panel->resize(100, 10);
        m_panel->setLines({"ДИЗАЙН"});
        m_panel->setInterval(1);
        QSignalSpy stopped(m_panel.get(), &CreditsPanel::stopped);
        m_panel->show();
        m_panel->setActive(true);
        m_panel->hide();
        QVERIFY(stopped.wait(30000));  // driven by the panel's own timer while hidden
        QCOMPARE(stopped.size(), 1);
        QVERIFY(!m_panel->isActive());
        QVERIFY(m_panel->firstLineTop() + m_panel->lineHeight() <= 0);
    }
};

QTEST_MAIN(TestCreditsPanel)
#include "tst_creditspanel.moc"
