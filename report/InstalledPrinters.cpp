/*
 * Reports whether a printer is installed: from a value a test has set, otherwise from Qt's list of
 * available printers.
 */
#include "report/InstalledPrinters.h"

#include <QPrinterInfo>

namespace numiva {

namespace {

std::optional<bool>& testAnswer()
{
    // Empty until a test sets it; one value for the whole process.
    static std::optional<bool> answer;
    return answer;
}

}  // namespace

bool anyPrinterInstalled()
{
    if (testAnswer())
        return *testAnswer();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void setPrinterInstalledForTests(std::optional<bool> answer)
{
    testAnswer() = answer;
}

}  // namespace numiva
