#include "system/NoSettings_p.h"

namespace numiva::detail {

QString nullDevicePath()
{
    return QStringLiteral("/dev/null");
}

}  // namespace numiva::detail
