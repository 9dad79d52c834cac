// The Clear command: asks with No as the default, empties the list, the report and the chart.

#include "charts/LifeChart.h"
#include "harness/NamedWidget.h"
#include "tests/support/MainWindowFixture.h"

#include <QTextEdit>

using namespace numiva;
using namespace numiva::test;

class TestClearInformation : public QObject {
    Q_OBJECT
private slots:
    void clearAsksWithNoAsDefault()
    {
        MainWindowFixture f;
        f.window->aClearInformationExecute();  // empty list: no question
        QVERIFY(MessageBox::history().isEmpty());

        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        f.window->aClearInformationExecute();  // unanswered = Enter = the default button
        QCOMPARE(f.window->persons().count(), 1);
        const MessageBox::Shown box = MessageBox::history().last();
        QCOMPARE(box.text, QStringLiteral("Вы действительно хотите удалить все характеристики?"));
        QCOMPARE(box.caption, QStringLiteral("Удаление набора характеристик"));
        QCOMPARE(box.defaultButton, QMessageBox::No);

        MessageBox::setNextAnswer(QMessageBox::Yes);
        f.window->aClearInformationExecute();
        QCOMPARE(f.window->persons().count(), 0);
        QVERIFY(named<QTextEdit>(f.window.get(), "Text")->document()->isEmpty());
        QCOMPARE(named<numiva::LifeChart>(f.window.get(), "Chart")->seriesCount(), 0);

        // A former name can be added again.
        QVERIFY(f.addThroughDialog(QStringLiteral("АННА"), QStringLiteral("05031980")));
        QCOMPARE(f.window->persons().count(), 1);
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestClearInformation)
#include "tst_unmain_aclearinformationexecute.moc"
