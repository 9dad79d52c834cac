// The version record of a file on disk, on Windows: the fixed part (VS_FIXEDFILEINFO) of its version
// resource, read with the Windows version API.
#include "system/VersionRecord.h"

#include "system/TFileVersionData.h"

#include <QDir>

#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

namespace numiva {

bool readVersionRecordFromFile(const QString& fileName, TFileVersionData& data)
{
    const std::wstring name = QDir::toNativeSeparators(fileName).toStdWString();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &handle);
    if (size == 0)
        return false;
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(name.c_str(), handle, size, block.data()))
        return false;
    void* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\", &fixed, &length) || !fixed || length < sizeof(TFileVersionData))
        return false;
    std::memcpy(&data, fixed, sizeof(TFileVersionData));
    return true;
}

}  // namespace numiva
