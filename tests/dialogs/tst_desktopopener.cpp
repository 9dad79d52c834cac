#include "dialogs/DesktopOpener.h"
#include "harness/SeamGuard.h"

#include <QDir>
#include <QTest>

using namespace numiva;

class TestDesktopOpener : public QObject {
    Q_OBJECT

    test::SeamGuard seams_;  // nothing reaches the desktop

private slots:
    void init() { DesktopOpener::reset(); }

    void recordsAndAnswers()
    {
        const QUrl mail(QStringLiteral("mailto:info@numiva.example"));
        const QUrl help = QUrl::fromLocalFile(QStringLiteral("/opt/numiva/numiva.chm"));
        DesktopOpener::setNextAnswer(false);
        QVERIFY(!DesktopOpener::open(mail));
        QVERIFY(DesktopOpener::open(help));  // unanswered in test mode: accepted
        QCOMPARE(DesktopOpener::history(), QList<QUrl>({mail, help}));
    }

    void resetDropsUnusedAnswers()
    {
        DesktopOpener::setNextAnswer(false);
        DesktopOpener::reset();
        QVERIFY(DesktopOpener::open(QUrl(QStringLiteral("http://www.velvarin.example"))));
    }

    // The one rule for what a text stands for when it is handed to the desktop.
    void addressOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address");  // written out; empty: nothing to hand over
        const QString here = QDir::currentPath();
        QTest::newRow("mail address") << "mailto:info@velvarin.example" << "mailto:info@velvarin.example";
        QTest::newRow("web address") << "https://velvarin.example/a?b=1" << "https://velvarin.example/a?b=1";
        QTest::newRow("web host without scheme") << "www.velvarin.example" << "http://www.velvarin.example";
        QTest::newRow("web host, capitals") << "WWW.Velvarin.example" << "http://www.velvarin.example";
        QTest::newRow("drive-letter path") << "C:\\notes.txt" << "file:///C:/notes.txt";
        QTest::newRow("drive-letter path, forward slashes") << "d:/Отчёты/a.rtf" << "file:///d:/Отчёты/a.rtf";
        QTest::newRow("option-like text") << "-h" << QString(QStringLiteral("file://") + here + QStringLiteral("/-h"));
        QTest::newRow("relative file") << "notes.txt" << QString(QStringLiteral("file://") + here + QStringLiteral("/notes.txt"));
        QTest::newRow("absolute file") << "/tmp/a b.txt" << "file:///tmp/a b.txt";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("unclosed address") << "http://[::1" << "";
    }
    void addressOf()
    {
        QFETCH(QString, text);
        QFETCH(QString, address);
        const QUrl url = DesktopOpener::addressOf(text);
        QCOMPARE(url.toString(), address);
        QCOMPARE(DesktopOpener::openAddress(text), !address.isEmpty());
        QCOMPARE(DesktopOpener::history().size(), address.isEmpty() ? 0 : 1);
    }
};

QTEST_MAIN(TestDesktopOpener)
#include "tst_desktopopener.moc"
