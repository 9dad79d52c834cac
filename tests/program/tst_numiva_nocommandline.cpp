// The program reads no command line: Qt's own options (-platform, -display, -reverse ...) do not act
// on it, while the environment (DISPLAY) still does. The program is started on an X server of the
// test's own (Xvfb) with options that would stop it at once had Qt read them; the sign that it did
// not is its main window appearing on that server.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

// An X server of the test's own for the test's lifetime.
class XServer {
public:
    XServer()
    {
        // -displayfd writes the display number once the server takes connections.
        server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                               QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                               QStringLiteral("tcp")});
        if (!server_.waitForStarted(10000))
            return;
        QDeadlineTimer deadline(20000);
        while (!server_.canReadLine() && !deadline.hasExpired())
            server_.waitForReadyRead(500);
        const QByteArray number = server_.readLine().trimmed();
        if (!number.isEmpty())
            display_ = QStringLiteral(":") + QString::fromLatin1(number);
    }
    ~XServer()
    {
        server_.terminate();
        if (!server_.waitForFinished(10000))
            server_.kill();
    }
    QString display() const { return display_; }

private:
    QProcess server_;
    QString display_;
};

// The names of the top-level windows the server shows ("Numiva" ...).
QString windowTree(const QString& display)
{
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-display"), display, QStringLiteral("-root"),
                                           QStringLiteral("-tree")});
    tree.waitForFinished(10000);
    return QString::fromUtf8(tree.readAllStandardOutput());
}

}  // namespace

class TestNoCommandLine : public QObject {
    Q_OBJECT
private slots:
    void qtOptionsIgnored()
    {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../../program/numiva");
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + QStringLiteral(" is not built")));
        XServer server;
        QVERIFY2(!server.display().isEmpty(), "Xvfb did not start");

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("DISPLAY"), server.display());
        QProcess process;
        process.setProcessEnvironment(environment);
        // Had Qt read these, it would look for a platform that does not exist (or a display that is
        // not there) and end at once.
        process.start(program, {QStringLiteral("-platform"), QStringLiteral("no-such-platform"),
                                QStringLiteral("-display"), QStringLiteral(":9999"), QStringLiteral("-reverse")});
        QVERIFY(process.waitForStarted(10000));

        // The main window ("Numiva") comes after the splash and its one-second pause.
        QDeadlineTimer deadline(60000);
        bool shown = false;
        while (!shown && !deadline.hasExpired() && process.state() == QProcess::Running) {
            shown = windowTree(server.display()).contains(QStringLiteral("\"Numiva\""));
            if (!shown)
                QTest::qWait(200);
        }
        const bool stillRunning = process.state() == QProcess::Running;
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(10000);
        }
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(stillRunning, qPrintable(QStringLiteral("the program ended: ") + errors));
        QVERIFY2(shown, qPrintable(QStringLiteral("no main window within 60 s: ") + errors));
        QVERIFY2(!errors.contains(QStringLiteral("no-such-platform")), qPrintable(errors));
    }
};

QTEST_GUILESS_MAIN(TestNoCommandLine)
#include "tst_numiva_nocommandline.moc"
