// Started without a graphical display, the program says so in one line and ends with an error
// code, instead of Qt's abort and core dump.

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

class TestNoDisplay : public QObject {
    Q_OBJECT
private slots:
    void saysSoAndEnds()
    {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../../program/numiva");
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + QStringLiteral(" is not built")));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                    QStringLiteral("QT_QPA_PLATFORM")})
            environment.remove(name);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, {});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);  // no abort
        QVERIFY(process.exitCode() != 0);
        const QString out = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(out, QStringLiteral("numiva: нет графического дисплея (не заданы DISPLAY и WAYLAND_DISPLAY); "
                                     "запустите программу в графическом сеансе.\n"));
        QVERIFY(process.readAllStandardOutput().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
