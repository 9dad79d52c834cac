#include "engine/Characteristic.h"
#include "engine/DigitProfile.h"
#include "report/LifeChart.h"
#include "report/ProfileChart.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/ReportInspection.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>

using namespace numiva;
using namespace numiva::test;

namespace {

QString characteristicFor(const char* date)
{
    return QString::fromStdString(characteristicText(digitProfile(date)));
}

}  // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    // Two ticked persons: blocks in list order, formatting, texts and pictures.
    void twoPersons()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Яков"), QStringLiteral("25.12.1985"));
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        TfmMain& w = *f.window;

        const QList<Paragraph> text = paragraphs(*w.Text->document());
        QCOMPARE(text.size(), 2 * kBlockParagraphs);
        const QColor highlight = w.Text->palette().color(QPalette::Highlight);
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
            QVERIFY(!body.format.hasProperty(QTextFormat::ForegroundBrush));
            QVERIFY(body.format.fontWeight() != int(QFont::Bold));
            QVERIFY(!body.format.fontUnderline());
            QCOMPARE(text[kBlockParagraphs * i + 3].text, QString());

            const Paragraph& picture = text[kBlockParagraphs * i + 4];
            QCOMPARE(picture.text, QString(QChar::ObjectReplacementCharacter));
            QCOMPARE(picture.pictures.size(), 1);
            QCOMPARE(picture.pictures[0].size(), QSize(230, 259));
            QCOMPARE(text[kBlockParagraphs * i + 5].text, QString());
        }
        QVERIFY(text[4].pictures[0] != text[10].pictures[0]);

        // The full report: the same blocks, then the life chart at its current size and a last line.
        const QList<Paragraph> full = paragraphs(w.fullReport());
        QCOMPARE(full.size(), 2 * kBlockParagraphs + 2);
        for (int i = 0; i < 2 * kBlockParagraphs; ++i) {
            QCOMPARE(full[i].text, text[i].text);
            QCOMPARE(full[i].format.fontUnderline(), text[i].format.fontUnderline());
        }
        QCOMPARE(full[12].pictures.size(), 1);
        QCOMPARE(full[12].pictures[0].size(), w.Chart->size() - QSize(1, 1));
        QCOMPARE(full[13].text, QString());
        QVERIFY(!w.Text->toPlainText().isEmpty());
        QVERIFY(w.Text->isReadOnly());
        QCOMPARE(w.StatusPanel->text(), QStringLiteral("Готово"));

        // Life chart: life line and dashed level line per person, red then green.
        QCOMPARE(w.Chart->seriesCount(), 4);
        const QList<QColor> colours{QColor(255, 0, 0), QColor(0, 128, 0)};
        for (int i = 0; i < 2; ++i) {
            const LifeChart::LineSeries life = w.Chart->series(2 * i);
            const LifeChart::LineSeries level = w.Chart->series(2 * i + 1);
            QCOMPARE(life.title, i == 0 ? QStringLiteral("Яков") : QStringLiteral("Анна"));
            QCOMPARE(w.Chart->seriesColor(2 * i), colours[i]);
            QCOMPARE(w.Chart->seriesColor(2 * i + 1), colours[i]);
            QVERIFY(life.showInLegend);
            QVERIFY(life.pointsVisible);
            QCOMPARE(life.pointSize, 3);
            QCOMPARE(life.penStyle, Qt::SolidLine);
            QVERIFY(!level.showInLegend);
            QCOMPARE(level.penStyle, Qt::DashLine);
        }
        // 25.12.1985: life number 4986320, one point every ten years, level 32/7.
        const QList<QPointF> expected{{0, 0}, {10, 4}, {20, 9}, {30, 8}, {40, 6}, {50, 3}, {60, 2}, {70, 0}};
        QCOMPARE(w.Chart->series(0).points, expected);
        QCOMPARE(w.Chart->series(1).points.size(), 8);
        for (const QPointF& p : w.Chart->series(1).points)
            QCOMPARE(p.y(), 32.0 / 7.0);
        QVERIFY(w.Chart->legendVisible());

        // The profile chart holds the counters of the last person processed: 05.03.1980.
        const DigitCounts last = digitProfile("05.03.1980");
        for (int k = 0; k < 9; ++k)
            QCOMPARE(w.TempChart->seriesValue(k, 0), double(last.counts[k]));
    }

    // The report follows the list order, not the order of ticking.
    void listOrderNotTickOrder()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Первый"), QStringLiteral("01.01.2000"), false);
        f.addPerson(QStringLiteral("Второй"), QStringLiteral("01.12.1990"));
        f.window->clbPersons->item(0)->setCheckState(Qt::Checked);  // ticked last, stands first
        const QList<Paragraph> text = paragraphs(*f.window->Text->document());
        QCOMPARE(text[0].text, QStringLiteral("Первый (01.01.2000)"));
        QCOMPARE(text[kBlockParagraphs].text, QStringLiteral("Второй (01.12.1990)"));
        QCOMPARE(f.window->Chart->series(0).title, QStringLiteral("Первый"));
        QCOMPARE(f.window->Chart->seriesColor(0), QColor(255, 0, 0));
    }

    void legendFollowsTheCount_data()
    {
        QTest::addColumn<int>("ticked");
        QTest::addColumn<bool>("legend");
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
        for (int i = 0; i < 3; ++i)
            f.addPerson(QStringLiteral("P%1").arg(i), QStringLiteral("0%1.01.2000").arg(i + 1), i < ticked);
        f.window->clbPersonsClickCheck();
        QCOMPARE(f.window->Chart->legendVisible(), legend);
        QCOMPARE(f.window->Chart->seriesCount(), 2 * ticked);
    }

    // Unticking everyone empties the report and the chart.
    void untickAll()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        f.window->clbPersons->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(f.window->Text->document()->isEmpty());
        QCOMPARE(f.window->Chart->seriesCount(), 0);
    }

    // Equal birth dates: identical lines in different colours.
    void sameDateTwoColours()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("A"), QStringLiteral("25.12.1985"));
        f.addPerson(QStringLiteral("B"), QStringLiteral("25.12.1985"));
        QCOMPARE(f.window->Chart->series(0).points, f.window->Chart->series(2).points);
        QVERIFY(f.window->Chart->seriesColor(0) != f.window->Chart->seriesColor(2));
    }

    // The user's clipboard is never touched by a rebuild.
    void clipboardUntouched()
    {
        MainWindowFixture f;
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
        f.window->clbPersons->setCurrentRow(0);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        f.window->btDelClick();
        QVERIFY(!f.window->Text->toPlainText().contains(QStringLiteral("Анна")));
        QVERIFY(!f.window->TmpText->toPlainText().contains(QStringLiteral("Анна")));
        QVERIFY(f.window->TmpText->toPlainText().contains(QStringLiteral("Яков (25.12.1985)")));
        QCOMPARE(f.window->Chart->seriesCount(), 2);
        QCOMPARE(f.window->Chart->series(0).title, QStringLiteral("Яков"));
    }

    // A date that no longer converts: the error box, the window not left busy, the full report kept.
    void failedRebuildRecovers()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        const QString before = f.window->TmpText->toPlainText();
        MessageBox::clearHistory();
        f.addPerson(QStringLiteral("Сбой"), QStringLiteral("31.02.1985"));
        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(MessageBox::history()[0].text, QStringLiteral("'31.02.1985' is not a valid date."));
        QCOMPARE(MessageBox::history()[0].caption, QStringLiteral("Numiva"));
        QCOMPARE(MessageBox::history()[0].icon, QMessageBox::Critical);
        QCOMPARE(f.window->StatusPanel->text(), QStringLiteral("Готово"));
        QCOMPARE(f.window->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(f.window->TmpText->toPlainText(), before);
    }

    // The window's own engine methods give the engine's values.
    void windowEngineMethods()
    {
        MainWindowFixture f;
        QString info;
        f.window->GetItemTextInfo(QStringLiteral("11.11.1111"), info);
        QVERIFY(info.startsWith(QStringLiteral("Несомненный лидер. Сильная, давящая")));
        QCOMPARE(f.window->TempChart->seriesValue(0, 0), 8.0);
        QCOMPARE(f.window->GetLiveGraphArrayLength(QStringLiteral("31.12.9999")), 8);
        std::vector<double> values;
        f.window->GetLiveGraphArray(QStringLiteral("05.03.1980"), values);
        QCOMPARE(values, (std::vector<double>{0, 9, 9, 5, 9, 4, 0}));
        f.window->GetLevelGraphArray(QStringLiteral("05.03.1980"), values);
        QCOMPARE(values, (std::vector<double>(7, 6.0)));
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestReport)
#include "tst_report.moc"
