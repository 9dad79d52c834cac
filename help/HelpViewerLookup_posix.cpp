// The desktop's answer on Linux: an installed application whose desktop entry declares the file's
// MIME type (or one of its aliases).
#include "help/HelpViewerLookup.h"

#include <QMimeDatabase>
#include <QStandardPaths>

namespace numiva {

bool desktopHasViewerFor(const QString& file)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    QStringList names = type.aliases();
    names.prepend(type.name());
    return !desktopApplicationsFor(names, QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
                .isEmpty();
}

}  // namespace numiva
