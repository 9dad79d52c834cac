#include "system/RegisteredOwner.h"

#include <QFile>
#include <QTest>

#include <unistd.h>

using namespace numiva;

namespace {

// An owner source with a fixed account entry (or none) and a fixed environment.
OwnerSource fixedSource(std::optional<QByteArray> gecos, std::optional<QByteArray> organization)
{
    OwnerSource source;
    source.accountGecos = [gecos] { return gecos; };
    source.environment = [organization](const char* name) -> std::optional<QByteArray> {
        if (QByteArray(name) == "ORGANIZATION")
            return organization;
        return std::nullopt;
    };
    return source;
}

const QString ownerFallback = QString::fromUtf8("Неизвестный пользователь");
const QString organizationFallback = QString::fromUtf8("Неизвестная организация");

}  // namespace

class TestUnCommon : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { resetOwnerSource(); }

    void ownerAndOrganization_data()
    {
        QTest::addColumn<bool>("accountReadable");
        QTest::addColumn<QByteArray>("gecos");
        QTest::addColumn<bool>("organizationSet");
        QTest::addColumn<QByteArray>("organization");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("company");

        QTest::newRow("full name before the first comma")
            << true << QByteArray("Ivan Petrov,Room 1,,,") << true << QByteArray("Velvarin") << "Ivan Petrov"
            << "Velvarin";
        QTest::newRow("no comma") << true << QByteArray("Ivan Petrov") << true << QByteArray("Velvarin")
                                  << "Ivan Petrov" << "Velvarin";
        QTest::newRow("Cyrillic") << true << QByteArray("Иван Петров,Комната 1") << true
                                  << QByteArray("ООО «Вельварин»") << QString::fromUtf8("Иван Петров")
                                  << QString::fromUtf8("ООО «Вельварин»");
        QTest::newRow("organization missing, owner still shown")
            << true << QByteArray("Ivan Petrov,,,") << false << QByteArray() << "Ivan Petrov" << "";
        QTest::newRow("organization empty") << true << QByteArray("Ivan Petrov") << true << QByteArray("")
                                            << "Ivan Petrov" << "";
        QTest::newRow("empty full name") << true << QByteArray(",Room 1") << true << QByteArray("Velvarin") << ""
                                         << "Velvarin";
        QTest::newRow("empty entry") << true << QByteArray() << false << QByteArray() << "" << "";
        QTest::newRow("account entry unavailable")
            << false << QByteArray() << true << QByteArray("Velvarin") << ownerFallback << organizationFallback;
    }

    void ownerAndOrganization()
    {
        QFETCH(bool, accountReadable);
        QFETCH(QByteArray, gecos);
        QFETCH(bool, organizationSet);
        QFETCH(QByteArray, organization);
        QFETCH(QString, owner);
        QFETCH(QString, company);

        setOwnerSource(fixedSource(accountReadable ? std::optional<QByteArray>(gecos) : std::nullopt,
                                   organizationSet ? std::optional<QByteArray>(organization) : std::nullopt));
        QCOMPARE(GetRegisteredOwner(), owner);
        QCOMPARE(GetRegisteredOrganization(), company);
    }

    void everyCallReadsAfresh()
    {
        setOwnerSource(fixedSource(QByteArray("First Owner"), QByteArray("First Company")));
        QCOMPARE(GetRegisteredOwner(), QStringLiteral("First Owner"));
        QCOMPARE(GetRegisteredOrganization(), QStringLiteral("First Company"));
        setOwnerSource(fixedSource(std::nullopt, QByteArray("Second Company")));
        QCOMPARE(GetRegisteredOwner(), ownerFallback);
        QCOMPARE(GetRegisteredOrganization(), organizationFallback);
    }

    void organizationFromTheRealEnvironment()
    {
        const bool wasSet = qEnvironmentVariableIsSet("ORGANIZATION");
        const QByteArray saved = qgetenv("ORGANIZATION");

        qputenv("ORGANIZATION", QByteArray("ООО «Вельварин»"));
        const QString set = GetRegisteredOrganization();
        qunsetenv("ORGANIZATION");
        const QString unset = GetRegisteredOrganization();
        if (wasSet)
            qputenv("ORGANIZATION", saved);

        QCOMPARE(set, QString::fromUtf8("ООО «Вельварин»"));
        QCOMPARE(unset, QString());
    }

    void ownerFromTheRealAccountDatabase()
    {
        // Independent of the account lookup: the entry of this user id in /etc/passwd.
        QFile passwd(QStringLiteral("/etc/passwd"));
        if (!passwd.open(QIODevice::ReadOnly))
            QSKIP("no /etc/passwd");
        const QByteArray uid = QByteArray::number(uint(getuid()));
        std::optional<QByteArray> gecos;
        for (const QByteArray& line : passwd.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(':');
            if (fields.size() >= 5 && fields.at(2) == uid) {
                gecos = fields.at(4);
                break;
            }
        }
        if (!gecos)
            QSKIP("this account is not listed in /etc/passwd");
        QCOMPARE(GetRegisteredOwner(), QString::fromUtf8(gecos->split(',').first()));
    }

    void registryKeyPath()
    {
        QCOMPARE(registeredOwnerKeyPath(true), QStringLiteral("\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"));
        QCOMPARE(registeredOwnerKeyPath(false), QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion"));
    }
};

QTEST_GUILESS_MAIN(TestUnCommon)
#include "tst_registeredowner.moc"
