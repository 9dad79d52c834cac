// The user's short date format where there is no Windows locale: the system locale's pattern.
#include "system/SystemDateFormat.h"

#include <QLocale>

namespace numiva {

DateFormat systemDateFormat()
{
    return dateFormatFromPattern(QLocale::system().dateFormat(QLocale::ShortFormat));
}

}  // namespace numiva
