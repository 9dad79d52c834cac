// Writing over a file keeps what the file system says about who may use it beyond owner, group and
// mode: its access control list (a colleague allowed to write the shared list keeps that right)
// and its other extended attributes. The replacement gets exactly the old file's attributes, none
// from its folder's default list; where they cannot be given to a new file, the file is written in
// place. The ACLs are set with setfacl and the attributes with setfattr (packages acl and attr), as
// a user does; on a file system without them the tests skip and say so.

#include "system/SafeFileWrite.h"
#include "tests/support/PermissionTests.h"
#include "tests/support/TestSupport.h"
#include "tests/support/SaveOutcome.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace numiva;
using namespace numiva::test;

namespace {

// Runs a tool; its error output when it fails (empty when it worked).
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return QStringLiteral("%1 did not run: %2").arg(program, process.errorString());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 %2: %3")
            .arg(program, arguments.join(u' '), QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    return QString();
}

QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Every extended attribute of a file, name to value.
QMap<QByteArray, QByteArray> attributesOf(const QString& fileName)
{
    QMap<QByteArray, QByteArray> out;
    const QByteArray path = QFile::encodeName(fileName);
    QByteArray names(65536, '\0');
    const ssize_t size = ::listxattr(path.constData(), names.data(), size_t(names.size()));
    if (size <= 0)
        return out;
    names.resize(size);
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(65536, '\0');
        const ssize_t n = ::getxattr(path.constData(), name.constData(), value.data(), size_t(value.size()));
        value.resize(n < 0 ? 0 : n);
        out.insert(name, value);
    }
    return out;
}

// Skips the test, with the reason, where the folder's file system has no ACLs or user attributes
// (a failure where permission tests are required).
#define REQUIRE(tool, ...)                                                           \
    do {                                                                             \
        const QString failure = run(QStringLiteral(tool), __VA_ARGS__);              \
        if (!failure.isEmpty())                                                      \
            NUMIVA_PERMISSION_SKIP(("the file system here does not take it: " + failure).toUtf8()); \
    } while (false)

}  // namespace

class TestSafeFileWritePermissions : public QObject {
    Q_OBJECT
private slots:
    // A shared list with an ACL entry that lets a colleague (uid 4242) write it, and a user
    // attribute: both are there after the save, the file was replaced whole (a new inode) and
    // holds the new content.
    void aclAndAttributesKept()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("общий список.csv"));
        QVERIFY(writeFile(fileName, "old list"));
        REQUIRE("setfacl", {QStringLiteral("-m"), QStringLiteral("u:4242:rw,g:4243:r"), fileName});
        REQUIRE("setfattr", {QStringLiteral("-n"), QStringLiteral("user.numiva.note"), QStringLiteral("-v"),
                             QStringLiteral("общий"), fileName});
        const QMap<QByteArray, QByteArray> before = attributesOf(fileName);
        QVERIFY(before.contains("system.posix_acl_access"));
        QVERIFY(before.contains("user.numiva.note"));
        const QString aclBefore = output(QStringLiteral("getfacl"), {QStringLiteral("-cp"), fileName});
        QVERIFY2(aclBefore.contains(QStringLiteral("user:4242:rw-")), qPrintable(aclBefore));
        const ino_t inode = inodeOf(fileName);

        QString error;
        QVERIFY2(writeFileSafely(fileName, "new list, longer than the old one", &error), qPrintable(error));
        QCOMPARE(readAll(fileName), QByteArray("new list, longer than the old one"));
        QCOMPARE(attributesOf(fileName), before);
        QCOMPARE(output(QStringLiteral("getfacl"), {QStringLiteral("-cp"), fileName}), aclBefore);
        QVERIFY(inodeOf(fileName) != inode);  // replaced, not written in place
        QCOMPARE(filesIn(dir.path()), QStringList(QStringLiteral("общий список.csv")));
    }

    // A folder whose default ACL gives a new file an entry the old file did not have: the saved
    // file has exactly the old file's permissions, nothing from the folder.
    void nothingAddedFromTheFolder()
    {
        QTemporaryDir dir;
        REQUIRE("setfacl", {QStringLiteral("-d"), QStringLiteral("-m"), QStringLiteral("u:4242:rwx"), dir.path()});
        const QString fileName = dir.filePath(QStringLiteral("отчёт.rtf"));
        QVERIFY(writeFile(fileName, "{\\rtf1 old}"));
        REQUIRE("setfacl", {QStringLiteral("-b"), fileName});  // the old file: no ACL
        QVERIFY(::chmod(QFile::encodeName(fileName).constData(), 0640) == 0);
        const QMap<QByteArray, QByteArray> before = attributesOf(fileName);
        QVERIFY(!before.contains("system.posix_acl_access"));

        QString error;
        QVERIFY2(writeFileSafely(fileName, "{\\rtf1 new}", &error), qPrintable(error));
        QCOMPARE(readAll(fileName), QByteArray("{\\rtf1 new}"));
        QCOMPARE(attributesOf(fileName), before);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(fileName).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
    }

    // An attribute the writer may not give a new file (only root may set security.*): the file is
    // written in place, its inode and every attribute kept.
    void attributesThatCannotBeCopiedWriteInPlace()
    {
        if (::geteuid() != 0)
            QSKIP("needs root: a security.* attribute only root can set, on a file another user writes");
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody)
            QSKIP("no user \"nobody\" on this system");
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0);
        const QString fileName = dir.filePath(QStringLiteral("list.csv"));
        QVERIFY(writeFile(fileName, "old"));
        QVERIFY(::chown(QFile::encodeName(fileName).constData(), nobody->pw_uid, nobody->pw_gid) == 0);
        REQUIRE("setfattr", {QStringLiteral("-n"), QStringLiteral("security.numiva"), QStringLiteral("-v"),
                             QStringLiteral("kept"), fileName});
        REQUIRE("setfacl", {QStringLiteral("-m"), QStringLiteral("u:4242:rw"), fileName});
        const QMap<QByteArray, QByteArray> before = attributesOf(fileName);
        const ino_t inode = inodeOf(fileName);

        // The owner writes it, as an ordinary user.
        const pid_t child = ::fork();
        if (child == 0) {
            const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0;
            ::_exit(dropped && writeFileSafely(fileName, "new content") ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QCOMPARE(readAll(fileName), QByteArray("new content"));
        QCOMPARE(inodeOf(fileName), inode);
        QCOMPARE(attributesOf(fileName), before);
        QCOMPARE(filesIn(dir.path()), QStringList(QStringLiteral("list.csv")));
    }
};

QTEST_GUILESS_MAIN(TestSafeFileWritePermissions)
#include "tst_safefilewrite_permissions.moc"
