#pragma once
// Raw facts about the running system, as the operating system gives them, for TtvAPIThing. The
// component applies its own rules (buffer sizes, KiB, text layout) on top.
//
// Sources on Linux:
//   user name        the account name of the effective user id (getpwuid_r)
//   computer name    gethostname
//   directories      getcwd for the current directory, the temp directory (TMPDIR or /tmp);
//                    Linux has no Windows or system directory
//   OS version       uname: sysname is the platform name, the first three numbers of release
//                    are major, minor and build, and the version field is the service-pack text
//   memory           sysinfo for totals and swap, MemAvailable of /proc/meminfo for the available
//                    physical memory; the "page file" is physical memory plus swap; the virtual
//                    figures are the process's address-space limit and what it has not mapped yet
//   processor        uname machine for the architecture and type codes, /proc/cpuinfo for level
//                    (family) and revision (model << 8 | stepping), sysconf for page size and
//                    processor count, the affinity mask for the active processors

#include <QByteArray>
#include <QString>

#include <optional>

namespace numiva::platform {

std::optional<QString> userName();
std::optional<QString> computerName();
QString windowsDirectory();
QString systemDirectory();
QString currentDirectory();
QString tempPath();          // with its trailing separator
quint32 logicalDriveMask();  // bit 0 = drive A

// "Win32s" for 0, "Windows 95" for 1, "Windows NT" for 2, empty for any other platform id.
QString platformName(quint32 platformId);

struct OsVersionInfo {
    QString platform;
    quint32 major = 0;
    quint32 minor = 0;
    quint32 build = 0;
    QString servicePack;
};
std::optional<OsVersionInfo> osVersion();

// Byte counts, except memoryLoad (per cent of physical memory in use).
struct MemoryStatus {
    quint32 memoryLoad = 0;
    quint64 totalPhys = 0;
    quint64 availPhys = 0;
    quint64 totalPageFile = 0;
    quint64 availPageFile = 0;
    quint64 totalVirtual = 0;
    quint64 availVirtual = 0;
};
MemoryStatus memoryStatus();

struct ProcessorInfo {
    quint16 architecture = 0;
    quint16 level = 0;
    quint16 revision = 0;
    quint32 pageSize = 0;
    quint32 activeProcessorMask = 0;
    quint32 numberOfProcessors = 0;
    quint32 processorType = 0;
    quint32 allocationGranularity = 0;
};
ProcessorInfo processorInfo();

// --- reading helpers, fed with the systems' texts ---

struct KernelRelease {
    quint32 major = 0;
    quint32 minor = 0;
    quint32 patch = 0;
};
// The leading dotted numbers of a kernel release such as "6.1.0-18-amd64"; missing ones are 0.
KernelRelease parseKernelRelease(const QByteArray& release);

// The processor architecture code of a machine name (uname -m): 0 x86, 5 ARM, 6 Itanium,
// 9 x64, 12 ARM64, 0xFFFF unknown.
quint16 architectureCode(const QByteArray& machine);

// The processor type code of a machine name: 386, 486, 586 (Pentium and later x86), 8664 (x64),
// 0 unknown.
quint32 processorTypeCode(const QByteArray& machine);

// The value of a "key : value" line (first match) of /proc/cpuinfo or /proc/meminfo style text.
std::optional<QByteArray> fieldValue(const QByteArray& text, const QByteArray& key);

// Per cent of physical memory in use, rounded to the nearest whole number.
quint32 memoryLoadPercent(quint64 total, quint64 available);

}  // namespace numiva::platform
