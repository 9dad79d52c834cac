#include "system/NoSettings_p.h"

namespace numiva::detail {

QString nullDevicePath()
{
    // The device namespace's NUL: no folder can be made under it.
    return QStringLiteral("//./NUL");
}

}  // namespace numiva::detail
