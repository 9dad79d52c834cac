#include "dialogs/DesktopOpener.h"

#include "system/ShellOpen.h"

namespace numiva {

bool DesktopOpener::open(const QUrl& url)
{
    bool accepted = true;
    if (const auto answer = takeAnswer())
        accepted = *answer;
    else if (!testMode())
        accepted = shellOpen(url);
    record(url);
    return accepted;
}

}  // namespace numiva
