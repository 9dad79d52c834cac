// System facts on Linux and other POSIX systems: the account database, uname, sysinfo and /proc.
#include "system/PlatformSystemInfo.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>
#ifdef __linux__
#include <sched.h>
#include <sys/sysinfo.h>
#endif

namespace numiva::platform {

namespace {

QByteArray readProcFile(const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

std::optional<quint64> unsignedField(const QByteArray& text, const QByteArray& key, int base = 10)
{
    const std::optional<QByteArray> value = fieldValue(text, key);
    if (!value)
        return std::nullopt;
    bool ok = false;
    const quint64 number = value->split(' ').value(0).toULongLong(&ok, base);
    return ok ? std::optional<quint64>(number) : std::nullopt;
}

}  // namespace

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

}  // namespace numiva::platform
