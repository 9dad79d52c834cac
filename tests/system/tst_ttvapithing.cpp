#include "system/PlatformSystemInfo.h"
#include "system/TtvAPIThing.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>
#include <vector>

using namespace numiva;

class TestTvAPIThing : public QObject {
    Q_OBJECT
private slots:
    void driveLetters_data()
    {
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<QString>("letters");
        QTest::newRow("A, C and D") << 0b1101u << "ACD";
        QTest::newRow("none") << 0u << "";
        QTest::newRow("Z only") << (1u << 25) << "Z";
        QTest::newRow("bits 26 to 31 ignored") << 0xFC000000u << "";
        QTest::newRow("all bits") << 0xFFFFFFFFu << "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    }

    void driveLetters()
    {
        QFETCH(quint32, mask);
        QFETCH(QString, letters);
        QCOMPARE(numiva::driveLetters(mask), letters);
    }

    void osVersionText_data()
    {
        QTest::addColumn<quint32>("platformId");
        QTest::addColumn<quint32>("major");
        QTest::addColumn<quint32>("minor");
        QTest::addColumn<quint32>("build");
        QTest::addColumn<QString>("servicePack");
        QTest::addColumn<QString>("text");

        QTest::newRow("Windows NT 5.1 SP2") << 2u << 5u << 1u << 2600u << "Service Pack 2"
                                            << "Windows NT Version 5.1\r\n (Build 2600: Service Pack 2)";
        QTest::newRow("Win32s") << 0u << 3u << 11u << 0u << "" << "Win32s Version 3.11\r\n (Build 0: )";
        QTest::newRow("Windows 95 build written whole")
            << 1u << 4u << 0u << 0x040003B6u << " A " << "Windows 95 Version 4.0\r\n (Build 67109814:  A )";
        QTest::newRow("unknown platform") << 3u << 10u << 0u << 19045u << ""
                                          << " Version 10.0\r\n (Build 19045: )";
        QTest::newRow("service pack cut at NUL")
            << 2u << 5u << 0u << 2195u << QString::fromUtf8("SP4\0junk", 8) << "Windows NT Version 5.0\r\n (Build 2195: SP4)";
        QTest::newRow("service pack at most 128 characters")
            << 2u << 6u << 0u << 1u << QString(130, QLatin1Char('x'))
            << QString("Windows NT Version 6.0\r\n (Build 1: " + QString(128, QLatin1Char('x')) + ")");
    }

    void osVersionText()
    {
        QFETCH(quint32, platformId);
        QFETCH(quint32, major);
        QFETCH(quint32, minor);
        QFETCH(quint32, build);
        QFETCH(QString, servicePack);
        QFETCH(QString, text);
        QCOMPARE(numiva::osVersionText(numiva::platform::platformName(platformId), major, minor, build, servicePack), text);
    }

    void kibibytes_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<quint32>("kib");
        QTest::newRow("2 GiB") << quint64(2147483648u) << 2097152u;
        QTest::newRow("remainder dropped") << quint64(2047) << 1u;
        QTest::newRow("below 1 KiB") << quint64(1023) << 0u;
        QTest::newRow("largest that fits") << ((quint64(1) << 42) - 1) << 0xFFFFFFFFu;
        QTest::newRow("too large saturates") << (quint64(1) << 50) << 0xFFFFFFFFu;
    }

    void kibibytes()
    {
        QFETCH(quint64, bytes);
        QFETCH(quint32, kib);
        QCOMPARE(numiva::kibibytes(bytes), kib);
    }

    void nameBuffers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("buffer");
        QTest::addColumn<QString>("result");
        QTest::newRow("computer name of 15") << "ABCDEFGHIJKLMNO" << 16 << "ABCDEFGHIJKLMNO";
        QTest::newRow("computer name of 16") << "ABCDEFGHIJKLMNOP" << 16 << "";
        QTest::newRow("user name of 20") << "abcdefghijabcdefghij" << 21 << "abcdefghijabcdefghij";
        QTest::newRow("user name of 21") << "abcdefghijabcdefghijk" << 21 << "";
        QTest::newRow("counted in bytes") << QString::fromUtf8("Пётр-Иванович") << 21 << "";
        QTest::newRow("short Cyrillic fits") << QString::fromUtf8("Пётр") << 21 << QString::fromUtf8("Пётр");
    }

    void nameBuffers()
    {
        QFETCH(QString, name);
        QFETCH(int, buffer);
        QFETCH(QString, result);
        QCOMPARE(numiva::fitBuffer(name, buffer), result);
    }

    void dateTimeText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<QString>("text");
        const QLocale ru(QLocale::Russian, QLocale::Russia);
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QDate date(1985, 12, 25);
        // The time reads as the clock does: no time-zone name after it.
        QTest::newRow("midnight, time left out") << ru << QDateTime(date, QTime(0, 0), Qt::UTC) << "25.12.1985";
        QTest::newRow("milliseconds do not count") << ru << QDateTime(date, QTime(0, 0, 0, 500), Qt::UTC) << "25.12.1985";
        QTest::newRow("one second past midnight") << ru << QDateTime(date, QTime(0, 0, 1), Qt::UTC) << "25.12.1985 00:00:01";
        QTest::newRow("afternoon") << ru << QDateTime(date, QTime(13, 45, 7), Qt::UTC) << "25.12.1985 13:45:07";
        QTest::newRow("afternoon, local time") << ru << QDateTime(date, QTime(13, 45, 7), Qt::LocalTime)
                                               << "25.12.1985 13:45:07";
        QTest::newRow("other short date format") << us << QDateTime(date, QTime(0, 0), Qt::UTC) << "12/25/85";
        QTest::newRow("other long time format") << us << QDateTime(date, QTime(13, 45, 7), Qt::UTC)
                                                << "12/25/85 1:45:07 PM";
    }

    void dateTimeText()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDateTime, dateTime);
        QFETCH(QString, text);
        QCOMPARE(numiva::dateTimeText(dateTime, locale), text);
    }

    void kernelRelease_data()
    {
        QTest::addColumn<QByteArray>("release");
        QTest::addColumn<quint32>("major");
        QTest::addColumn<quint32>("minor");
        QTest::addColumn<quint32>("patch");
        QTest::newRow("Debian") << QByteArray("6.1.0-18-amd64") << 6u << 1u << 0u;
        QTest::newRow("plain") << QByteArray("5.15.153") << 5u << 15u << 153u;
        QTest::newRow("two numbers") << QByteArray("6.8-rc1") << 6u << 8u << 0u;
        QTest::newRow("garbage") << QByteArray("abc") << 0u << 0u << 0u;
    }

    void kernelRelease()
    {
        QFETCH(QByteArray, release);
        QFETCH(quint32, major);
        QFETCH(quint32, minor);
        QFETCH(quint32, patch);
        const platform::KernelRelease r = platform::parseKernelRelease(release);
        QCOMPARE(r.major, major);
        QCOMPARE(r.minor, minor);
        QCOMPARE(r.patch, patch);
    }

    void architectureCodes_data()
    {
        QTest::addColumn<QByteArray>("machine");
        QTest::addColumn<int>("architecture");
        QTest::addColumn<int>("type");
        QTest::newRow("x86_64") << QByteArray("x86_64") << 9 << 8664;
        QTest::newRow("i686") << QByteArray("i686") << 0 << 586;
        QTest::newRow("aarch64") << QByteArray("aarch64") << 12 << 0;
        QTest::newRow("armv7l") << QByteArray("armv7l") << 5 << 0;
        QTest::newRow("riscv64") << QByteArray("riscv64") << 0xFFFF << 0;
    }

    void architectureCodes()
    {
        QFETCH(QByteArray, machine);
        QFETCH(int, architecture);
        QFETCH(int, type);
        QCOMPARE(int(platform::architectureCode(machine)), architecture);
        QCOMPARE(int(platform::processorTypeCode(machine)), type);
    }

    void liveTexts()
    {
        TtvAPIThing api;
        // The kernel's own record of the host name, read without the calls the code uses.
        QFile hostFile(QStringLiteral("/proc/sys/kernel/hostname"));
        QVERIFY(hostFile.open(QIODevice::ReadOnly));
        const QString host = QString::fromLocal8Bit(hostFile.readAll()).trimmed();
        QVERIFY(!host.isEmpty());
        QCOMPARE(api.computerName(), host.size() <= 15 ? host : QString());
        QCOMPARE(api.currentDirectory(), QDir::currentPath());
        QCOMPARE(api.windowsDirectory(), QString());
        QCOMPARE(api.logicalDrives(), QString());  // no drive letters here

        const QString os = api.osVersion();
        const QStringList kernel = QSysInfo::kernelVersion().split(QLatin1Char('.'));
        QVERIFY2(os.startsWith(QStringLiteral("Linux Version %1.%2\r\n (Build ").arg(kernel.value(0), kernel.value(1))),
                 qPrintable(os));
        QVERIFY(os.endsWith(QLatin1Char(')')));
    }

    void tempPathFollowsTheEnvironment()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray saved = qgetenv("TMPDIR");
        const bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(dir.path()));
        const QString temp = TtvAPIThing().tempPath();
        if (wasSet)
            qputenv("TMPDIR", saved);
        else
            qunsetenv("TMPDIR");
        QCOMPARE(temp, dir.path() + QLatin1Char('/'));
    }

    void liveFigures()
    {
        TtvAPIThing api;
        QVERIFY(api.totalPhys() > 0);
        QVERIFY(api.availPhys() <= api.totalPhys());
        QVERIFY(api.memoryLoad() <= 100);
        QVERIFY(api.totalPageFile() >= api.totalPhys());
        QVERIFY(api.availPageFile() <= api.totalPageFile());
        QVERIFY(api.availVirtual() <= api.totalVirtual());
        QVERIFY(api.numberOfProcessors() >= 1);
        QVERIFY(api.activeProcessorMask() != 0);
        const quint32 page = api.pageSize();
        QVERIFY(page >= 4096 && (page & (page - 1)) == 0);
        QCOMPARE(api.allocationGranularity(), page);
        QCOMPARE(api.processorArchitecture(), platform::architectureCode(QSysInfo::currentCpuArchitecture().toLatin1()));
    }

    void readersOutsideTheirRangeGiveZero_data()
    {
        QTest::addColumn<int>("reader");
        QTest::addColumn<int>("index");
        QTest::newRow("memory 0") << 0 << 0;
        QTest::newRow("memory 8") << 0 << 8;
        QTest::newRow("processor 0") << 1 << 0;
        QTest::newRow("processor 4") << 1 << 4;
        QTest::newRow("system -1") << 2 << -1;
        QTest::newRow("system 6") << 2 << 6;
    }

    void readersOutsideTheirRangeGiveZero()
    {
        QFETCH(int, reader);
        QFETCH(int, index);
        TtvAPIThing api;
        const quint32 value = reader == 0 ? api.memoryValue(index)
                              : reader == 1 ? api.processorValue(index)
                                            : api.systemValue(index);
        QCOMPARE(value, 0u);
    }
};

QTEST_GUILESS_MAIN(TestTvAPIThing)
#include "tst_ttvapithing.moc"
