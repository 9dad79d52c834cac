#pragma once
// Shared between RegisteredOwner.cpp and its platform parts; not for other units.

#include "system/RegisteredOwner.h"

namespace numiva::owner {

// "Неизвестный пользователь" and "Неизвестная организация": the texts when the source cannot be opened.
const QString& ownerFallback();
const QString& organizationFallback();

// The source in use (defaultOwnerSource() until a test replaces it).
OwnerSource& currentSource();

// The process environment's value of name; nothing when it is not set.
std::optional<QByteArray> environmentValue(const char* name);

}  // namespace numiva::owner
