// Opening a list the user may not read. A permission test (tests/support/PermissionTests.h): the
// test command's pass as an ordinary user must run it.

#include "persons/ListFileImport.h"
#include "tests/support/PermissionTests.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace numiva;
using namespace numiva::test;

namespace {

const DateFormat kRussian{DateOrder::DayMonthYear, "."};

}  // namespace

class TestListFileImportPermissions : public QObject {
    Q_OBJECT
private slots:
    void unreadable()
    {
        if (::geteuid() == 0)
            NUMIVA_PERMISSION_SKIP("root reads every file");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.csv"));
        QVERIFY(writeFile(path, "Иван;1.1.1990\n"));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        const ListFileImport result = importListFile(path, kRussian, 2025);
        QCOMPARE(result.failure, QStringLiteral("нет прав на чтение этого файла"));
    }
};

QTEST_GUILESS_MAIN(TestListFileImportPermissions)
#include "tst_listfileimport_permissions.moc"
