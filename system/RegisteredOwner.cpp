#include "system/RegisteredOwner.h"

#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace numiva {

namespace {

const QString ownerFallback = QStringLiteral("Неизвестный пользователь");
const QString organizationFallback = QStringLiteral("Неизвестная организация");

OwnerSource& currentSource()
{
    static OwnerSource source = defaultOwnerSource();
    return source;
}

#ifndef _WIN32
std::optional<QByteArray> accountGecos()
{
    const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? std::size_t(hint) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (error != 0 || !found)
        return std::nullopt;
    return QByteArray(found->pw_gecos ? found->pw_gecos : "");
}
#endif

std::optional<QByteArray> environmentValue(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

}  // namespace

QString registeredOwnerKeyPath(bool windowsNT)
{
    return QStringLiteral("\\SOFTWARE\\Microsoft\\") + (windowsNT ? QStringLiteral("Windows NT") : QStringLiteral("Windows")) +
           QStringLiteral("\\CurrentVersion");
}

OwnerSource defaultOwnerSource()
{
    OwnerSource source;
#ifndef _WIN32
    source.accountGecos = &accountGecos;
#else
    source.accountGecos = [] { return std::optional<QByteArray>(); };
#endif
    source.environment = &environmentValue;
    return source;
}

void setOwnerSource(OwnerSource source)
{
    currentSource() = std::move(source);
}

void resetOwnerSource()
{
    currentSource() = defaultOwnerSource();
}

#ifdef _WIN32

namespace {

bool platformIsNT()
{
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
#ifdef _MSC_VER
#pragma warning(suppress : 4996)  // still the call that reports the platform id
#endif
    return GetVersionExW(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

class KeyCloser {
public:
    explicit KeyCloser(HKEY key) : m_key(key) {}
    ~KeyCloser() { RegCloseKey(m_key); }
    KeyCloser(const KeyCloser&) = delete;
    KeyCloser& operator=(const KeyCloser&) = delete;

private:
    HKEY m_key;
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
    // Reading needs no more than the right to query values.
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

#endif


QString GetRegisteredOwner()
{
#ifdef _WIN32
    return numiva::readRegistered(L"RegisteredOwner", numiva::ownerFallback);
#else
    const numiva::OwnerSource& source = numiva::currentSource();
    const std::optional<QByteArray> gecos = source.accountGecos ? source.accountGecos() : std::nullopt;
    if (!gecos)
        return numiva::ownerFallback;
    const qsizetype comma = gecos->indexOf(',');
    return QString::fromLocal8Bit(comma < 0 ? *gecos : gecos->left(comma));  // the full name
#endif
}

QString GetRegisteredOrganization()
{
#ifdef _WIN32
    return numiva::readRegistered(L"RegisteredOrganization", numiva::organizationFallback);
#else
    const numiva::OwnerSource& source = numiva::currentSource();
    const std::optional<QByteArray> gecos = source.accountGecos ? source.accountGecos() : std::nullopt;
    if (!gecos)
        return numiva::organizationFallback;
    const std::optional<QByteArray> value =
        source.environment ? source.environment("ORGANIZATION") : std::nullopt;
    return value ? QString::fromLocal8Bit(*value) : QString();
#endif
}

}  // namespace numiva
