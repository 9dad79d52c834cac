// System facts on Windows, from the Windows calls of the same names.
#include "system/PlatformSystemInfo.h"

#include <windows.h>

namespace numiva::platform {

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

}  // namespace numiva::platform
