#include "system/PlatformSystemInfo.h"

#include <QList>

#include <algorithm>
#include <cmath>

// The readers of the systems' texts; the calls themselves are in PlatformSystemInfo_posix.cpp and
// PlatformSystemInfo_win.cpp.

namespace numiva::platform {

QString platformName(quint32 platformId)
{
    switch (platformId) {
    case 0:
        return QStringLiteral("Win32s");
    case 1:
        return QStringLiteral("Windows 95");
    case 2:
        return QStringLiteral("Windows NT");
    default:
        return QString();
    }
}

KernelRelease parseKernelRelease(const QByteArray& release)
{
    quint32 numbers[3] = {0, 0, 0};
    qsizetype i = 0;
    for (int n = 0; n < 3; ++n) {
        if (i >= release.size() || release.at(i) < '0' || release.at(i) > '9')
            break;
        quint64 value = 0;
        while (i < release.size() && release.at(i) >= '0' && release.at(i) <= '9') {
            value = std::min<quint64>(value * 10 + quint64(release.at(i) - '0'), 0xFFFFFFFFu);
            ++i;
        }
        numbers[n] = quint32(value);
        if (i >= release.size() || release.at(i) != '.')
            break;
        ++i;
    }
    return {numbers[0], numbers[1], numbers[2]};
}

quint16 architectureCode(const QByteArray& machine)
{
    if (machine == "x86_64" || machine == "amd64")
        return 9;
    if (machine == "aarch64" || machine == "arm64")
        return 12;
    if (machine == "ia64")
        return 6;
    if (machine.startsWith("arm"))
        return 5;
    if (machine.size() == 4 && machine.startsWith('i') && machine.endsWith("86"))
        return 0;  // i386 … i686
    return 0xFFFF;
}

quint32 processorTypeCode(const QByteArray& machine)
{
    if (machine == "x86_64" || machine == "amd64")
        return 8664;
    if (machine == "i386")
        return 386;
    if (machine == "i486")
        return 486;
    if (machine == "i586" || machine == "i686")
        return 586;
    return 0;
}

std::optional<QByteArray> fieldValue(const QByteArray& text, const QByteArray& key)
{
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        if (line.left(colon).trimmed() == key)
            return line.mid(colon + 1).trimmed();
    }
    return std::nullopt;
}

quint32 memoryLoadPercent(quint64 total, quint64 available)
{
    if (total == 0)
        return 0;
    const quint64 used = available < total ? total - available : 0;
    return quint32(std::llround(static_cast<long double>(used) * 100.0L / static_cast<long double>(total)));
}

}  // namespace numiva::platform
