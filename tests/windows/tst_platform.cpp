// The Windows platform layer against the real Windows calls (run under Wine by
// scripts/windows/test.sh): registered owner from the registry, the version resource, system
// facts, the user's date format, the shell's "open", writing files, and no settings kept.
#include "dialogs/SaveDialog.h"
#include "dialogs/SaveFileDialog.h"
#include "harness/SeamGuard.h"
#include "system/CodePage1251.h"
#include "system/FontSetup.h"
#include "system/RegisteredOwner.h"
#include "system/SafeFileWrite.h"
#include "system/ShellOpen.h"
#include "system/SystemDateFormat.h"
#include "system/TtvAPIThing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include <windows.h>

using namespace numiva;

namespace {

// The key under HKEY_LOCAL_MACHINE that holds RegisteredOwner and RegisteredOrganization.
// readValue and writeValue open it directly, without the leading backslash the program's own key
// path carries.
const wchar_t kOwnerKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// A registry value as stored: its type and raw bytes.
struct RegValue {
    // The type code is passed as is to RegSetValueExW. The tests set text and non-text types to
    // see how the program's readers treat each one.
    DWORD type = REG_SZ;
    // The byte count of the stored data is this array's size, so text written without a closing
    // NUL is stored without one.
    QByteArray data;
};

// Each wchar_t is two bytes on Windows, so L"Anna" gives 10 bytes with the NUL and 8 without.
QByteArray wideBytes(const std::wstring& text, bool withNul = true)
{
    // c_str() always ends in a NUL, so size()+1 characters stay in bounds. A NUL placed inside a
    // std::wstring built with an explicit length is kept.
    return QByteArray(reinterpret_cast<const char*>(text.c_str()),
                      qsizetype((text.size() + (withNul ? 1 : 0)) * sizeof(wchar_t)));
}

// Returns the value's type and bytes, or nothing when the key or the value cannot be read.
// initTestCase keeps these results so that cleanupTestCase can restore each value or delete it.
std::optional<RegValue> readValue(const wchar_t* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kOwnerKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    std::optional<RegValue> result;
    // The first query passes no buffer and only learns the byte size. The second query fills a
    // buffer of that size.
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        QByteArray data(qsizetype(size), '\0');
        // The second call updates size, so left() trims the buffer to the bytes actually returned.
        if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) == ERROR_SUCCESS)
            result = RegValue{type, data.left(qsizetype(size))};
    }
    // Reached on every path after the key was opened, whether or not the value was found.
    RegCloseKey(key);
    return result;
}

// Writes (or, with nothing, deletes) a value of the owner key.
bool writeValue(const wchar_t* name, const std::optional<RegValue>& value)
{
    // Opens the key with set rights only, creating it when missing. If that fails, nothing is
    // written and false is returned.
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kOwnerKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LSTATUS status;
    if (value)
        status = RegSetValueExW(key, name, 0, value->type, reinterpret_cast<const BYTE*>(value->data.constData()),
                                DWORD(value->data.size()));
    else {
        status = RegDeleteValueW(key, name);
        // Deleting a value that is already absent counts as success. Restoring an originally
        // missing value and the "no organization value" row both rely on this.
        if (status == ERROR_FILE_NOT_FOUND)
            status = ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

// The executable whose version resource the version tests read, converted from the UTF-8 bytes of
// NUMIVA_VERSION_FIXTURE.
QString fixturePath()
{
    return QString::fromUtf8(NUMIVA_VERSION_FIXTURE);
}

// Wine's ntdll exports wine_get_version; Windows' does not.
bool runsUnderWine()
{
    // ntdll.dll is mapped in every Windows process, so GetModuleHandleW finds it without loading
    // anything. Only the export's presence is checked.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

}  // namespace

// Declares std::optional<RegValue> as a Qt meta-type so it can serve as a QTest data column and be
// read back by QFETCH.
Q_DECLARE_METATYPE(std::optional<RegValue>)

class TestWindowsPlatform : public QObject {
    Q_OBJECT

    test::SeamGuard seams_;  // no box reaches the screen
    // The owner and organization as found before any test ran, or nothing if absent.
    // cleanupTestCase writes them back, and ownerWrittenByRegAdd reads the saved owner.
    std::optional<RegValue> savedOwner_;
    std::optional<RegValue> savedOrganization_;

private slots:
    // Code page 1251 as Windows converts it, every byte both ways.
    void codePage1251AsWindowsConvertsIt()
    {
        // For all 256 bytes, Windows decodes the byte to one UTF-16 unit and the program's table
        // must agree. Windows then encodes that unit back, and the program's reverse table must
        // give the same byte.
        for (int byte = 0; byte < 256; ++byte) {
            const char in = static_cast<char>(byte);
            wchar_t out = 0;
            QCOMPARE(MultiByteToWideChar(1251, 0, &in, 1, &out, 1), 1);
            QCOMPARE(int(windows1251Char(static_cast<unsigned char>(byte))), int(out));
            char back = 0;
            BOOL defaulted = FALSE;
            // WC_NO_BEST_FIT_CHARS keeps Windows from substituting a look-alike character, so
            // defaulted reports any character that code page 1251 cannot hold exactly.
            QCOMPARE(WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, &out, 1, &back, 1, nullptr, &defaulted), 1);
            QVERIFY(!defaulted);
            QCOMPARE(windows1251Byte(static_cast<char16_t>(out)), int(static_cast<unsigned char>(back)));
        }
        // U+00E9 has no byte in code page 1251. Windows falls back to its default character, and
        // the program's table must answer -1.
        const wchar_t eAcute = 0x00E9;
        char byte = 0;
        BOOL defaulted = FALSE;
        WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, &eAcute, 1, &byte, 1, nullptr, &defaulted);
        QVERIFY(defaulted);
        QCOMPARE(windows1251Byte(eAcute), -1);
    }

    // QTest runs this before every other slot, even the code-page test declared above it, so the
    // registry is saved before any owner test writes to it.
    void initTestCase()
    {
        savedOwner_ = readValue(L"RegisteredOwner");
        savedOrganization_ = readValue(L"RegisteredOrganization");
    }

    // Runs after the last test. Write failures are ignored here because no test is left to fail.
    void cleanupTestCase()
    {
        writeValue(L"RegisteredOwner", savedOwner_);
        writeValue(L"RegisteredOrganization", savedOrganization_);
    }

    // --- registered owner and organization ---

    void ownerKeyIsTheNTOne()
    {
        // The build must take the NT branch, and the key path must then name the NT key with a
        // leading backslash.
        QVERIFY(IsWindowsNT);
        QCOMPARE(registeredOwnerKeyPath(IsWindowsNT), QStringLiteral("\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"));
    }

    // Each row gives the stored owner and organization, where nothing means the value is deleted,
    // followed by the text the program must read back.
    void ownerFromTheRegistry_data()
    {
        QTest::addColumn<std::optional<RegValue>>("owner");
        QTest::addColumn<std::optional<RegValue>>("organization");
        QTest::addColumn<QString>("expectedOwner");
        QTest::addColumn<QString>("expectedOrganization");

        QTest::newRow("Cyrillic texts") << std::optional(RegValue{REG_SZ, wideBytes(L"Иван Петров")})
                                        << std::optional(RegValue{REG_SZ, wideBytes(L"ООО «Ромашка»")})
                                        << QStringLiteral("Иван Петров") << QStringLiteral("ООО «Ромашка»");
        QTest::newRow("no organization value") << std::optional(RegValue{REG_SZ, wideBytes(L"Anna")})
                                               << std::optional<RegValue>() << QStringLiteral("Anna") << QString();
        // A REG_SZ of zero bytes and one holding only a NUL must both read as empty text.
        QTest::newRow("empty values") << std::optional(RegValue{REG_SZ, QByteArray()})
                                      << std::optional(RegValue{REG_SZ, wideBytes(L"")}) << QString() << QString();
        // The explicit length of 9 keeps the embedded NUL, so 20 bytes are stored. Only the part
        // before the NUL must come back.
        QTest::newRow("NUL in the middle")
            << std::optional(RegValue{REG_SZ, wideBytes(std::wstring(L"Anna\0Berg", 9))})
            << std::optional(RegValue{REG_SZ, wideBytes(L"Org")}) << QStringLiteral("Anna") << QStringLiteral("Org");
        // The values are stored without a terminator, 8 and 6 bytes, and must still read whole.
        QTest::newRow("no closing NUL") << std::optional(RegValue{REG_SZ, wideBytes(L"Anna", false)})
                                        << std::optional(RegValue{REG_SZ, wideBytes(L"Org", false)})
                                        << QStringLiteral("Anna") << QStringLiteral("Org");
        // REG_EXPAND_SZ counts as text, but its %...% references must come back as written, not
        // expanded.
        QTest::newRow("REG_EXPAND_SZ stays unexpanded")
            << std::optional(RegValue{REG_EXPAND_SZ, wideBytes(L"%USERNAME%")})
            << std::optional(RegValue{REG_EXPAND_SZ, wideBytes(L"%WINDIR%\\Org")}) << QStringLiteral("%USERNAME%")
            << QStringLiteral("%WINDIR%\\Org");
    }

    // Both values are written before either is read. A failed write stops the row before any read.
    void ownerFromTheRegistry()
    {
        QFETCH(std::optional<RegValue>, owner);
        QFETCH(std::optional<RegValue>, organization);
        QVERIFY(writeValue(L"RegisteredOwner", owner));
        QVERIFY(writeValue(L"RegisteredOrganization", organization));
        QFETCH(QString, expectedOwner);
        QFETCH(QString, expectedOrganization);
        QCOMPARE(GetRegisteredOwner(), expectedOwner);
        QCOMPARE(GetRegisteredOrganization(), expectedOrganization);
    }

    // The second read must see the second write, so the owner cannot be remembered between calls.
    void everyCallReadsAfresh()
    {
        QVERIFY(writeValue(L"RegisteredOwner", RegValue{REG_SZ, wideBytes(L"First")}));
        QCOMPARE(GetRegisteredOwner(), QStringLiteral("First"));
        QVERIFY(writeValue(L"RegisteredOwner", RegValue{REG_SZ, wideBytes(L"Second")}));
        QCOMPARE(GetRegisteredOwner(), QStringLiteral("Second"));
    }

    // Non-text value types, each with valid data of its type: a 4-byte DWORD, a multi-string and
    // two raw bytes.
    void otherTypesRaiseTheError_data()
    {
        QTest::addColumn<RegValue>("value");
        const DWORD number = 7;
        QTest::newRow("REG_DWORD") << RegValue{REG_DWORD, QByteArray(reinterpret_cast<const char*>(&number), 4)};
        // The explicit length of 4 plus wideBytes' NUL gives 10 bytes: "a", "b" and the closing
        // empty string.
        QTest::newRow("REG_MULTI_SZ") << RegValue{REG_MULTI_SZ, wideBytes(std::wstring(L"a\0b\0", 4))};
        QTest::newRow("REG_BINARY") << RegValue{REG_BINARY, QByteArray("\x01\x02", 2)};
    }

    // Only the organization gets the wrong type. The owner is valid text and must still be read,
    // so the error belongs to that one value.
    void otherTypesRaiseTheError()
    {
        QFETCH(RegValue, value);
        QVERIFY(writeValue(L"RegisteredOrganization", value));
        QVERIFY(writeValue(L"RegisteredOwner", RegValue{REG_SZ, wideBytes(L"Anna")}));
        QCOMPARE(GetRegisteredOwner(), QStringLiteral("Anna"));
        // GetRegisteredOrganization must throw RegistryError. Returning normally fails the row,
        // and the message must name the value exactly.
        try {
            GetRegisteredOrganization();
            QFAIL("no error for a value of another type");
        } catch (const RegistryError& error) {
            QCOMPARE(QString::fromStdString(error.what()), QStringLiteral("Invalid data type for 'RegisteredOrganization'"));
        }
    }

    // The value written by the test runner with "wine reg add" before this test started.
    void ownerWrittenByRegAdd()
    {
        // The expected owner comes from the environment. Without it, the test cannot know what was
        // written, so it skips.
        const QString expected = qEnvironmentVariable("NUMIVA_TEST_REG_OWNER");
        if (expected.isEmpty())
            QSKIP("run by scripts/windows/test.sh, which sets the owner with wine reg add first");
        // savedOwner_ holds the bytes read in initTestCase, before any test overwrote the value.
        // They are read as a NUL-terminated wide string.
        QCOMPARE(QString::fromStdWString(std::wstring(reinterpret_cast<const wchar_t*>(savedOwner_->data.constData()))),
                 expected);
        // Earlier tests overwrote the owner, so the runner's value is written back before the
        // program reads it.
        QVERIFY(writeValue(L"RegisteredOwner", savedOwner_));
        QCOMPARE(GetRegisteredOwner(), expected);
    }

    // --- the version resource ---

    void versionFromTheResource()
    {
        // Zero-initialized, so any field GetFileVersion does not set reads as zero.
        TFileVersionData data{};
        TtvAPIThing().GetFileVersion(fixturePath(), data);
        // 0xFEEF04BD is the signature Windows keeps at the start of the fixed version block.
        QCOMPARE(data.dwSignature, 0xFEEF04BDu);
        // The high 16 bits hold the first number and the low 16 bits the second: 65537 is
        // 1×65536+1, and 8261879 is 126×65536+4343.
        QCOMPARE(data.dwFileVersionMS, 65537u);    // 1.1
        QCOMPARE(data.dwFileVersionLS, 8261879u);  // 126.4343
        QCOMPARE(data.dwProductVersionMS, 65537u);
        QCOMPARE(data.dwProductVersionLS, 8261879u);
        QCOMPARE(data.dwFileOS, 0x40004u);  // NT, 32-bit Windows API
        QCOMPARE(data.dwFileType, 1u);      // application
    }

    // An absolute path with backslashes must give the same version as the fixture path as given.
    void versionOfABackslashPath()
    {
        TFileVersionData data{};
        TtvAPIThing().GetFileVersion(QDir::toNativeSeparators(QFileInfo(fixturePath()).absoluteFilePath()), data);
        QCOMPARE(data.dwFileVersionLS, 8261879u);
    }

    // Inputs with no version resource. The test body turns the "text" and "folder" markers into
    // real paths in a fresh temporary directory.
    void fileWithoutResourceLeavesDataUnchanged_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("missing file") << QStringLiteral("C:/no/such/file.exe");
        QTest::newRow("text file") << QStringLiteral("text");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("empty name") << QString();
    }

    void fileWithoutResourceLeavesDataUnchanged()
    {
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A file named .exe that starts with MZ but has no further executable structure, so it
        // holds no resource to find.
        if (fileName == QStringLiteral("text")) {
            fileName = dir.filePath(QStringLiteral("plain.exe"));
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("MZ but nothing more");
        } else if (fileName == QStringLiteral("folder")) {
            fileName = dir.path();
        }
        // Fields are set to distinct non-zero values, so an overwrite, even with zeros, shows in
        // the comparisons below.
        TFileVersionData data;
        data.dwSignature = 0x12345678;
        data.dwFileVersionMS = 0xA5A5A5A5;
        data.dwFileVersionLS = 7;
        data.dwFileType = 99;
        // The copy taken before the call is the reference each field must still equal afterwards.
        const TFileVersionData before = data;
        TtvAPIThing().GetFileVersion(fileName, data);
        QCOMPARE(data.dwSignature, before.dwSignature);
        QCOMPARE(data.dwFileVersionMS, before.dwFileVersionMS);
        QCOMPARE(data.dwFileVersionLS, before.dwFileVersionLS);
        QCOMPARE(data.dwFileType, before.dwFileType);
        QCOMPARE(data.dwFileOS, before.dwFileOS);
    }

    // --- system facts ---

    void computerName()
    {
        // The environment gives the expected name. A 15-character name plus its NUL fills the 16
        // bytes exactly.
        const QString expected = qEnvironmentVariable("COMPUTERNAME");
        QVERIFY(!expected.isEmpty());
        // Longer names do not fit the 16-byte buffer and give the empty text.
        QCOMPARE(TtvAPIThing().computerName(), expected.size() <= 15 ? expected : QString());
    }

    void userName()
    {
        const QString expected = qEnvironmentVariable("USERNAME");
        // Names of up to 20 characters must come back whole, and longer ones as empty text.
        QCOMPARE(TtvAPIThing().userName(), expected.size() <= 20 ? expected : QString());
    }

    // Checks one letter per drive: the system drive must be among them, the letters must be in
    // ascending order, and each must have a root that is a directory.
    void logicalDrives()
    {
        const QString drives = TtvAPIThing().logicalDrives();
        // SystemDrive has the form C:, so its first character, upper-cased, is the letter to look
        // for.
        const QString system = qEnvironmentVariable("SystemDrive").left(1).toUpper();
        QVERIFY2(drives.contains(system), qPrintable(drives));
        QString sorted = drives;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(drives, sorted);
        for (const QChar letter : drives)
            QVERIFY2(QFileInfo(QString(letter) + QStringLiteral(":/")).isDir(), qPrintable(QString(letter)));
    }

    void osVersion()
    {
        const QString text = TtvAPIThing().osVersion();
        // The text has exactly two lines joined by CR LF: the version line and the build line.
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("Windows NT Version ")), qPrintable(text));
        // 19 is the length of "Windows NT Version ", so mid(19) leaves major.minor. For example,
        // 6.1 splits into 6 and 1, and the major number must be at least 5.
        const QStringList numbers = lines[0].mid(19).split(u'.');
        QCOMPARE(numbers.size(), 2);
        QVERIFY(numbers[0].toUInt() >= 5);
        QVERIFY2(lines[1].startsWith(QStringLiteral(" (Build ")) && lines[1].endsWith(u')'), qPrintable(text));
    }

    void directories()
    {
        const TtvAPIThing api;
        const QString windows = qEnvironmentVariable("windir");
        // The comparisons ignore letter case: the Windows directory against windir, the system
        // directory against windir\system32, and the current directory against Qt's, in native
        // separators.
        QCOMPARE(api.windowsDirectory().toLower(), windows.toLower());
        QCOMPARE(api.systemDirectory().toLower(), (windows + QStringLiteral("\\system32")).toLower());
        QCOMPARE(api.currentDirectory().toLower(), QDir::toNativeSeparators(QDir::currentPath()).toLower());
        const QString temp = api.tempPath();
        // The temporary path must end in a backslash and name an existing directory.
        QVERIFY2(temp.endsWith(u'\\'), qPrintable(temp));
        QVERIFY(QFileInfo(temp).isDir());
    }

    void figures()
    {
        const TtvAPIThing api;
        // Memory figures are only checked for plausibility. memoryLoad is a percentage, so it is
        // at most 100.
        QVERIFY(api.totalPhys() > 0);
        QVERIFY(api.availPhys() <= api.totalPhys());
        QVERIFY(api.memoryLoad() <= 100);
        QCOMPARE(api.processorArchitecture(), quint16(9));  // x64
        QVERIFY(api.numberOfProcessors() >= 1);
        // 4096-byte pages and 64 KiB allocation granularity are the fixed values of x64 Windows.
        QVERIFY(api.pageSize() == 4096);
        QVERIFY(api.allocationGranularity() == 65536);
    }

    // --- the user's date format (from the Windows locale, which follows LANG under Wine) ---

    void shortDateFormat()
    {
        // LANG selects the expectation. Russian and German give day-month-year with dots, US
        // English month-day-year with slashes, and any other locale skips.
        const QByteArray lang = qgetenv("LANG");
        const DateFormat format = systemDateFormat();
        if (lang.startsWith("ru")) {
            QCOMPARE(format.order, DateOrder::DayMonthYear);
            QCOMPARE(QString::fromStdString(format.separator), QStringLiteral("."));
        } else if (lang.startsWith("en_US")) {
            QCOMPARE(format.order, DateOrder::MonthDayYear);
            QCOMPARE(QString::fromStdString(format.separator), QStringLiteral("/"));
        } else if (lang.startsWith("de")) {
            QCOMPARE(format.order, DateOrder::DayMonthYear);
            QCOMPARE(QString::fromStdString(format.separator), QStringLiteral("."));
        } else {
            QSKIP("no expectation for this locale");
        }
    }

    // --- fonts ---

    // Wine names its menu and dialog font "MS Shell Dlg", an alias that only the system resolves;
    // Qt gets the face it stands for (or, where that face is missing, the program's stand-ins)
    // rather than an unrelated serif default.
    void dialogFontAliasReachesARealFace()
    {
        // Each alias comes as a pair of alias and face. The MS Shell Dlg entry must exist and name
        // one face, not a comma-separated list.
        const auto aliases = systemFontAliases();
        const auto shellDlg = std::find_if(aliases.begin(), aliases.end(), [](const auto& alias) {
            return alias.first == QStringLiteral("MS Shell Dlg");
        });
        QVERIFY(shellDlg != aliases.end());
        QVERIFY(!shellDlg->second.contains(u','));
        // The substitutes are installed before the QFontInfo lookups, which resolve both MS Shell
        // Dlg and MS Shell Dlg 2.
        installFontSubstitutes();
        const QString face = QFontInfo(QFont(QStringLiteral("MS Shell Dlg"))).family();
        QStringList wanted = fontSubstitutes();
        // The acceptable faces are the aliased face, then the program's substitutes. When the
        // aliased face is installed, it must be the one chosen.
        wanted.prepend(shellDlg->second);
        QVERIFY2(wanted.contains(face), qPrintable(face));
        QVERIFY2(wanted.contains(QFontInfo(QFont(QStringLiteral("MS Shell Dlg 2"))).family()), qPrintable(face));
        if (QFontDatabase::hasFamily(shellDlg->second))
            QCOMPARE(face, shellDlg->second);
    }

    // --- the shell's "open" ---

    void shellOpenTargets_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("target");
        // Local files become native paths with backslashes and keep their blanks. Other URLs keep
        // their text, with non-ASCII query characters percent-encoded in UTF-8.
        QTest::newRow("local file") << QUrl::fromLocalFile(QStringLiteral("C:/Program Files/Numiva/numiva.chm"))
                                    << QStringLiteral("C:\\Program Files\\Numiva\\numiva.chm");
        QTest::newRow("web") << QUrl(QStringLiteral("http://www.velvarin.example/"))
                             << QStringLiteral("http://www.velvarin.example/");
        QTest::newRow("mail, Cyrillic subject")
            << QUrl(QStringLiteral("mailto:team@numiva.example?subject=Отзыв"))
            << QStringLiteral("mailto:team@numiva.example?subject=%D0%9E%D1%82%D0%B7%D1%8B%D0%B2");
    }

    void shellOpenTargets()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, target);
        QCOMPARE(shellOpenTarget(url), target);
    }

    // The shell runs what it is given with the program registered for the file's type: a batch
    // file is run by the command interpreter, which leaves a mark.
    void shellOpensAFile()
    {
        // Both the directory and the script name contain a blank, so the path must reach the shell
        // as one target.
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/numiva shell XXXXXX"));  // a blank in the path
        QVERIFY(dir.isValid());
        const QString mark = dir.filePath(QStringLiteral("opened.txt"));
        const QString script = dir.filePath(QStringLiteral("open me.bat"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The batch file writes "opened" into the mark file. The mark's path is quoted because of
        // the blank and written in the local 8-bit encoding.
        file.write("@echo opened> \"" + QDir::toNativeSeparators(mark).toLocal8Bit() + "\"\r\n");
        file.close();
        QVERIFY(shellOpen(QUrl::fromLocalFile(script)));
        // The batch file runs in another process, so the mark is polled for up to 30 seconds
        // rather than checked at once.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(mark), 30000);
    }

    void shellRefusesAMissingFile()
    {
        // A path that does not exist and an empty URL must both give false.
        QVERIFY(!shellOpen(QUrl::fromLocalFile(QStringLiteral("C:/no/such/file.numiva-nothing"))));
        QVERIFY(!shellOpen(QUrl()));
    }

    // --- nothing kept between runs ---

    // Qt's file dialog keeps its state in the registry (HKCU\Software\QtProject) unless told
    // otherwise: the program's save dialog, made, confirmed and gone, leaves no key there.
    void saveDialogWritesNoSettings()
    {
        // Removes any QtProject key left before, so a key found afterwards can only come from this
        // dialog. The result is ignored because the key may not exist.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\QtProject");
        QTemporaryDir dir;
        {
            // The dialog lives in this block, so it is made, accepted and destroyed before the
            // registry is checked.
            SaveDialog save(nullptr, QStringLiteral("Сохранить как"), {QStringLiteral("Файлы RTF (*.rtf)")}, {QStringLiteral("rtf")});
            const auto dialog = save.createDialog();
            dialog->setDirectory(dir.path());
            dialog->setTypedText(QStringLiteral("отчёт.rtf"));
            dialog->accept();
            // The chosen file must be the set directory joined with the typed name.
            QCOMPARE(dialog->chosenFile(), dir.filePath(QStringLiteral("отчёт.rtf")));
        }
        HKEY key = nullptr;
        // The key is closed if it opened, so no handle is left. The open must have failed with
        // file-not-found.
        const LONG opened = RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\QtProject", 0, KEY_READ, &key);
        if (opened == ERROR_SUCCESS)
            RegCloseKey(key);
        QCOMPARE(opened, LONG(ERROR_FILE_NOT_FOUND));
    }

    // --- writing files ---

    // An existing file is replaced whole, with nothing left beside it.
    void replacesAFile()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("отчёт.txt"));
        QFile old(fileName);
        // The old file is 5000 bytes and the new content much shorter, so writing over the old
        // bytes in place would leave some of them behind.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(QByteArray(5000, 'x')) == 5000);
        old.close();
        QString error;
        QVERIFY2(writeFileSafely(fileName, "новый отчёт", &error), qPrintable(error));
        QFile now(fileName);
        QVERIFY(now.open(QIODevice::ReadOnly));
        QCOMPARE(now.readAll(), QByteArray("новый отчёт"));
        // Hidden files are listed too, so a leftover temporary file would show. Only the target
        // may remain.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList(QStringLiteral("отчёт.txt")));
    }

    // A file another program holds open without sharing cannot be replaced or written: the message
    // says so truthfully, and the file keeps its bytes.
    void fileInUseIsKept()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("занят.rtf"));
        QFile old(fileName);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        const std::wstring native = QDir::toNativeSeparators(fileName).toStdWString();
        // Share mode 0 refuses every other open of the file, in this process too, until the handle
        // is closed. writeFileSafely runs while it is held.
        HANDLE held = CreateFileW(native.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(held != INVALID_HANDLE_VALUE);
        QString error;
        const bool written = writeFileSafely(fileName, "new", &error);
        // The handle is closed before the checks, since a failed check returns at once and would
        // leave the file locked.
        CloseHandle(held);
        QVERIFY(!written);
        // The message must start with the native path in quotes and end with the sentence saying
        // the old file is unchanged. The reason in between is not fixed here.
        QVERIFY2(error.startsWith(QStringLiteral("Не удалось сохранить файл \"%1\": ").arg(QDir::toNativeSeparators(fileName))),
                 qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral(" Прежний файл остался без изменений.")), qPrintable(error));
        QFile now(fileName);
        QVERIFY(now.open(QIODevice::ReadOnly));
        QCOMPARE(now.readAll(), QByteArray("old"));
        QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        // Wine's ReplaceFileW makes a file "rfXXXX.tmp" beside the target to move the target to, and
        // leaves it when that move fails; Windows' own ReplaceFileW moves nothing aside. Our own
        // temporary file must be gone in either case.
        if (runsUnderWine())
            left.removeIf([](const QString& name) { return QRegularExpression(QStringLiteral("^rf[0-9a-f]{1,4}\\.tmp$"),
                                                                              QRegularExpression::CaseInsensitiveOption)
                                                               .match(name)
                                                               .hasMatch(); });
        // Once Wine's own leftover is removed, only the target may remain. The failure text lists
        // what was found, followed by the error.
        QVERIFY2(left == QStringList(QStringLiteral("занят.rtf")), qPrintable(left.join(QStringLiteral(", ")) + " / " + error));
    }

    // The names Windows keeps for its devices are devices in every folder, with any extension and
    // in any letter case: refused as such by their own name, before anything is written.
    void reservedDeviceNames_data()
    {
        // Device names with and without an extension, in mixed case and with a blank before the
        // dot, set against names that only resemble one: a longer stem, an extra or out-of-range
        // digit, and NUL as a later word.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("device");
        QTest::newRow("NUL") << "NUL" << true;
        QTest::newRow("nul.csv") << "nul.csv" << true;
        QTest::newRow("Con.rtf") << "Con.rtf" << true;
        QTest::newRow("COM1.txt") << "COM1.txt" << true;
        QTest::newRow("lpt9") << "lpt9" << true;
        QTest::newRow("AUX .csv") << "AUX .csv" << true;
        QTest::newRow("CONSOLE.csv") << "CONSOLE.csv" << false;
        QTest::newRow("nul1.csv") << "nul1.csv" << false;
        QTest::newRow("COM0") << "COM0" << false;
        QTest::newRow("список NUL.csv") << "список NUL.csv" << false;
    }
    void reservedDeviceNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, device);
        QTemporaryDir dir;
        // The path lies in a fresh temporary folder. A device name must give a message containing
        // "устройство", and any other name must give empty text.
        const QString text = notARegularFileText(dir.filePath(name));
        QCOMPARE(text.contains(QStringLiteral("устройство")), device);
        QCOMPARE(text.isEmpty(), !device);
    }

    // A read-only file is not replaced either.
    void readOnlyFileIsKept()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("только-чтение.rtf"));
        QFile old(fileName);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        const std::wstring native = QDir::toNativeSeparators(fileName).toStdWString();
        // The read-only attribute makes the file refuse writing, and the message must give exactly
        // the no-write-permission reason.
        QVERIFY(SetFileAttributesW(native.c_str(), FILE_ATTRIBUTE_READONLY));
        QString error;
        QVERIFY(!writeFileSafely(fileName, "new", &error));
        QCOMPARE(error, QStringLiteral("Не удалось сохранить файл \"%1\": нет прав на запись. Прежний файл остался без изменений.")
                            .arg(QDir::toNativeSeparators(fileName)));
        // The attribute is cleared again so that QTemporaryDir can delete the file.
        SetFileAttributesW(native.c_str(), FILE_ATTRIBUTE_NORMAL);
        QFile now(fileName);
        QVERIFY(now.open(QIODevice::ReadOnly));
        QCOMPARE(now.readAll(), QByteArray("old"));
    }
};

// Creates the application object and runs the class's private slots as QTest cases, with
// initTestCase first and cleanupTestCase last.
QTEST_MAIN(TestWindowsPlatform)
#include "tst_platform.moc"
