// The save and open dialogs keep nothing on disk: Qt's file dialog would write its folder history, last
// folder and view into ~/.config/QtProject.conf when it goes (and, with HOME unset, try to make
// /.config). Runs in its own process so that HOME is set before Qt reads it for the first time;
// the save with HOME unset runs in a child process of this test for the same reason.
//
// One thing may appear in the test home that is not the program's: fontconfig's user cache
// (tests/support/HomeContents.h). Everything else under the home fails the test. CTest runs the two
// checks once more under a font configuration whose only cache is the user's
// (dialogs_savedialogsettings_usercache), as an ordinary user on a fresh machine meets it.

#include "dialogs/MessageBox.h"
#include "dialogs/OpenDialog.h"
#include "dialogs/SaveDialog.h"
#include "harness/SeamGuard.h"
#include "tests/support/HomeContents.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace numiva;
using namespace numiva::test;

namespace {

// Makes a real dialog, lets the user browse, confirm a name and go, as one save does. False when
// the dialog did not accept the name.
bool saveOnce(const QString& folder)
{
    SaveDialog save(nullptr, QStringLiteral("Сохранить как"), {QStringLiteral("Файлы RTF (*.rtf)")},
                    {QStringLiteral("rtf")});
    auto dialog = save.createDialog();
    dialog->setDirectory(folder);
    dialog->setTypedText(QStringLiteral("отчёт"));
    dialog->accept();
    const bool accepted = dialog->result() == QDialog::Accepted;
    dialog.reset();  // QFileDialog writes its settings here
    return accepted;
}

void roundTrip(const QString& folder)
{
    QVERIFY(saveOnce(folder));
}

// The child process of homeUnsetMakesNoFolder: one save with HOME unset before Qt starts.
constexpr auto kSaveWithoutHome = "--save-without-home";

int saveWithoutHome(int argc, char* argv[])
{
    qunsetenv("HOME");
    QApplication app(argc, argv);
    test::SeamGuard seams;
    QTemporaryDir work;
    return work.isValid() && saveOnce(work.path()) ? 0 : 1;
}

}  // namespace

class TestSaveDialogSettings : public QObject {
    Q_OBJECT
public:
    explicit TestSaveDialogSettings(const QString& home) : home_(home) {}

private slots:
    // The open dialog first (the first file dialog of the process sets where Qt keeps nothing).
    void openDialogKeepsNothing()
    {
        QTemporaryDir work;
        QFile file(work.filePath(QStringLiteral("список.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        OpenDialog open(nullptr, QStringLiteral("Открытие списка персон"), {QStringLiteral("Списки (*.csv)")});
        auto dialog = open.createDialog();
        dialog->setDirectory(work.path());
        dialog->selectFile(file.fileName());
        static_cast<QDialog*>(dialog.get())->accept();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        dialog.reset();
        const QStringList left = leftInHome(home_);
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left in the home: ") + left.join(QStringLiteral(", "))));
        QCOMPARE(everythingUnder(work.path()), QStringList{file.fileName()});
    }

    void homeStaysEmpty()
    {
        QTemporaryDir work;
        roundTrip(work.path());
        roundTrip(work.path());  // a second dialog would read what the first one kept
        const QStringList left = leftInHome(home_);
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left in the home: ") + left.join(QStringLiteral(", "))));
        const QStringList inWork = everythingUnder(work.path());
        QVERIFY2(inWork.isEmpty(), qPrintable(QStringLiteral("left in the folder: ") + inWork.join(QStringLiteral(", "))));
        // Under the font configuration that forces a user cache the cache must be there: else
        // that run would show nothing.
        if (qEnvironmentVariableIntValue("NUMIVA_EXPECT_USER_FONT_CACHE") == 1)
            QVERIFY2(QFileInfo(QDir(home_).filePath(QStringLiteral(".cache/fontconfig/CACHEDIR.TAG"))).isFile(),
                     "fontconfig made no cache in the test home: the forcing configuration did not take");
    }

    // The check above in a scratch home: fontconfig's cache passes, Qt's settings file and any
    // other file or folder is reported.
    void leftBehindTellsFontCacheFromSettings_data()
    {
        const QString tag = QStringLiteral(".cache/fontconfig/CACHEDIR.TAG");
        const QString cache = QStringLiteral(".cache/fontconfig/0d8a0d0b3c6e4f7a9b1c2d3e4f5a6b7c-le64.cache-8");
        QTest::addColumn<QStringList>("files");    // made with a line of text; a trailing '/' makes a folder
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing") << QStringList() << QStringList();
        QTest::newRow("fontconfig's cache") << QStringList{tag, cache} << QStringList();
        QTest::newRow("Qt's settings file")
            << QStringList{QStringLiteral(".config/QtProject.conf")}
            << QStringList{QStringLiteral(".config"), QStringLiteral(".config/QtProject.conf")};
        QTest::newRow("Qt's settings beside fontconfig's cache")
            << QStringList{tag, cache, QStringLiteral(".config/QtProject.conf")}
            << QStringList{QStringLiteral(".config"), QStringLiteral(".config/QtProject.conf")};
        QTest::newRow("settings file in fontconfig's folder")
            << QStringList{tag, QStringLiteral(".cache/fontconfig/QtProject.conf")}
            << QStringList{QStringLiteral(".cache/fontconfig/QtProject.conf")};
        QTest::newRow("folder in fontconfig's folder")
            << QStringList{QStringLiteral(".cache/fontconfig/numiva/")}
            << QStringList{QStringLiteral(".cache/fontconfig/numiva")};
        QTest::newRow("other cache")
            << QStringList{cache, QStringLiteral(".cache/numiva/state")}
            << QStringList{QStringLiteral(".cache/numiva"), QStringLiteral(".cache/numiva/state")};
        QTest::newRow("cache name outside the cache folder")
            << QStringList{QStringLiteral(".config/fontconfig/CACHEDIR.TAG")}
            << QStringList{QStringLiteral(".config"), QStringLiteral(".config/fontconfig"),
                           QStringLiteral(".config/fontconfig/CACHEDIR.TAG")};
        QTest::newRow("recent files") << QStringList{QStringLiteral(".local/share/recently-used.xbel")}
                                      << QStringList{QStringLiteral(".local"), QStringLiteral(".local/share"),
                                                     QStringLiteral(".local/share/recently-used.xbel")};
        QTest::newRow("empty settings folder") << QStringList{QStringLiteral(".config/")}
                                               << QStringList{QStringLiteral(".config")};
        QTest::newRow("file in the home") << QStringList{QStringLiteral("QtProject.conf")}
                                          << QStringList{QStringLiteral("QtProject.conf")};
    }

    void leftBehindTellsFontCacheFromSettings()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, expected);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QDir home(scratch.path());
        for (const QString& name : files) {
            if (name.endsWith(u'/')) {
                QVERIFY(home.mkpath(name));
                continue;
            }
            QVERIFY(home.mkpath(QFileInfo(name).path()));
            if (name.endsWith(QLatin1String("QtProject.conf"))) {
                // What Qt's file dialog keeps, written by Qt's settings class.
                QSettings settings(home.filePath(name), QSettings::IniFormat);
                settings.beginGroup(QStringLiteral("FileDialog"));
                settings.setValue(QStringLiteral("lastVisited"), QUrl::fromLocalFile(scratch.path()));
                settings.setValue(QStringLiteral("history"), QStringList{scratch.path()});
                settings.endGroup();
                settings.sync();
                QCOMPARE(settings.status(), QSettings::NoError);
                continue;
            }
            QFile file(home.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("written by someone\n") > 0);
        }
        // Joined, so that a difference shows the names, not only the counts.
        QCOMPARE(leftInHome(scratch.path()).join(QStringLiteral(", ")), expected.join(QStringLiteral(", ")));
    }

    // With XDG_CACHE_HOME inside the home, fontconfig's cache is there, and only there.
    void leftInHomeFollowsTheCacheHome()
    {
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QDir home(scratch.path());
        const QString cache = QStringLiteral(".xdg-cache/fontconfig/0d8a0d0b3c6e4f7a9b1c2d3e4f5a6b7c-le64.cache-9");
        const QString elsewhere = QStringLiteral(".cache/fontconfig/CACHEDIR.TAG");
        for (const QString& name : {cache, elsewhere}) {
            QVERIFY(home.mkpath(QFileInfo(name).path()));
            QFile file(home.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral(".xdg-cache"))));
        const QStringList left = leftInHome(scratch.path());
        qunsetenv("XDG_CACHE_HOME");
        QCOMPARE(left.join(QStringLiteral(", ")), QStringLiteral(".cache, .cache/fontconfig, ") + elsewhere);
    }

    void homeUnsetMakesNoFolder()
    {
        if (QFileInfo::exists(QStringLiteral("/.config")))
            QSKIP("/.config exists already; nothing to tell by it");
        // Only a user who may write in / could make /.config (root): for anyone else the attempt
        // fails unseen, so nothing can be told.
        if (::access("/", W_OK) != 0)
            QSKIP("this user may not write in /, so no attempt to make /.config could show");
        // In a process of its own: this one has read HOME already, and Qt keeps what it read.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("HOME"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kSaveWithoutHome)});
        QVERIFY2(child.waitForFinished(60000), qPrintable(child.errorString()));
        const bool made = QFileInfo::exists(QStringLiteral("/.config"));
        if (made)
            QDir(QStringLiteral("/.config")).removeRecursively();  // it was not there before
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(!made, "the save with HOME unset made /.config");
    }

private:
    test::SeamGuard seams_;  // no dialog or box reaches the screen
    QString home_;
};

int main(int argc, char* argv[])
{
    if (argc == 2 && qstrcmp(argv[1], kSaveWithoutHome) == 0)
        return saveWithoutHome(argc, argv);
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // A home of its own, empty; the XDG folders follow it.
    qputenv("HOME", QFile::encodeName(home.path()));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(name);
    QApplication app(argc, argv);
    TestSaveDialogSettings tc(home.path());
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_savedialogsettings.moc"
