// The desktop's opener where there is no Windows shell: Qt's desktop services (xdg-open on Linux).
#include "system/ShellOpen.h"

#include <QDesktopServices>

namespace numiva {

bool shellOpen(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

}  // namespace numiva
