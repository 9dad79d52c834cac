// Windows always has its desktop; Qt chooses the platform.
#include "system/DisplayStart.h"

namespace numiva {

DisplayChoice chooseDisplay(const std::function<QByteArray(const char*)>& environment)
{
    Q_UNUSED(environment);
    return {};
}

}  // namespace numiva
