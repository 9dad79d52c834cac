#pragma once

#include <QtGlobal>

namespace numiva {

// The fixed part of a file's version record: eleven unsigned 32-bit fields. A version a.b.c.d is
// held as dwFileVersionMS = a << 16 | b and dwFileVersionLS = c << 16 | d.
struct TFileVersionData {
    quint32 dwSignature = 0;
    quint32 dwStrucVersion = 0;
    quint32 dwFileVersionMS = 0;
    quint32 dwFileVersionLS = 0;
    quint32 dwProductVersionMS = 0;
    quint32 dwProductVersionLS = 0;
    quint32 dwFileFlagsMask = 0;
    quint32 dwFileFlags = 0;
    quint32 dwFileOS = 0;
    quint32 dwFileType = 0;
    quint32 dwFileSubtype = 0;

    friend bool operator==(const TFileVersionData&, const TFileVersionData&) = default;
};
static_assert(sizeof(TFileVersionData) == 44, "eleven 32-bit fields without padding");

}  // namespace numiva
