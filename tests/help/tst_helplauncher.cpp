// The help command's logic: the help file's place next to the executable, what is handed to the
// desktop, the messages when the file is missing, no viewer is installed or the desktop refuses,
// and the lookup of a viewer among the desktop's application entries (real files in temporary
// folders standing for the XDG data folders).

#include "dialogs/DesktopOpener.h"
#include "dialogs/MessageBox.h"
#include "help/HelpLauncher.h"
#include "tests/support/SeamGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace numiva;

namespace {

using Files = QList<QPair<QString, QString>>;

const QStringList kChmTypes = {QStringLiteral("application/vnd.ms-htmlhelp"), QStringLiteral("application/x-chm")};

QString entry(const QString& mimeTypes, const QString& exec = QStringLiteral("sh %f"), const QString& more = {})
{
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=Viewer\nExec=%1\nMimeType=%2\n%3")
        .arg(exec, mimeTypes, more);
}

void writeFile(const QString& path, const QByteArray& content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), content.size());
}

// Sets an environment variable for the life of the object.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~EnvironmentOverride()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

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

    void desktopEntries_data()
    {
        QTest::addColumn<Files>("files");  // below the temporary folder: home/ and system/
        QTest::addColumn<QStringList>("found");
        const QString sys = QStringLiteral("system/applications/");
        const QString home = QStringLiteral("home/applications/");
        QTest::newRow("viewer") << Files{{sys + "xchm.desktop", entry("application/x-chm;application/vnd.ms-htmlhelp;")}}
                                << QStringList{"xchm.desktop"};
        QTest::newRow("alias only") << Files{{sys + "v.desktop", entry("application/x-chm;")}} << QStringList{"v.desktop"};
        QTest::newRow("in a subfolder") << Files{{sys + "kde4/kchmviewer.desktop", entry("application/vnd.ms-htmlhelp;")}}
                                        << QStringList{"kde4-kchmviewer.desktop"};
        QTest::newRow("other types") << Files{{sys + "web.desktop", entry("text/html;application/pdf;")}} << QStringList{};
        QTest::newRow("program not installed")
            << Files{{sys + "gone.desktop", entry("application/vnd.ms-htmlhelp;", "/nonexistent/viewer %f")}}
            << QStringList{};
        QTest::newRow("quoted program") << Files{{sys + "q.desktop", entry("application/vnd.ms-htmlhelp;", "\"sh\" %f")}}
                                        << QStringList{"q.desktop"};
        QTest::newRow("TryExec not installed")
            << Files{{sys + "t.desktop", entry("application/vnd.ms-htmlhelp;", "sh %f", "TryExec=/nonexistent/viewer\n")}}
            << QStringList{};
        QTest::newRow("hidden by the user")
            << Files{{sys + "xchm.desktop", entry("application/vnd.ms-htmlhelp;")},
                     {home + "xchm.desktop", "[Desktop Entry]\nHidden=true\n"}}
            << QStringList{};
        QTest::newRow("user entry with other types")
            << Files{{sys + "xchm.desktop", entry("application/vnd.ms-htmlhelp;")},
                     {home + "xchm.desktop", entry("text/plain;")}}
            << QStringList{};
        QTest::newRow("user's own viewer")
            << Files{{home + "mine.desktop", entry("application/vnd.ms-htmlhelp;")},
                     {sys + "xchm.desktop", entry("application/vnd.ms-htmlhelp;")}}
            << QStringList{"mine.desktop", "xchm.desktop"};
        QTest::newRow("not an application")
            << Files{{sys + "link.desktop", "[Desktop Entry]\nType=Link\nURL=x\nExec=sh\nMimeType=application/x-chm;\n"}}
            << QStringList{};
        QTest::newRow("type in another group")
            << Files{{sys + "a.desktop", "[Desktop Entry]\nType=Application\nExec=sh\n[Desktop Action open]\n"
                                         "Exec=sh\nMimeType=application/x-chm;\n"}}
            << QStringList{};
        QTest::newRow("no entries") << Files{} << QStringList{};
    }

    void desktopEntries()
    {
        QFETCH(Files, files);
        QFETCH(QStringList, found);
        QTemporaryDir dir;
        for (const auto& [path, content] : files)
            writeFile(dir.filePath(path), content.toUtf8());
        const QStringList folders{dir.filePath(QStringLiteral("home/applications")),
                                  dir.filePath(QStringLiteral("system/applications"))};
        QCOMPARE(desktopApplicationsFor(kChmTypes, folders), found);
    }

    // The desktop's own lookup: the MIME type of a real .chm file against the XDG data folders.
    void desktopLookupReadsTheXdgFolders()
    {
        QTemporaryDir dir;
        const QString helpFile = dir.filePath(QStringLiteral("numiva.chm"));
        writeFile(helpFile, QByteArray("ITSF\x03\x00\x00\x00", 8));
        // The system's MIME database, but only the applications written here.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("system"))));
        QVERIFY(QFile::link(QStringLiteral("/usr/share/mime"), dir.filePath(QStringLiteral("system/mime"))));
        const EnvironmentOverride home("XDG_DATA_HOME", dir.filePath(QStringLiteral("home")));
        const EnvironmentOverride system("XDG_DATA_DIRS", dir.filePath(QStringLiteral("system")));
        QVERIFY(!desktopHasViewerFor(helpFile));
        writeFile(dir.filePath(QStringLiteral("system/applications/pdf.desktop")), entry("application/pdf;").toUtf8());
        QVERIFY(!desktopHasViewerFor(helpFile));
        writeFile(dir.filePath(QStringLiteral("system/applications/xchm.desktop")),
                  entry("application/x-chm;application/vnd.ms-htmlhelp;", "sh %f").toUtf8());
        QVERIFY(desktopHasViewerFor(helpFile));
    }

    // A test that keeps the desktop opener from the desktop keeps the viewer lookup from it too.
    void desktopInTestModeIsNotAsked()
    {
        HelpViewerLookup::setTestMode(false);
        QTemporaryDir dir;
        const QString helpFile = dir.filePath(QStringLiteral("numiva.chm"));
        writeFile(helpFile, "ITSF");
        const EnvironmentOverride home("XDG_DATA_HOME", dir.filePath(QStringLiteral("home")));
        const EnvironmentOverride system("XDG_DATA_DIRS", dir.filePath(QStringLiteral("system")));
        QVERIFY(!desktopHasViewerFor(helpFile));  // the desktop would say no
        QVERIFY(HelpViewerLookup::hasViewerFor(helpFile));
        HelpViewerLookup::setNextAnswer(false);
        QVERIFY(!HelpViewerLookup::hasViewerFor(helpFile));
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
