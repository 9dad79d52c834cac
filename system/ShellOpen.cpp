#include "system/ShellOpen.h"

#include <QDir>

namespace numiva {

QString shellOpenTarget(const QUrl& url)
{
    if (url.isLocalFile())
        return QDir::toNativeSeparators(url.toLocalFile());
    return QString::fromLatin1(url.toEncoded());
}

}  // namespace numiva
