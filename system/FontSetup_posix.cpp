#include "system/FontSetup.h"

namespace numiva {

QStringList fontSubstitutes()
{
    return {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")};
}

QList<QPair<QString, QString>> systemFontAliases()
{
    return {};
}

}  // namespace numiva
