// The help command's logic: the help file's place next to the executable, what is handed to the
// desktop, and the messages when the file is missing, no viewer is installed or the desktop
// refuses. (Whether the desktop has a viewer: tst_helpviewerlookup.)

#include "dialogs/DesktopOpener.h"
#include "dialogs/MessageBox.h"
#include "harness/SeamGuard.h"
#include "help/HelpLauncher.h"
#include "help/HelpViewerLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace numiva;

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), content.size());
}

}  // namespace

Q_DECLARE_METATYPE(HelpLauncher::Outcome)

class TestHelpLauncher : public QObject {
    Q_OBJECT

    std::optional<test::SeamGuard> guard_;

private slots:
    void init() { guard_.emplace(); }
    void cleanup() { guard_.reset(); }

    void helpFileNextToExecutable_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("helpFile");
        QTest::newRow("Linux") << "/usr/bin/numiva" << "/usr/bin/numiva.chm";
        QTest::newRow("Windows") << "/opt/x/bin/numiva.exe" << "/opt/x/bin/numiva.chm";
        QTest::newRow("drive") << "C:/Program Files/Numiva/numiva.exe" << "C:/Program Files/Numiva/numiva.chm";
        QTest::newRow("renamed") << "/home/anna/tools/numiva-1.0" << "/home/anna/tools/numiva-1.chm";
        QTest::newRow("dot in folder") << "/opt/numiva.d/numiva" << "/opt/numiva.d/numiva.chm";
        QTest::newRow("last extension only") << "/opt/x/numiva.test.exe" << "/opt/x/numiva.test.chm";
    }

    void helpFileNextToExecutable()
    {
        QFETCH(QString, executable);
        QFETCH(QString, helpFile);
        QCOMPARE(HelpLauncher::helpFileFor(executable), helpFile);
    }

    void opensTheHelpFile()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("numiva.chm")), "ITSF");
        QCOMPARE(HelpLauncher::open(nullptr, dir.filePath(QStringLiteral("numiva"))), HelpLauncher::Outcome::Opened);
        QCOMPARE(HelpViewerLookup::history(), QList<QString>{dir.filePath(QStringLiteral("numiva.chm"))});
        QCOMPARE(DesktopOpener::history(), QList<QUrl>{QUrl::fromLocalFile(dir.filePath(QStringLiteral("numiva.chm")))});
        QVERIFY(MessageBox::history().isEmpty());
    }

    void tellsWhatIsWrong_data()
    {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("viewerThere");
        QTest::addColumn<bool>("desktopAccepts");
        QTest::addColumn<HelpLauncher::Outcome>("outcome");
        QTest::addColumn<QString>("message");  // %1: the help file
        QTest::addColumn<int>("handedToDesktop");
        QTest::newRow("file missing") << false << true << true << HelpLauncher::Outcome::FileMissing
                                      << "Файл справки не найден: %1." << 0;
        QTest::newRow("no viewer") << true << false << true << HelpLauncher::Outcome::NoViewer
                                   << "Не найдена программа для просмотра справки (файлы .chm). Установите пакет xchm "
                                      "или kchmviewer."
                                   << 0;
        QTest::newRow("desktop refuses") << true << true << false << HelpLauncher::Outcome::OpenFailed
                                         << "Не удалось открыть файл справки %1. Проверьте, что установлен пакет "
                                            "xdg-utils."
                                         << 1;
    }

    void tellsWhatIsWrong()
    {
        QFETCH(bool, fileThere);
        QFETCH(bool, viewerThere);
        QFETCH(bool, desktopAccepts);
        QFETCH(HelpLauncher::Outcome, outcome);
        QFETCH(QString, message);
        QFETCH(int, handedToDesktop);
        QTemporaryDir dir;
        const QString helpFile = dir.filePath(QStringLiteral("numiva.chm"));
        if (fileThere)
            writeFile(helpFile, "ITSF");
        HelpViewerLookup::setNextAnswer(viewerThere);
        DesktopOpener::setNextAnswer(desktopAccepts);

        QCOMPARE(HelpLauncher::open(nullptr, dir.filePath(QStringLiteral("numiva"))), outcome);
        QCOMPARE(DesktopOpener::history().size(), handedToDesktop);
        QCOMPARE(MessageBox::history().size(), 1);
        const auto& box = MessageBox::history().constFirst();
        QCOMPARE(box.text, message.contains(QStringLiteral("%1")) ? message.arg(helpFile) : message);
        QCOMPARE(box.caption, QStringLiteral("Numiva"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // The numiva executable and its help file as built (or, run by the install test with
    // NUMIVA_EXECUTABLE, as installed): the help command hands exactly that file to the desktop.
    void numivaFindsItsHelpFile()
    {
        const QString exe = qEnvironmentVariable("NUMIVA_EXECUTABLE", QStringLiteral(NUMIVA_BUILT_EXECUTABLE));
        QVERIFY2(QFileInfo(exe).isExecutable(), qPrintable(exe));
        const QString helpFile = QFileInfo(exe).absolutePath() + QStringLiteral("/numiva.chm");
        QFile chm(helpFile);
        QVERIFY2(chm.open(QIODevice::ReadOnly), qPrintable(helpFile + " is missing"));
        QCOMPARE(chm.read(4), QByteArray("ITSF"));
        QCOMPARE(HelpLauncher::open(nullptr, exe), HelpLauncher::Outcome::Opened);
        QCOMPARE(DesktopOpener::history(), QList<QUrl>{QUrl::fromLocalFile(helpFile)});
        QVERIFY(MessageBox::history().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHelpLauncher)
#include "tst_helplauncher.moc"
