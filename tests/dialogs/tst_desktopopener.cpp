#include "dialogs/DesktopOpener.h"
#include "tests/support/SeamGuard.h"

#include <QTest>

using namespace numiva;

class TestDesktopOpener : public QObject {
    Q_OBJECT

    test::SeamGuard m_seams;  // nothing reaches the desktop

private slots:
    void init() { DesktopOpener::clearHistory(); }

    void recordsAndAnswers()
    {
        const QUrl mail(QStringLiteral("mailto:info@numiva.example"));
        const QUrl help = QUrl::fromLocalFile(QStringLiteral("/opt/numiva/numiva.chm"));
        DesktopOpener::setNextAnswer(false);
        QVERIFY(!DesktopOpener::open(mail));
        QVERIFY(DesktopOpener::open(help));  // unanswered in test mode: accepted
        QCOMPARE(DesktopOpener::history(), QList<QUrl>({mail, help}));
    }

    void clearHistoryDropsUnusedAnswers()
    {
        DesktopOpener::setNextAnswer(false);
        DesktopOpener::clearHistory();
        QVERIFY(DesktopOpener::open(QUrl(QStringLiteral("http://www.velvarin.example"))));
    }
};

QTEST_MAIN(TestDesktopOpener)
#include "tst_desktopopener.moc"
