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
    // The designed faces, and the dialog-font names that Windows (and Wine) give the menu and
    // message fonts; missing ones get the stand-ins rather than an unrelated default.
    for (const char* family : {"Tahoma", "MS Sans Serif", "Arial Cyr", "MS Shell Dlg", "MS Shell Dlg 2"}) {
        const QString name = QString::fromLatin1(family);
        if (QFontDatabase::hasFamily(name) || !QFont::substitutes(name).isEmpty())
            continue;
        QStringList substitutes = fontSubstitutes();
        substitutes.removeAll(name);
        QFont::insertSubstitutions(name, substitutes);
    }
}

}  // namespace numiva
