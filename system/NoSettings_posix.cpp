#include "system/NoSettings.h"

#include "system/NoSettings_p.h"

namespace numiva::detail {

QString nullDevicePath()
{
    return QStringLiteral("/dev/null");
}

}  // namespace numiva::detail

namespace numiva {

// The native format here is the INI format, which keepNoSettings already sends nowhere.
void NativeSettingsShield::raise() {}
void NativeSettingsShield::lower() {}

}  // namespace numiva
