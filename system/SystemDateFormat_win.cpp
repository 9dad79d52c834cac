// The user's short date format on Windows: the order from the user locale's short date pattern,
// the separator from its own setting, which the user may have changed on its own.
#include "system/SystemDateFormat.h"

#include <iterator>

#include <windows.h>

namespace numiva {

namespace {

QString userLocaleText(LCTYPE item)
{
    wchar_t buffer[128] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, buffer, int(std::size(buffer)));
    if (length <= 1)
        return QString();  // failed, or empty
    return QString::fromWCharArray(buffer, length - 1);
}

}  // namespace

DateFormat systemDateFormat()
{
    // Windows patterns use the same d, M and y letters and the same quoting as Qt's.
    DateFormat format = dateFormatFromPattern(userLocaleText(LOCALE_SSHORTDATE));
    const QString separator = userLocaleText(LOCALE_SDATE);
    if (!separator.isEmpty())
        format.separator = separator.left(separator.at(0).isHighSurrogate() ? 2 : 1).toStdString();
    return format;
}

}  // namespace numiva
