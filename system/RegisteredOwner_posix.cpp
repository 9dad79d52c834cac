// The registered owner on systems without a registry: the full name of the account (first field of
// its GECOS entry) and the ORGANIZATION environment variable.
#include "system/RegisteredOwner.h"

#include "system/RegisteredOwner_p.h"

#include <cerrno>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace numiva {

namespace {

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

}  // namespace

OwnerSource defaultOwnerSource()
{
    OwnerSource source;
    source.accountGecos = &accountGecos;
    source.environment = &owner::environmentValue;
    return source;
}

QString GetRegisteredOwner()
{
    const OwnerSource& source = owner::currentSource();
    const std::optional<QByteArray> gecos = source.accountGecos ? source.accountGecos() : std::nullopt;
    if (!gecos)
        return owner::ownerFallback();
    const qsizetype comma = gecos->indexOf(',');
    return QString::fromLocal8Bit(comma < 0 ? *gecos : gecos->left(comma));  // the full name
}

QString GetRegisteredOrganization()
{
    const OwnerSource& source = owner::currentSource();
    const std::optional<QByteArray> gecos = source.accountGecos ? source.accountGecos() : std::nullopt;
    if (!gecos)
        return owner::organizationFallback();
    const std::optional<QByteArray> value = source.environment ? source.environment("ORGANIZATION") : std::nullopt;
    return value ? QString::fromLocal8Bit(*value) : QString();
}

const bool IsWindowsNT = false;

}  // namespace numiva
