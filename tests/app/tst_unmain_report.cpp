/*
 * Checks the report the main window builds from ticked persons: the text blocks and their
 * formatting, the life and profile charts, and the full report that save and print deliver. Each
 * test makes its own MainWindowFixture, adds persons through it, and then reads the window's
 * widgets by object name: the Text editor, the Chart life chart, the TempChart profile chart and
 * the clbPersons list. Report text is turned into Paragraph lists by the paragraphs helper and
 * checked block by block, kBlockParagraphs paragraphs per person. Other tests cover list order,
 * the legend rule, unticking, deletion, a date that fails to convert, the clipboard and the
 * window's engine methods.
 */
#include "charts/LifeChart.h"
#include "charts/ProfileChart.h"
#include "engine/Characteristic.h"
#include "engine/DigitProfile.h"
#include "harness/ListRows.h"
#include "harness/NamedWidget.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ReportDocument.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>

using namespace numiva;
using namespace numiva::test;

namespace {

// The expected body text comes straight from the engine's digitProfile and characteristicText, so
// the report is checked against the engine and not against a copied string.
QString characteristicFor(const char* date)
{
    return QString::fromStdString(characteristicText(digitProfile(date)));
}

// The life chart's picture in the report that save and print deliver: the last picture in it.
ChartPicture deliveredChart(TfmMain& window)
{
    // Walking back to front, the first paragraph found with pictures is the last such paragraph,
    // which is where the full report puts the life chart.
    const QList<Paragraph> full = paragraphs(window.fullReport());
    for (auto it = full.crbegin(); it != full.crend(); ++it) {
        if (!it->pictures.isEmpty())
            return it->pictures.constLast();
    }
    // A default-constructed picture when the report holds no pictures at all.
    return ChartPicture();
}

// A drag with the left mouse button on the chart, from one point to another.
void dragOnChart(LifeChart* chart, QPoint from, QPoint to)
{
    QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, from);
    // The move carries Qt::LeftButton as the held buttons and global coordinates from mapToGlobal,
    // so between press and release the chart sees a drag.
    QMouseEvent move(QEvent::MouseMove, to, chart->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, to);
}

}  // namespace

// No window state carries from one slot to the next, since each slot builds a fresh fixture.
class TestReport : public QObject {
    Q_OBJECT
private slots:
    // What save and print deliver carries the life chart as it is on screen at that moment, drawn
    // as the chart draws itself: after the window grew, after the splitter moved, after a zoom, and
    // after the zoom was undone.
    void deliveredChartIsTheChartOnScreen_data()
    {
        QTest::addColumn<QString>("change");
        // Each row name also picks its branch in the test body below.
        for (const char* change : {"window grows", "splitter moves", "zoom", "zoom undone"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void deliveredChartIsTheChartOnScreen()
    {
        QFETCH(QString, change);
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Антон Чехов"), QStringLiteral("29.01.1860"));
        f.addPerson(QStringLiteral("Лев Толстой"), QStringLiteral("09.09.1828"));
        auto* chart = named<LifeChart>(f.window.get(), "Chart");
        const ChartPicture first = deliveredChart(*f.window);  // a save before the change
        // The delivered picture is one pixel smaller than the chart widget each way: a 400×300
        // chart gives a 399×299 picture.
        QCOMPARE(first.size(), chart->size() - QSize(1, 1));

        // The drag starts 20 pixels right of and below the axis rectangle's corner, so it begins
        // inside the plot.
        const QPoint start = chart->axisRect()->rect().topLeft() + QPoint(20, 20);
        if (change == QLatin1String("window grows")) {
            const QSize before = chart->size();
            f.window->resize(f.window->size() + QSize(250, 180));
            // The layout passes the new size to the chart later, so the check waits for it instead
            // of reading at once.
            QTRY_VERIFY(chart->size() != before);
        } else if (change == QLatin1String("splitter moves")) {
            auto* splitter = named<QSplitter>(f.window.get(), "Splitter");
            const QList<int> sizes = splitter->sizes();
            const int before = chart->height();
            // Forty pixels move from the second pane to the first; the chart is expected to gain
            // exactly those 40 pixels in height.
            splitter->setSizes({sizes[0] + 40, sizes[1] - 40});
            QTRY_COMPARE(chart->height(), before + 40);
        } else {
            // A 60 by 40 pixel drag zooms; for the undone row, a drag from the end point back to
            // the start undoes it.
            dragOnChart(chart, start, start + QPoint(60, 40));
            if (change == QLatin1String("zoom undone"))
                dragOnChart(chart, start + QPoint(60, 40), start);
        }
        // Lets the pending resize and repaint events run before the report is taken again.
        QCoreApplication::processEvents();

        const ChartPicture delivered = deliveredChart(*f.window);
        QCOMPARE(delivered.size(), chart->size() - QSize(1, 1));
        // The delivered picture must equal what the chart draws now, not an image kept from before
        // the change.
        QVERIFY(delivered == chart->picture());
        // Every change but the undone zoom must alter the picture; the undone zoom must restore
        // the first picture exactly.
        if (change != QLatin1String("zoom undone"))
            QVERIFY(!(delivered == first));
        else
            QVERIFY(delivered == first);
    }

    // Two ticked persons: blocks in list order, formatting, texts and pictures.
    void twoPersons()
    {
        MainWindowFixture f;
        // Яков is added before Анна, so list order and alphabetical order differ.
        f.addPerson(QStringLiteral("Яков"), QStringLiteral("25.12.1985"));
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        TfmMain& w = *f.window;

        const QList<Paragraph> text = paragraphs(*named<QTextEdit>(&w, "Text")->document());
        // The indexes below imply six paragraphs per block: heading, blank, characteristic, blank,
        // picture, blank.
        QCOMPARE(text.size(), 2 * kBlockParagraphs);
        // The heading colour is read from the editor's palette, not fixed, since headings use its
        // highlight colour.
        const QColor highlight = named<QTextEdit>(&w, "Text")->palette().color(QPalette::Highlight);
        const QStringList headings{QStringLiteral("Яков (25.12.1985)"), QStringLiteral("Анна (05.03.1980)")};
        const QStringList characteristics{characteristicFor("25.12.1985"), characteristicFor("05.03.1980")};
        for (int i = 0; i < 2; ++i) {
            const Paragraph& heading = text[kBlockParagraphs * i];
            QCOMPARE(heading.text, headings[i]);
            QCOMPARE(heading.format.foreground().color(), highlight);
            QCOMPARE(heading.format.fontWeight(), int(QFont::Bold));
            QVERIFY(heading.format.fontUnderline());

            QCOMPARE(text[kBlockParagraphs * i + 1].text, QString());
            const Paragraph& body = text[kBlockParagraphs * i + 2];
            QCOMPARE(body.text, characteristics[i]);
            // The body sets no foreground brush at all, so it draws in the editor's default text
            // colour.
            QVERIFY(!body.format.hasProperty(QTextFormat::ForegroundBrush));
            QVERIFY(body.format.fontWeight() != int(QFont::Bold));
            QVERIFY(!body.format.fontUnderline());
            QCOMPARE(text[kBlockParagraphs * i + 3].text, QString());

            const Paragraph& picture = text[kBlockParagraphs * i + 4];
            // An inline image shows in the text as the single object replacement character.
            QCOMPARE(picture.text, QString(QChar::ObjectReplacementCharacter));
            QCOMPARE(picture.pictures.size(), 1);
            // The per-person picture has a fixed 230×259 size, unlike the life chart, which
            // follows the widget.
            QCOMPARE(picture.pictures[0].size(), QSize(230, 259));
            QCOMPARE(text[kBlockParagraphs * i + 5].text, QString());
        }
        // Indexes 4 and 10 are the picture paragraphs of the two blocks (6·0+4 and 6·1+4);
        // different dates must give different pictures.
        QVERIFY(text[4].pictures[0] != text[10].pictures[0]);

        // The full report: the same blocks, then the life chart at its current size and a last line.
        const QList<Paragraph> full = paragraphs(w.fullReport());
        // Two more paragraphs than the editor: index 12 holds the life chart and index 13 is the
        // closing empty line.
        QCOMPARE(full.size(), 2 * kBlockParagraphs + 2);
        for (int i = 0; i < 2 * kBlockParagraphs; ++i) {
            QCOMPARE(full[i].text, text[i].text);
            QCOMPARE(full[i].format.fontUnderline(), text[i].format.fontUnderline());
        }
        QCOMPARE(full[12].pictures.size(), 1);
        QCOMPARE(full[12].pictures[0].size(), named<numiva::LifeChart>(&w, "Chart")->size() - QSize(1, 1));
        QCOMPARE(full[13].text, QString());
        QVERIFY(!named<QTextEdit>(&w, "Text")->toPlainText().isEmpty());
        QVERIFY(named<QTextEdit>(&w, "Text")->isReadOnly());
        QCOMPARE(w.StatusPanel->text(), QStringLiteral("Готово"));

        // Life chart: life line and dashed level line per person, red then green.
        QCOMPARE(named<numiva::LifeChart>(&w, "Chart")->seriesCount(), 4);
        // Colours go by list position: red for the first person, green 0,128,0 for the second.
        const QList<QColor> colours{QColor(255, 0, 0), QColor(0, 128, 0)};
        for (int i = 0; i < 2; ++i) {
            // Series come in pairs: 2i is a person's life line, 2i+1 the level line.
            const LifeChart::LineSeries life = named<numiva::LifeChart>(&w, "Chart")->series(2 * i);
            const LifeChart::LineSeries level = named<numiva::LifeChart>(&w, "Chart")->series(2 * i + 1);
            QCOMPARE(life.title, i == 0 ? QStringLiteral("Яков") : QStringLiteral("Анна"));
            QCOMPARE(named<numiva::LifeChart>(&w, "Chart")->seriesColor(2 * i), colours[i]);
            QCOMPARE(named<numiva::LifeChart>(&w, "Chart")->seriesColor(2 * i + 1), colours[i]);
            QVERIFY(life.showInLegend);
            QVERIFY(life.pointsVisible);
            QCOMPARE(life.pointSize, 3);
            QCOMPARE(life.penStyle, Qt::SolidLine);
            QVERIFY(!level.showInLegend);
            QCOMPARE(level.penStyle, Qt::DashLine);
        }
        // 25.12.1985: life number 4986320, one point every ten years, level 32/7.
        const QList<QPointF> expected{{0, 0}, {10, 4}, {20, 9}, {30, 8}, {40, 6}, {50, 3}, {60, 2}, {70, 0}};
        // The points are a leading 0 and then the seven digits 4, 9, 8, 6, 3, 2, 0 at x = 10 to
        // 70, eight points in all.
        QCOMPARE(named<numiva::LifeChart>(&w, "Chart")->series(0).points, expected);
        // The level line has as many points as the life line, all at 32/7 ≈ 4.571, where
        // 4+9+8+6+3+2+0 = 32 over the seven digits.
        QCOMPARE(named<numiva::LifeChart>(&w, "Chart")->series(1).points.size(), 8);
        for (const QPointF& p : named<numiva::LifeChart>(&w, "Chart")->series(1).points)
            QCOMPARE(p.y(), 32.0 / 7.0);
        QVERIFY(named<numiva::LifeChart>(&w, "Chart")->legendVisible());

        // The profile chart holds the counters of the last person processed: 05.03.1980.
        const DigitCounts last = digitProfile("05.03.1980");
        // All nine entries of counts are compared with the first value of each chart series.
        for (int k = 0; k < 9; ++k)
            QCOMPARE(named<numiva::ProfileChart>(&w, "TempChart")->seriesValue(k, 0), double(last.counts[k]));
    }

    // The report follows the list order, not the order of ticking.
    void listOrderNotTickOrder()
    {
        MainWindowFixture f;
        // Added unticked, so ticking it later makes it the last one ticked while it stays first in
        // the list.
        f.addPerson(QStringLiteral("Первый"), QStringLiteral("01.01.2000"), false);
        f.addPerson(QStringLiteral("Второй"), QStringLiteral("01.12.1990"));
        numiva::test::clickRowCheck(named<QListView>(f.window.get(), "clbPersons"), 0, Qt::Checked);  // ticked last, stands first
        const QList<Paragraph> text = paragraphs(*named<QTextEdit>(f.window.get(), "Text")->document());
        QCOMPARE(text[0].text, QStringLiteral("Первый (01.01.2000)"));
        QCOMPARE(text[kBlockParagraphs].text, QStringLiteral("Второй (01.12.1990)"));
        // The chart follows list order too: the first series and the red colour go to Первый.
        QCOMPARE(named<numiva::LifeChart>(f.window.get(), "Chart")->series(0).title, QStringLiteral("Первый"));
        QCOMPARE(named<numiva::LifeChart>(f.window.get(), "Chart")->seriesColor(0), QColor(255, 0, 0));
    }

    void legendFollowsTheCount_data()
    {
        QTest::addColumn<int>("ticked");
        QTest::addColumn<bool>("legend");
        // The legend is hidden only for exactly one person; with none, two or three it is shown.
        QTest::newRow("none") << 0 << true;
        QTest::newRow("one") << 1 << false;
        QTest::newRow("two") << 2 << true;
        QTest::newRow("three") << 3 << true;
    }
    void legendFollowsTheCount()
    {
        QFETCH(int, ticked);
        QFETCH(bool, legend);
        MainWindowFixture f;
        // Persons P0, P1, P2 get 01.01.2000, 02.01.2000, 03.01.2000, and only the first ticked
        // ones are ticked: ticked = 2 ticks P0 and P1.
        for (int i = 0; i < 3; ++i)
            f.addPerson(QStringLiteral("P%1").arg(i), QStringLiteral("0%1.01.2000").arg(i + 1), i < ticked);
        // Called directly, so the report is rebuilt from the tick states given when adding.
        f.window->clbPersonsClickCheck();
        QCOMPARE(named<numiva::LifeChart>(f.window.get(), "Chart")->legendVisible(), legend);
        // Two series per ticked person: 0, 2, 4 or 6.
        QCOMPARE(named<numiva::LifeChart>(f.window.get(), "Chart")->seriesCount(), 2 * ticked);
    }

    // Unticking everyone empties the report and the chart.
    void untickAll()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        numiva::test::clickRowCheck(named<QListView>(f.window.get(), "clbPersons"), 0, Qt::Unchecked);
        // With nobody ticked the document must be empty, not merely blank lines.
        QVERIFY(named<QTextEdit>(f.window.get(), "Text")->document()->isEmpty());
        QCOMPARE(named<numiva::LifeChart>(f.window.get(), "Chart")->seriesCount(), 0);
    }

    // Equal birth dates: identical lines in different colours.
    void sameDateTwoColours()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("A"), QStringLiteral("25.12.1985"));
        f.addPerson(QStringLiteral("B"), QStringLiteral("25.12.1985"));
        // Equal dates must give equal points in both life lines, so only colour tells the persons
        // apart.
        QCOMPARE(named<numiva::LifeChart>(f.window.get(), "Chart")->series(0).points, named<numiva::LifeChart>(f.window.get(), "Chart")->series(2).points);
        QVERIFY(named<numiva::LifeChart>(f.window.get(), "Chart")->seriesColor(0) != named<numiva::LifeChart>(f.window.get(), "Chart")->seriesColor(2));
    }

    // The user's clipboard is never touched by a rebuild.
    void clipboardUntouched()
    {
        MainWindowFixture f;
        // The user's text is set before any rebuild and must survive the two rebuilds that follow.
        QApplication::clipboard()->setText(QStringLiteral("копия пользователя"));
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        f.addPerson(QStringLiteral("Яков"), QStringLiteral("25.12.1985"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("копия пользователя"));
    }

    // Deleting a person rebuilds at once: the person leaves the report, the chart and the full report.
    void deleteRebuilds()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        f.addPerson(QStringLiteral("Яков"), QStringLiteral("25.12.1985"));
        // Row 0 (Анна) is made current and the confirmation answered Yes in advance, so btDelClick
        // deletes her without a visible box.
        numiva::test::setCurrentRow(named<QListView>(f.window.get(), "clbPersons"), 0);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        f.window->btDelClick();
        QVERIFY(!named<QTextEdit>(f.window.get(), "Text")->toPlainText().contains(QStringLiteral("Анна")));
        QVERIFY(!f.window->fullReport().toPlainText().contains(QStringLiteral("Анна")));
        QVERIFY(f.window->fullReport().toPlainText().contains(QStringLiteral("Яков (25.12.1985)")));
        // Only Яков's pair of series remains, now at index 0.
        QCOMPARE(named<numiva::LifeChart>(f.window.get(), "Chart")->seriesCount(), 2);
        QCOMPARE(named<numiva::LifeChart>(f.window.get(), "Chart")->series(0).title, QStringLiteral("Яков"));
    }

    // A date that no longer converts: the error box, the window not left busy, the full report kept.
    void failedRebuildRecovers()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        const QString before = f.window->fullReport().toPlainText();
        // The history is cleared so that only the box from the failed conversion is counted.
        MessageBox::reset();
        // There is no 31 February, so this date's conversion fails during the rebuild.
        f.addPerson(QStringLiteral("Сбой"), QStringLiteral("31.02.1985"));
        QCOMPARE(MessageBox::history().size(), 1);
        // The error text is the conversion's English wording, not one of the Russian interface
        // texts.
        QCOMPARE(MessageBox::history()[0].text, QStringLiteral("'31.02.1985' is not a valid date."));
        QCOMPARE(MessageBox::history()[0].caption, QStringLiteral("Numiva"));
        QCOMPARE(MessageBox::history()[0].icon, QMessageBox::Critical);
        QCOMPARE(f.window->StatusPanel->text(), QStringLiteral("Готово"));
        // The wait cursor must be gone after the failure, just as the status is back to Готово.
        QCOMPARE(f.window->cursor().shape(), Qt::ArrowCursor);
        // The full report must stay as it was after the last good rebuild.
        QCOMPARE(f.window->fullReport().toPlainText(), before);
    }

    // The window's own engine methods give the engine's values.
    void windowEngineMethods()
    {
        MainWindowFixture f;
        QString info;
        // The call also fills TempChart: the date's eight ones show as 8 at index 0.
        f.window->GetItemTextInfo(QStringLiteral("11.11.1111"), info);
        QVERIFY(info.startsWith(QStringLiteral("Несомненный лидер. Сильная, давящая")));
        QCOMPARE(named<numiva::ProfileChart>(f.window.get(), "TempChart")->seriesValue(0, 0), 8.0);
        // Even the last date, 31.12.9999, gives eight points.
        QCOMPARE(f.window->GetLiveGraphArrayLength(QStringLiteral("31.12.9999")), 8);
        std::vector<double> values;
        f.window->GetLiveGraphArray(QStringLiteral("05.03.1980"), values);
        QCOMPARE(values, (std::vector<double>{0, 9, 9, 5, 9, 4, 0}));
        // values is reused, so GetLevelGraphArray must replace the seven live values, not append
        // to them.
        f.window->GetLevelGraphArray(QStringLiteral("05.03.1980"), values);
        QCOMPARE(values, (std::vector<double>(7, 6.0)));
    }
};

// Runs the test class under the Russian locale that the Russian texts checked above expect.
NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestReport)
#include "tst_unmain_report.moc"
