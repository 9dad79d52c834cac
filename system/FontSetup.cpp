#include "system/FontSetup.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace numiva {

void installFontSubstitutes()
{
    const QStringList narrow{QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")};
    for (const char* family : {"Tahoma", "MS Sans Serif", "Arial Cyr"}) {
        const QString name = QString::fromLatin1(family);
        if (!QFontDatabase::hasFamily(name))
            QFont::insertSubstitutions(name, narrow);
    }
}

}  // namespace numiva
