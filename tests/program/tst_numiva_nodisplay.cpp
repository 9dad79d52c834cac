// Started where no display can be reached, the program says so in one Russian line naming the display
// it tried and ends with exit code 1, instead of Qt's abort, core dump and English text.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A display number with no X server behind it.
QString unusedDisplay()
{
    for (int n = 987;; ++n) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
            && !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
}

}  // namespace

class TestNoDisplay : public QObject {
    Q_OBJECT
private slots:
    void saysSoAndEnds_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("expected");
        const QString x11 = unusedDisplay();
        QTest::newRow("none named") << QString() << QString()
                                    << QStringLiteral("numiva: нет графического дисплея (не заданы DISPLAY и WAYLAND_DISPLAY); "
                                                      "запустите программу в графическом сеансе.");
        QTest::newRow("X11 display without a server")
            << x11 << QString()
            << QStringLiteral("numiva: не удалось подключиться к графическому дисплею «%1» (DISPLAY); "
                              "запустите программу в графическом сеансе.")
                   .arg(x11);
        QTest::newRow("Wayland without a compositor")
            << QString() << QStringLiteral("numiva-test-no-compositor")
            << QStringLiteral("numiva: не удалось подключиться к графическому дисплею «numiva-test-no-compositor» "
                              "(WAYLAND_DISPLAY); запустите программу в графическом сеансе.");
        QTest::newRow("neither Wayland nor X11 there")
            << x11 << QStringLiteral("numiva-test-no-compositor")
            << QStringLiteral("numiva: не удалось подключиться к графическому дисплею «numiva-test-no-compositor» "
                              "(WAYLAND_DISPLAY) и «%1» (DISPLAY); запустите программу в графическом сеансе.")
                   .arg(x11);
    }

    void saysSoAndEnds()
    {
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(QString, expected);
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../../program/numiva");
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + QStringLiteral(" is not built")));
        QTemporaryDir runtime;  // no compositor's socket in it
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                    QStringLiteral("QT_QPA_PLATFORM")})
            environment.remove(name);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        if (!wayland.isEmpty())
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, {});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);  // no abort
        QCOMPARE(process.exitCode(), 1);
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(errors, expected + u'\n');  // one line, nothing of Qt's own
        QVERIFY(process.readAllStandardOutput().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_numiva_nodisplay.moc"
