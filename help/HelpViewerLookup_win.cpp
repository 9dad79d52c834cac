// On Windows the shell finds the program for a file itself (the help viewer is part of the system).
#include "help/HelpViewerLookup.h"

namespace numiva {

bool desktopHasViewerFor(const QString& file)
{
    Q_UNUSED(file);
    return true;
}

}  // namespace numiva
