// Whether the desktop has a program that shows the help file: the lookup of a viewer among the
// desktop's application entries (real files in temporary folders standing for the XDG data
// folders), and the seam that keeps tests from asking the desktop.

#include "harness/SeamGuard.h"
#include "help/HelpViewerLookup.h"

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

class TestHelpViewerLookup : public QObject {
    Q_OBJECT

    std::optional<test::SeamGuard> guard_;

private slots:
    void init() { guard_.emplace(); }
    void cleanup() { guard_.reset(); }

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
};

QTEST_GUILESS_MAIN(TestHelpViewerLookup)
#include "tst_helpviewerlookup.moc"
