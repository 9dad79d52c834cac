// The program reads no command line: Qt's own options (-platform, -reverse, -style ...) do not
// act on it, while the environment (QT_QPA_PLATFORM) still does.

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

class TestNoCommandLine : public QObject {
    Q_OBJECT
private slots:
    void qtOptionsIgnored()
    {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../../program/numiva");
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + QStringLiteral(" is not built")));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess process;
        process.setProcessEnvironment(environment);
        // Had Qt read these, it would look for a platform that does not exist and abort at once.
        process.start(program, {QStringLiteral("-platform"), QStringLiteral("no-such-platform"),
                                QStringLiteral("-reverse")});
        QVERIFY(process.waitForStarted(10000));
        const bool ended = process.waitForFinished(2500);
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        if (!ended) {
            process.kill();
            process.waitForFinished(10000);
        }
        QVERIFY2(!ended, qPrintable(errors));
        QVERIFY2(!errors.contains(QStringLiteral("no-such-platform")), qPrintable(errors));
    }
};

QTEST_GUILESS_MAIN(TestNoCommandLine)
#include "tst_nocommandline.moc"
