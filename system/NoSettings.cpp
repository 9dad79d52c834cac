#include "system/NoSettings.h"

#include "system/NoSettings_p.h"

#include <QSettings>

namespace numiva {

void keepNoSettings()
{
    static const bool done = [] {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        const QString nowhere = detail::nullDevicePath();
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, nowhere);
            QSettings::setPath(format, QSettings::SystemScope, nowhere);
        }
        return true;
    }();
    (void)done;
}

}  // namespace numiva
