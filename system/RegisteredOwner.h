#pragma once
// The registered owner and organization of this copy, shown by the splash screen and the About
// box. Plain display: nothing compares or checks these texts. Every call reads its source afresh.
//
// On Windows both come from the registry values "RegisteredOwner" and "RegisteredOrganization"
// under HKEY_LOCAL_MACHINE (key opened for reading only). Elsewhere the owner is the full name of
// the current account (the first comma-separated field of its GECOS entry) and the organization
// the ORGANIZATION environment variable. A source that cannot be opened (no such key, or no entry
// for the account) gives the fallback texts; a missing or empty value gives the empty text.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace numiva {

QString GetRegisteredOwner();
QString GetRegisteredOrganization();


// Raised when a registry value exists but cannot be read as text ("Invalid data type for '…'",
// "Failed to get data for '…'"). Never raised where there is no registry.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The key that holds both values, as an absolute path under HKEY_LOCAL_MACHINE:
// "\SOFTWARE\Microsoft\Windows NT\CurrentVersion" on the NT family, with "Windows" otherwise.
QString registeredOwnerKeyPath(bool windowsNT);

// Whether the system reports the NT platform; fixed at program start (false where there is no
// Windows).
extern const bool IsWindowsNT;

// Where the owner data comes from on systems without a registry. Tests replace it.
struct OwnerSource {
    // The GECOS field of the current account; nothing when the account's entry cannot be read.
    std::function<std::optional<QByteArray>()> accountGecos;
    // The value of an environment variable; nothing when it is not set.
    std::function<std::optional<QByteArray>(const char* name)> environment;
};

// The account database entry of getuid() and the process environment.
OwnerSource defaultOwnerSource();
void setOwnerSource(OwnerSource source);
void resetOwnerSource();

}  // namespace numiva
