#include "system/RegisteredOwner.h"

#include "system/RegisteredOwner_p.h"

// What both platforms share: the registry path, the fallback texts and the replaceable owner source.
// The lookups themselves are in RegisteredOwner_posix.cpp and RegisteredOwner_win.cpp.

namespace numiva {

namespace owner {

const QString& ownerFallback()
{
    static const QString text = QStringLiteral("Неизвестный пользователь");
    return text;
}

const QString& organizationFallback()
{
    static const QString text = QStringLiteral("Неизвестная организация");
    return text;
}

OwnerSource& currentSource()
{
    static OwnerSource source = defaultOwnerSource();
    return source;
}

std::optional<QByteArray> environmentValue(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

}  // namespace owner

QString registeredOwnerKeyPath(bool windowsNT)
{
    return QStringLiteral("\\SOFTWARE\\Microsoft\\") + (windowsNT ? QStringLiteral("Windows NT") : QStringLiteral("Windows")) +
           QStringLiteral("\\CurrentVersion");
}

void setOwnerSource(OwnerSource source)
{
    owner::currentSource() = std::move(source);
}

void resetOwnerSource()
{
    owner::currentSource() = defaultOwnerSource();
}

}  // namespace numiva
