#include "system/FontSetup.h"

#include <QFont>
#include <QFontDatabase>

namespace numiva {

void installFontSubstitutes()
{
    for (const auto& [alias, face] : systemFontAliases()) {
        if (!QFontDatabase::hasFamily(alias) && QFontDatabase::hasFamily(face))
            QFont::insertSubstitution(alias, face);
    }
    for (const char* family : {"Tahoma", "MS Sans Serif", "Arial Cyr"}) {
        const QString name = QString::fromLatin1(family);
        if (QFontDatabase::hasFamily(name) || !QFont::substitutes(name).isEmpty())
            continue;
        QStringList substitutes = fontSubstitutes();
        substitutes.removeAll(name);
        QFont::insertSubstitutions(name, substitutes);
    }
}

}  // namespace numiva
