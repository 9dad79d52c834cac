/*
 * Takes a test answer first, true in test mode, and otherwise the system's printer list; each
 * result is recorded.
 */
#include "dialogs/PrinterLookup.h"

#include <QPrinterInfo>

namespace numiva {

bool PrinterLookup::anyInstalled()
{
    bool installed = true;
    if (const auto answer = takeAnswer())
        installed = *answer;
    else if (!testMode())
        installed = !QPrinterInfo::availablePrinterNames().isEmpty();
    record(installed);
    return installed;
}

}  // namespace numiva
