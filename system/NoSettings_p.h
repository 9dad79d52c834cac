#pragma once

#include <QString>

namespace numiva::detail {

// The system's null device, which no file or folder can be made under.
QString nullDevicePath();

}  // namespace numiva::detail
