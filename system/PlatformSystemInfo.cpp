#include "system/PlatformSystemInfo.h"

#include "system/TtvAPIThing.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

#ifdef _WIN32
#include <windows.h>
#else
#include <pwd.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>
#ifdef __linux__
#include <sched.h>
#include <sys/sysinfo.h>
#endif
#endif

namespace numiva::platform {

KernelRelease parseKernelRelease(const QByteArray& release)
{
    quint32 numbers[3] = {0, 0, 0};
    qsizetype i = 0;
    for (int n = 0; n < 3; ++n) {
        if (i >= release.size() || release.at(i) < '0' || release.at(i) > '9')
            break;
        quint64 value = 0;
        while (i < release.size() && release.at(i) >= '0' && release.at(i) <= '9') {
            value = std::min<quint64>(value * 10 + quint64(release.at(i) - '0'), 0xFFFFFFFFu);
            ++i;
        }
        numbers[n] = quint32(value);
        if (i >= release.size() || release.at(i) != '.')
            break;
        ++i;
    }
    return {numbers[0], numbers[1], numbers[2]};
}

quint16 architectureCode(const QByteArray& machine)
{
    if (machine == "x86_64" || machine == "amd64")
        return 9;
    if (machine == "aarch64" || machine == "arm64")
        return 12;
    if (machine == "ia64")
        return 6;
    if (machine.startsWith("arm"))
        return 5;
    if (machine.size() == 4 && machine.startsWith('i') && machine.endsWith("86"))
        return 0;  // i386 … i686
    return 0xFFFF;
}

quint32 processorTypeCode(const QByteArray& machine)
{
    if (machine == "x86_64" || machine == "amd64")
        return 8664;
    if (machine == "i386")
        return 386;
    if (machine == "i486")
        return 486;
    if (machine == "i586" || machine == "i686")
        return 586;
    return 0;
}

std::optional<QByteArray> fieldValue(const QByteArray& text, const QByteArray& key)
{
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        if (line.left(colon).trimmed() == key)
            return line.mid(colon + 1).trimmed();
    }
    return std::nullopt;
}

quint32 memoryLoadPercent(quint64 total, quint64 available)
{
    if (total == 0)
        return 0;
    const quint64 used = available < total ? total - available : 0;
    return quint32(std::llround(static_cast<long double>(used) * 100.0L / static_cast<long double>(total)));
}

namespace {

[[maybe_unused]] QByteArray readProcFile(const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

[[maybe_unused]] std::optional<quint64> unsignedField(const QByteArray& text, const QByteArray& key, int base = 10)
{
    const std::optional<QByteArray> value = fieldValue(text, key);
    if (!value)
        return std::nullopt;
    bool ok = false;
    const quint64 number = value->split(' ').value(0).toULongLong(&ok, base);
    return ok ? std::optional<quint64>(number) : std::nullopt;
}

}  // namespace

#ifdef _WIN32

std::optional<QString> userName()
{
    char buffer[21];
    DWORD size = sizeof buffer;
    if (!GetUserNameA(buffer, &size))
        return std::nullopt;
    return QString::fromLocal8Bit(buffer);
}

std::optional<QString> computerName()
{
    char buffer[16];
    DWORD size = sizeof buffer;
    if (!GetComputerNameA(buffer, &size))
        return std::nullopt;
    return QString::fromLocal8Bit(buffer);
}

namespace {
template <typename Call>
QString directory(Call call)
{
    char buffer[MAX_PATH + 1];
    const UINT length = call(buffer, UINT(sizeof buffer));
    if (length == 0 || length >= sizeof buffer)
        return QString();  // failed, or the path does not fit
    return QString::fromLocal8Bit(buffer, int(length));
}
}  // namespace

QString windowsDirectory()
{
    return directory([](char* b, UINT n) { return GetWindowsDirectoryA(b, n); });
}

QString systemDirectory()
{
    return directory([](char* b, UINT n) { return GetSystemDirectoryA(b, n); });
}

QString currentDirectory()
{
    return directory([](char* b, UINT n) { return UINT(GetCurrentDirectoryA(n, b)); });
}

QString tempPath()
{
    return directory([](char* b, UINT n) { return UINT(GetTempPathA(n, b)); });
}

quint32 logicalDriveMask()
{
    return quint32(GetLogicalDrives());
}

std::optional<OsVersionInfo> osVersion()
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
#ifdef _MSC_VER
#pragma warning(suppress : 4996)  // still the call that reports the platform id
#endif
    if (!GetVersionExA(&info))
        return std::nullopt;
    return OsVersionInfo{platformName(info.dwPlatformId), info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber,
                         QString::fromLocal8Bit(info.szCSDVersion)};
}

MemoryStatus memoryStatus()
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    MemoryStatus result;
    if (!GlobalMemoryStatusEx(&status))
        return result;
    result.memoryLoad = status.dwMemoryLoad;
    result.totalPhys = status.ullTotalPhys;
    result.availPhys = status.ullAvailPhys;
    result.totalPageFile = status.ullTotalPageFile;
    result.availPageFile = status.ullAvailPageFile;
    result.totalVirtual = status.ullTotalVirtual;
    result.availVirtual = status.ullAvailVirtual;
    return result;
}

ProcessorInfo processorInfo()
{
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    ProcessorInfo result;
    result.architecture = info.wProcessorArchitecture;
    result.level = info.wProcessorLevel;
    result.revision = info.wProcessorRevision;
    result.pageSize = info.dwPageSize;
    result.activeProcessorMask = quint32(info.dwActiveProcessorMask);
    result.numberOfProcessors = info.dwNumberOfProcessors;
    result.processorType = info.dwProcessorType;
    result.allocationGranularity = info.dwAllocationGranularity;
    return result;
}

#else  // POSIX

std::optional<QString> userName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    while ((error = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (error != 0 || !found || !found->pw_name)
        return std::nullopt;
    return QString::fromLocal8Bit(found->pw_name);
}

std::optional<QString> computerName()
{
    char buffer[256] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(buffer);
}

QString windowsDirectory()
{
    return QString();
}

QString systemDirectory()
{
    return QString();
}

QString currentDirectory()
{
    char* path = getcwd(nullptr, 0);
    if (!path)
        return QString();
    const QString result = QString::fromLocal8Bit(path);
    std::free(path);
    return result;
}

QString tempPath()
{
    QString path = QDir::tempPath();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

quint32 logicalDriveMask()
{
    return 0;  // no drive letters
}

std::optional<OsVersionInfo> osVersion()
{
    utsname names{};
    if (uname(&names) != 0)
        return std::nullopt;
    const KernelRelease release = parseKernelRelease(QByteArray(names.release));
    return OsVersionInfo{QString::fromLocal8Bit(names.sysname), release.major, release.minor, release.patch,
                         QString::fromLocal8Bit(names.version)};
}

MemoryStatus memoryStatus()
{
    MemoryStatus result;

    // The address space the process may use, and what it has not mapped yet.
    rlimit limit{};
    quint64 addressSpace = sizeof(void*) == 8 ? (quint64(1) << 47) : (quint64(3) << 30);
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        addressSpace = std::min<quint64>(addressSpace, quint64(limit.rlim_cur));
    result.totalVirtual = addressSpace;
    result.availVirtual = addressSpace;

#ifdef __linux__
    struct sysinfo info {};
    if (sysinfo(&info) == 0) {
        const quint64 unit = info.mem_unit ? info.mem_unit : 1;
        result.totalPhys = quint64(info.totalram) * unit;
        result.availPhys = (quint64(info.freeram) + quint64(info.bufferram)) * unit;
        const std::optional<quint64> available = unsignedField(readProcFile("/proc/meminfo"), "MemAvailable");
        if (available)
            result.availPhys = std::min(result.totalPhys, *available * 1024);
        result.totalPageFile = result.totalPhys + quint64(info.totalswap) * unit;
        result.availPageFile = result.availPhys + quint64(info.freeswap) * unit;
        result.memoryLoad = memoryLoadPercent(result.totalPhys, result.availPhys);
    }
    const std::optional<quint64> mapped = unsignedField(readProcFile("/proc/self/status"), "VmSize");
    if (mapped)
        result.availVirtual = addressSpace - std::min(addressSpace, *mapped * 1024);
#endif
    return result;
}

ProcessorInfo processorInfo()
{
    ProcessorInfo result;
    utsname names{};
    if (uname(&names) == 0) {
        const QByteArray machine(names.machine);
        result.architecture = architectureCode(machine);
        result.processorType = processorTypeCode(machine);
    }
    const long pageSize = sysconf(_SC_PAGESIZE);
    result.pageSize = pageSize > 0 ? quint32(pageSize) : 0;
    result.allocationGranularity = result.pageSize;  // mappings are placed at page boundaries
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    result.numberOfProcessors = online > 0 ? quint32(online) : 1;

#ifdef __linux__
    const QByteArray cpuinfo = readProcFile("/proc/cpuinfo");
    if (const auto family = unsignedField(cpuinfo, "cpu family")) {
        result.level = quint16(*family);
        const quint64 model = unsignedField(cpuinfo, "model").value_or(0);
        const quint64 stepping = unsignedField(cpuinfo, "stepping").value_or(0);
        result.revision = quint16((model & 0xFF) << 8 | (stepping & 0xFF));
    } else if (const auto arch = unsignedField(cpuinfo, "CPU architecture")) {
        result.level = quint16(*arch);
        const quint64 variant = unsignedField(cpuinfo, "CPU variant", 0).value_or(0);
        const quint64 revision = unsignedField(cpuinfo, "CPU revision").value_or(0);
        result.revision = quint16((variant & 0xFF) << 8 | (revision & 0xFF));
    }

    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int cpu = 0; cpu < 32; ++cpu) {
            if (CPU_ISSET(cpu, &set))
                result.activeProcessorMask |= quint32(1) << cpu;
        }
    }
#else
    for (quint32 cpu = 0; cpu < std::min<quint32>(result.numberOfProcessors, 32); ++cpu)
        result.activeProcessorMask |= quint32(1) << cpu;
#endif
    return result;
}

#endif

}  // namespace numiva::platform
