#include "system/NoSettings.h"

#include "system/NoSettings_p.h"

#include <windows.h>

namespace numiva::detail {

QString nullDevicePath()
{
    // The device namespace's NUL: no folder can be made under it.
    return QStringLiteral("//./NUL");
}

}  // namespace numiva::detail

namespace numiva {

// HKEY_CURRENT_USER is mapped, for this process, to a key opened for reading only that holds no
// "Software\\QtProject": reads find nothing, and creating a key under it is refused.
void NativeSettingsShield::raise()
{
    if (handle_)
        return;
    HKEY readOnly = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel", 0, KEY_READ, &readOnly) != ERROR_SUCCESS)
        return;
    if (RegOverridePredefKey(HKEY_CURRENT_USER, readOnly) != ERROR_SUCCESS) {
        RegCloseKey(readOnly);
        return;
    }
    handle_ = readOnly;
}

void NativeSettingsShield::lower()
{
    if (!handle_)
        return;
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegCloseKey(static_cast<HKEY>(handle_));
    handle_ = nullptr;
}

}  // namespace numiva
