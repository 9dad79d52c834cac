// The registered owner on Windows: the values "RegisteredOwner" and "RegisteredOrganization" of the
// CurrentVersion key under HKEY_LOCAL_MACHINE, opened for reading only.
#include "system/RegisteredOwner.h"

#include "system/RegisteredOwner_p.h"

#include <string>
#include <vector>

#include <windows.h>

namespace numiva {

namespace {

bool platformIsNT()
{
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    return GetVersionExW(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

class KeyCloser {
public:
    explicit KeyCloser(HKEY key) : key_(key) {}
    ~KeyCloser() { RegCloseKey(key_); }
    KeyCloser(const KeyCloser&) = delete;
    KeyCloser& operator=(const KeyCloser&) = delete;

private:
    HKEY key_;
};

QString registryError(const char* pattern, const wchar_t* valueName)
{
    return QString::fromLatin1(pattern).arg(QString::fromWCharArray(valueName));
}

// The value as text; the fallback when the key cannot be opened for reading.
QString readRegistered(const wchar_t* valueName, const QString& fallback)
{
    QString path = registeredOwnerKeyPath(IsWindowsNT);
    if (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    const std::wstring keyPath = path.toStdWString();
    HKEY key = nullptr;
    // Reading needs no more than the right to query values: an account that may not write to the
    // key still sees the owner.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return fallback;
    const KeyCloser closer(key);

    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0)
        return QString();
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 2, L'\0');  // room for a closing NUL
    DWORD got = size;
    if (RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &got) !=
        ERROR_SUCCESS)
        throw RegistryError(registryError("Failed to get data for '%1'", valueName).toStdString());
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw RegistryError(registryError("Invalid data type for '%1'", valueName).toStdString());
    return QString::fromWCharArray(buffer.data());  // up to the first NUL; variables stay unexpanded
}

}  // namespace

const bool IsWindowsNT = platformIsNT();

OwnerSource defaultOwnerSource()
{
    // The registry is the source here; the replaceable source is not consulted.
    OwnerSource source;
    source.accountGecos = [] { return std::optional<QByteArray>(); };
    source.environment = &owner::environmentValue;
    return source;
}

QString GetRegisteredOwner()
{
    return readRegistered(L"RegisteredOwner", owner::ownerFallback());
}

QString GetRegisteredOrganization()
{
    return readRegistered(L"RegisteredOrganization", owner::organizationFallback());
}

}  // namespace numiva
