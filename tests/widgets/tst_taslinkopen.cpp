#include "dialogs/DesktopOpener.h"
#include "tests/support/SeamGuard.h"
#include "widgets/TASLink.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <optional>

using namespace numiva;

// What a link hands to the desktop is always a URL with a scheme or the file URL of an absolute
// path: never a text that the desktop's opener could take for one of its options.
class TestLinkHandover : public QObject {
    Q_OBJECT

    std::optional<numiva::test::SeamGuard> m_seams;
    static const QList<QUrl>& opened() { return DesktopOpener::history(); }

private slots:
    void init() { m_seams.emplace(); }
    void cleanup() { m_seams.reset(); }

    void handedOver_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");  // what reaches the desktop, written out
        const QString here = QDir::currentPath();
        QTest::newRow("mail address") << "mailto:info@numiva.example" << "mailto:info@numiva.example";
        QTest::newRow("web address") << "http://www.velvarin.example" << "http://www.velvarin.example";
        QTest::newRow("option-like caption") << "-h" << QString("file://" + here + "/-h");
        QTest::newRow("long option") << "--help" << QString("file://" + here + "/--help");
        QTest::newRow("relative file") << "notes/readme.txt" << QString("file://" + here + "/notes/readme.txt");
        QTest::newRow("bare host name") << "www.velvarin.example" << QString("file://" + here + "/www.velvarin.example");
        QTest::newRow("absolute file") << "/tmp/a.txt" << "file:///tmp/a.txt";
    }
    void handedOver()
    {
        QFETCH(QString, text);
        QFETCH(QString, url);
        QVERIFY(ShellOpenFile(text));
        QCOMPARE(opened().size(), 1);
        const QUrl sent = opened().first();
        QCOMPARE(sent.toString(QUrl::FullyDecoded), url);
        QVERIFY(!sent.isRelative());
        QVERIFY(!sent.toString().startsWith(QLatin1Char('-')));
        QVERIFY(!sent.toEncoded().startsWith('-'));
    }

    // A text that is no valid URL is refused: nothing reaches the desktop.
    void brokenAddressRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("unclosed address") << "http://[::1";
        QTest::newRow("option as host") << "file://-h";
    }
    void brokenAddressRefused()
    {
        QFETCH(QString, text);
        QVERIFY(!ShellOpenFile(text));
        QVERIFY(opened().isEmpty());
    }
};

QTEST_MAIN(TestLinkHandover)
#include "tst_taslinkopen.moc"
