#include "system/TtvAPIThing.h"
#include "system/VersionRecord.h"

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

namespace {

// A record filled with values no stamped file carries, to see that a failed read leaves it alone.
TFileVersionData prefilled()
{
    TFileVersionData d;
    quint32 v = 0xA5A50001u;
    for (quint32* field : {&d.dwSignature, &d.dwStrucVersion, &d.dwFileVersionMS, &d.dwFileVersionLS,
                           &d.dwProductVersionMS, &d.dwProductVersionLS, &d.dwFileFlagsMask, &d.dwFileFlags,
                           &d.dwFileOS, &d.dwFileType, &d.dwFileSubtype})
        *field = v++;
    return d;
}

// --- a small ELF image with a string table and a version record, for damaging on purpose ---

struct ElfSpec {
    bool is64 = true;
    bool bigEndian = false;
    quint64 shoffAdd = 0;           // added to the real e_shoff
    int shentsize = -1;             // -1: the right size
    int shnum = 3;                  // -1: 0 in the header, real count in section 0
    int shstrndx = 1;               // 0xFFFF: escape, real index in section 0
    quint64 namesOffsetAdd = 0;     // added to the string table's sh_offset
    quint64 namesSizeAdd = 0;       // added to the string table's sh_size
    quint64 recordNameAdd = 0;      // added to the record section's sh_name
    quint64 recordOffsetAdd = 0;    // added to the record section's sh_offset
    qint64 recordSizeAdd = 0;       // added to the record section's sh_size
    quint32 recordType = 1;         // SHT_PROGBITS
    const char* recordName = ".numiva_version";
    QByteArray magic = QByteArray("\x7F" "ELF", 4);
    char elfClass = 0;              // 0: from is64
};

constexpr quint32 imageRecord[11] = {0xFEEF04BDu, 0x00010000u, 0x00020003u, 0x00040005u, 0x00060007u, 0x00080009u,
                                     0x3Fu,        0x2u,         0x4u,        0x1u,        0x0u};

void put(QByteArray& bytes, qsizetype at, quint64 value, int width, bool big)
{
    for (int i = 0; i < width; ++i) {
        const int shift = big ? (width - 1 - i) * 8 : i * 8;
        bytes[at + i] = char((value >> shift) & 0xFF);
    }
}

QByteArray makeElf(const ElfSpec& s)
{
    const int headerSize = s.is64 ? 64 : 52;
    const int entry = s.is64 ? 64 : 40;
    const int addr = s.is64 ? 8 : 4;
    QByteArray names("\0.shstrtab\0", 11);
    const qsizetype recordNameAt = names.size();
    names.append(s.recordName);
    names.append('\0');
    const quint64 namesAt = quint64(headerSize);
    const quint64 recordAt = namesAt + quint64(names.size());
    const quint64 shoff = recordAt + 44;

    QByteArray bytes(qsizetype(shoff + 3 * quint64(entry)), '\0');
    bytes.replace(0, 4, s.magic);
    bytes[4] = s.elfClass ? s.elfClass : char(s.is64 ? 2 : 1);
    bytes[5] = char(s.bigEndian ? 2 : 1);
    bytes[6] = 1;
    bytes.replace(qsizetype(namesAt), names.size(), names);
    for (int w = 0; w < 11; ++w)
        put(bytes, qsizetype(recordAt) + w * 4, imageRecord[w], 4, s.bigEndian);

    const bool big = s.bigEndian;
    put(bytes, s.is64 ? 0x28 : 0x20, shoff + s.shoffAdd, addr, big);
    put(bytes, s.is64 ? 0x3A : 0x2E, quint64(s.shentsize < 0 ? entry : s.shentsize), 2, big);
    put(bytes, s.is64 ? 0x3C : 0x30, quint64(s.shnum < 0 ? 0 : s.shnum), 2, big);
    put(bytes, s.is64 ? 0x3E : 0x32, quint64(s.shstrndx), 2, big);

    const int offsetAt = s.is64 ? 24 : 16;
    const int sizeAt = s.is64 ? 32 : 20;
    const int linkAt = s.is64 ? 40 : 24;
    auto section = [&](int index, quint64 name, quint64 type, quint64 offset, quint64 size, quint64 link) {
        const qsizetype at = qsizetype(shoff) + index * entry;
        put(bytes, at, name, 4, big);
        put(bytes, at + 4, type, 4, big);
        put(bytes, at + offsetAt, offset, addr, big);
        put(bytes, at + sizeAt, size, addr, big);
        put(bytes, at + linkAt, link, 4, big);
    };
    section(0, 0, 0, 0, s.shnum < 0 ? 3 : 0, s.shstrndx == 0xFFFF ? 1 : 0);
    section(1, 1, 3, namesAt + s.namesOffsetAdd, quint64(names.size()) + s.namesSizeAdd, 0);
    section(2, quint64(recordNameAt) + s.recordNameAdd, s.recordType, recordAt + s.recordOffsetAdd,
            quint64(44 + s.recordSizeAdd), 0);
    return bytes;
}

bool readImage(const QByteArray& bytes, TFileVersionData& data)
{
    // An exactly sized copy, so that a read past the end is caught by the address sanitizer.
    std::vector<unsigned char> exact(bytes.begin(), bytes.end());
    return readVersionRecord(exact.data(), qint64(exact.size()), data);
}

QString fixturePath(const char* path)
{
    return QString::fromLocal8Bit(path);
}

}  // namespace

class TestVersionRecord : public QObject {
    Q_OBJECT
private slots:
    void stampedFileVersion_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("executable, 64-bit little-endian") << fixturePath(NUMIVA_VERSION_FIXTURE);
#ifdef NUMIVA_VERSION_FIXTURE_ELF32_LE
        QTest::newRow("object, 32-bit little-endian") << fixturePath(NUMIVA_VERSION_FIXTURE_ELF32_LE);
        QTest::newRow("object, 32-bit big-endian") << fixturePath(NUMIVA_VERSION_FIXTURE_ELF32_BE);
        QTest::newRow("object, 64-bit big-endian") << fixturePath(NUMIVA_VERSION_FIXTURE_ELF64_BE);
#endif
    }

    void stampedFileVersion()
    {
        QFETCH(QString, path);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        TtvAPIThing api;
        TFileVersionData data = prefilled();
        api.GetFileVersion(path, data);

        // Version 1.1.126.4343.
        QCOMPARE(data.dwFileVersionMS, 65537u);
        QCOMPARE(data.dwFileVersionLS, 8261879u);
        QCOMPARE(data.dwFileVersionMS >> 16, 1u);
        QCOMPARE(data.dwFileVersionMS & 0xFFFF, 1u);
        QCOMPARE(data.dwFileVersionLS >> 16, 126u);
        QCOMPARE(data.dwFileVersionLS & 0xFFFF, 4343u);
        QCOMPARE(data.dwSignature, 0xFEEF04BDu);
        QCOMPARE(data.dwStrucVersion, 0x00010000u);
        QCOMPARE(data.dwProductVersionMS, 65537u);
        QCOMPARE(data.dwProductVersionLS, 8261879u);
        QCOMPARE(data.dwFileFlagsMask, 0x3Fu);
        QCOMPARE(data.dwFileFlags, 0u);
        QCOMPARE(data.dwFileOS, 0u);
        QCOMPARE(data.dwFileType, 1u);  // an application
        QCOMPARE(data.dwFileSubtype, 0u);
    }

    void fileWithoutRecordLeavesDataUnchanged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("text file") << "text";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("directory") << "directory";
        QTest::newRow("ELF without a record") << "self";
        QTest::newRow("truncated to 15 bytes") << "cut:15";
        QTest::newRow("truncated after the ELF header") << "cut:64";
        QTest::newRow("truncated to half") << "half";
        QTest::newRow("truncated by one byte") << "less1";
    }

    void fileWithoutRecordLeavesDataUnchanged()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path = dir.filePath(QStringLiteral("file"));

        if (kind == QLatin1String("missing")) {
            path = dir.filePath(QStringLiteral("nothing-here"));
        } else if (kind == QLatin1String("text")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\x7F" "ELF is how such files begin, but this one is plain text.\n");
        } else if (kind == QLatin1String("empty")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("directory")) {
            path = dir.path();
        } else if (kind == QLatin1String("self")) {
            path = QCoreApplication::applicationFilePath();
        } else {
            QFile fixture(fixturePath(NUMIVA_VERSION_FIXTURE));
            QVERIFY(fixture.open(QIODevice::ReadOnly));
            const QByteArray whole = fixture.readAll();
            qsizetype keep = 0;
            if (kind == QLatin1String("half"))
                keep = whole.size() / 2;
            else if (kind == QLatin1String("less1"))
                keep = whole.size() - 1;
            else
                keep = kind.mid(4).toInt();
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(whole.left(keep)), keep);
        }

        TtvAPIThing api;
        const TFileVersionData before = prefilled();
        TFileVersionData data = before;
        api.GetFileVersion(path, data);
        QVERIFY(data == before);
    }

    void damagedImages_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("readable");

        QTest::newRow("sound, 64-bit little-endian") << makeElf({}) << true;
        ElfSpec be32;
        be32.is64 = false;
        be32.bigEndian = true;
        QTest::newRow("sound, 32-bit big-endian") << makeElf(be32) << true;
        ElfSpec extended;
        extended.shnum = -1;
        extended.shstrndx = 0xFFFF;
        QTest::newRow("sound, counts kept in section 0") << makeElf(extended) << true;

        auto bad = [](const char* name, auto change) {
            ElfSpec s;
            change(s);
            QTest::newRow(name) << makeElf(s) << false;
        };
        bad("not ELF", [](ElfSpec& s) { s.magic = QByteArray("\x7F" "ELG", 4); });
        bad("unknown class", [](ElfSpec& s) { s.elfClass = 3; });
        bad("section table past the end", [](ElfSpec& s) { s.shoffAdd = 1; });
        bad("section table far past the end", [](ElfSpec& s) { s.shoffAdd = quint64(1) << 62; });
        bad("section entries too small", [](ElfSpec& s) { s.shentsize = 16; });
        bad("more sections than the file holds", [](ElfSpec& s) { s.shnum = 4; });
        bad("string table index out of range", [](ElfSpec& s) { s.shstrndx = 3; });
        bad("string table past the end", [](ElfSpec& s) { s.namesOffsetAdd = 1000; });
        bad("string table size past the end", [](ElfSpec& s) { s.namesSizeAdd = quint64(1) << 40; });
        bad("record name outside the string table", [](ElfSpec& s) { s.recordNameAdd = 100; });
        bad("record name only a prefix", [](ElfSpec& s) { s.recordName = ".numiva_versions"; });
        bad("record shorter than 44 bytes", [](ElfSpec& s) { s.recordSizeAdd = -1; });
        bad("record data past the end", [](ElfSpec& s) { s.recordOffsetAdd = 1000; });
        bad("record without data in the file", [](ElfSpec& s) { s.recordType = 8; });
        QTest::newRow("cut inside the header") << makeElf({}).left(40) << false;
    }

    void damagedImages()
    {
        QFETCH(QByteArray, image);
        QFETCH(bool, readable);

        const TFileVersionData before = prefilled();
        TFileVersionData data = before;
        QCOMPARE(readImage(image, data), readable);
        if (readable) {
            QCOMPARE(data.dwSignature, imageRecord[0]);
            QCOMPARE(data.dwFileVersionMS, imageRecord[2]);
            QCOMPARE(data.dwFileVersionLS, imageRecord[3]);
            QCOMPARE(data.dwFileType, imageRecord[9]);
        } else {
            QVERIFY(data == before);
        }
    }

    void randomDamageNeverReadsOutside()
    {
        // Bytes of the real fixture's file header and section table are changed at random; the
        // reader either finds a record or leaves the data alone, and never reads outside the image
        // (the sanitizer build checks the latter).
        QFile fixture(fixturePath(NUMIVA_VERSION_FIXTURE));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QByteArray whole = fixture.readAll();
        QVERIFY(whole.size() > 4096);
        const quint64 shoff = qFromLittleEndian<quint64>(whole.constData() + 0x28);
        QVERIFY(shoff < quint64(whole.size()));

        QRandomGenerator random(20240611);
        int found = 0;
        for (int round = 0; round < 3000; ++round) {
            QByteArray image = whole;
            const int changes = 1 + int(random.bounded(4));
            for (int c = 0; c < changes; ++c) {
                const bool header = random.bounded(2) == 0;
                const qsizetype at = header ? qsizetype(random.bounded(64))
                                            : qsizetype(shoff) + qsizetype(random.bounded(quint32(whole.size() - qsizetype(shoff))));
                image[at] = char(random.bounded(256));
            }
            if (random.bounded(8) == 0)
                image.truncate(qsizetype(random.bounded(quint32(image.size()))));
            const TFileVersionData before = prefilled();
            TFileVersionData data = before;
            if (readImage(image, data))
                ++found;
            else
                QVERIFY(data == before);
        }
        QVERIFY(found > 0);  // damage elsewhere in the table leaves the record readable
    }
};

QTEST_GUILESS_MAIN(TestVersionRecord)
#include "tst_versionrecord.moc"
