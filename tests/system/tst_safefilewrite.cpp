// Writing a whole file safely: what a name may stand for, and what becomes of a file that is there
// when it belongs to someone else. (Saving a report through it, with full disks, closed folders and
// size limits, is tested with the report's export.)
//
// The shared-file cases need two users: a file of one and a writer who is another. Only root can
// make that: the test (as root) makes the file and writes it from a child process that has become
// the unprivileged user "nobody". As an ordinary user those cases are skipped with that reason.

#include "system/SafeFileWrite.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace numiva;
using namespace numiva::test;

namespace {

bool writeBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct stat statOf(const QString& fileName)
{
    struct stat st {};
    ::stat(QFile::encodeName(fileName).constData(), &st);
    return st;
}

// What a write in another user's name gave: success and the message.
struct ChildWrite {
    bool ran = false;
    bool written = false;
    QString error;
};

// Writes content to fileName from a child process running as the user "nobody", with group as
// its only supplementary group (none when group is 0). Needs root.
ChildWrite writeAsNobody(const QString& fileName, const QByteArray& content, gid_t group = 0)
{
    ChildWrite result;
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return result;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return result;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const gid_t groups[] = {group};
        const bool dropped = ::setgroups(group ? 1 : 0, groups) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
        QString error = QStringLiteral("could not become nobody");
        const bool written = dropped && writeFileSafely(fileName, content, &error);
        const QByteArray report = QByteArray(written ? "1" : "0") + (written ? QByteArray() : error.toUtf8());
        (void)!::write(pipeFds[1], report.constData(), size_t(report.size()));
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.ran = !report.isEmpty();
    result.written = report.startsWith('1');
    result.error = QString::fromUtf8(report.mid(1));
    return result;
}

}  // namespace

class TestSafeFileWrite : public QObject {
    Q_OBJECT
private slots:
    // A new file gets the content; an existing one is replaced whole by a new file (a new inode),
    // longer content included, and nothing else is left in the folder.
    void writesAndReplacesWhole()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("список.csv"));
        QString error;
        QVERIFY2(writeFileSafely(fileName, "первый", &error), qPrintable(error));
        QCOMPARE(readAll(fileName), QByteArray("первый"));
        QVERIFY(writeBytes(fileName, QByteArray(10000, 'x')));
        QVERIFY(::chmod(QFile::encodeName(fileName).constData(), 0640) == 0);
        const ino_t before = statOf(fileName).st_ino;
        QVERIFY2(writeFileSafely(fileName, "второй", &error), qPrintable(error));
        QCOMPARE(readAll(fileName), QByteArray("второй"));
        QVERIFY(statOf(fileName).st_ino != before);  // replaced, not overwritten
        QCOMPARE(statOf(fileName).st_mode & 07777, mode_t(0640));
        QCOMPARE(filesIn(dir.path()), QStringList(QStringLiteral("список.csv")));
    }

    // A symbolic link that leads nowhere is refused with where it points; nothing is made there.
    void danglingLinkIsRefused()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("nowhere/отчёт.rtf"));
        const QString link = dir.filePath(QStringLiteral("link.rtf"));
        QVERIFY(QFile::link(target, link));
        QString error;
        QVERIFY(!writeFileSafely(link, "report", &error));
        QCOMPARE(error, QStringLiteral("Под именем \"%1\" находится символическая ссылка на несуществующий файл "
                                       "\"%2\". Сохранить в неё нельзя; выберите другое имя.")
                            .arg(link, target));
        QCOMPARE(notARegularFileText(link), error);
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(filesIn(dir.path()), QStringList(QStringLiteral("link.rtf")));
    }

    // The folder of a name: missing, or a file where a folder should be (at any level).
    void folderOfName_data()
    {
        QTest::addColumn<QString>("relativeName");
        QTest::addColumn<QString>("expected");  // %1: the temporary folder
        QTest::newRow("folder there") << "report.rtf" << QString();
        QTest::newRow("folder missing")
            << "missing/report.rtf" << QStringLiteral("Папка \"%1/missing\" не существует. Проверьте правильность пути.");
        QTest::newRow("parent is a file")
            << "file.txt/report.rtf" << QStringLiteral("\"%1/file.txt\" — это файл, а не папка. Проверьте правильность пути.");
        QTest::newRow("grandparent is a file")
            << "file.txt/sub/report.rtf"
            << QStringLiteral("\"%1/file.txt\" — это файл, а не папка. Проверьте правильность пути.");
    }

    void folderOfName()
    {
        QFETCH(QString, relativeName);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("file.txt")), "text"));
        QCOMPARE(missingFolderText(dir.filePath(relativeName)), expected.isEmpty() ? QString() : expected.arg(dir.path()));
    }

    // A file others may write, owned by another user, in a sticky folder (like /tmp): the folder
    // refuses to let anyone but its owner replace it, but it may be written in place. It keeps its
    // owner, its inode and gets the new content.
    void othersFileInStickyFolder()
    {
        if (::geteuid() != 0)
            QSKIP("needs root: a file of another user is made for the test");
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 01777) == 0);
        const QString fileName = dir.filePath(QStringLiteral("shared.txt"));
        QVERIFY(writeBytes(fileName, "old content, longer than the new one"));
        QVERIFY(::chmod(QFile::encodeName(fileName).constData(), 0666) == 0);
        const struct stat before = statOf(fileName);

        const ChildWrite write = writeAsNobody(fileName, "new content");
        QVERIFY2(write.ran, "the child process did not report");
        QVERIFY2(write.written, qPrintable(write.error));
        QCOMPARE(readAll(fileName), QByteArray("new content"));
        const struct stat after = statOf(fileName);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(after.st_mode & 07777, mode_t(0666));
        QCOMPARE(filesIn(dir.path()), QStringList(QStringLiteral("shared.txt")));
    }

    // A file of the group "users" (664) in a folder the group may write, saved by a member of the
    // group who is not its owner: a replacement would belong to the writer and take the file away
    // from its group. It is written in place instead and keeps owner, group and mode.
    void groupFileKeepsItsGroup()
    {
        if (::geteuid() != 0)
            QSKIP("needs root: a file of another user and group is made for the test");
        const group* users = ::getgrnam("users");
        if (!users)
            QSKIP("no group \"users\" on this system");
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        QVERIFY(::chown(folder.constData(), 0, users->gr_gid) == 0 && ::chmod(folder.constData(), 0775) == 0);
        const QString fileName = dir.filePath(QStringLiteral("group.rtf"));
        QVERIFY(writeBytes(fileName, "{\\rtf1 old}"));
        const QByteArray file = QFile::encodeName(fileName);
        QVERIFY(::chown(file.constData(), 0, users->gr_gid) == 0 && ::chmod(file.constData(), 0664) == 0);
        const struct stat before = statOf(fileName);

        const ChildWrite write = writeAsNobody(fileName, "{\\rtf1 new report}", users->gr_gid);
        QVERIFY2(write.ran, "the child process did not report");
        QVERIFY2(write.written, qPrintable(write.error));
        QCOMPARE(readAll(fileName), QByteArray("{\\rtf1 new report}"));
        const struct stat after = statOf(fileName);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, uid_t(0));
        QCOMPARE(after.st_gid, users->gr_gid);
        QCOMPARE(after.st_mode & 07777, mode_t(0664));
        QCOMPARE(filesIn(dir.path()), QStringList(QStringLiteral("group.rtf")));
    }

    // Another user's file that the writer may not write at all: refused, kept, and nothing left.
    void othersReadOnlyFileIsKept()
    {
        if (::geteuid() != 0)
            QSKIP("needs root: a file of another user is made for the test");
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 01777) == 0);
        const QString fileName = dir.filePath(QStringLiteral("theirs.txt"));
        QVERIFY(writeBytes(fileName, "theirs"));
        QVERIFY(::chmod(QFile::encodeName(fileName).constData(), 0644) == 0);

        const ChildWrite write = writeAsNobody(fileName, "mine");
        QVERIFY2(write.ran, "the child process did not report");
        QVERIFY(!write.written);
        QCOMPARE(write.error, QStringLiteral("Не удалось сохранить файл \"%1\": нет прав на запись. "
                                             "Прежний файл остался без изменений.")
                                  .arg(fileName));
        QCOMPARE(readAll(fileName), QByteArray("theirs"));
        QCOMPARE(filesIn(dir.path()), QStringList(QStringLiteral("theirs.txt")));
    }
};

QTEST_GUILESS_MAIN(TestSafeFileWrite)
#include "tst_safefilewrite.moc"
