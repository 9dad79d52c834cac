#pragma once
// Puts every seam of the program into test mode for the guard's lifetime: no message box, file,
// print or progress dialog and no desktop opener ever reaches the screen or the desktop, histories
// start empty, and the fixed facts tests may set (current year, owner source) are put back
// afterwards.
// Every test fixture holds one.

#include "dialogs/DesktopOpener.h"
#include "dialogs/MessageBox.h"
#include "dialogs/PrintDialog.h"
#include "dialogs/ProgressDialog.h"
#include "dialogs/SaveDialog.h"
#include "system/RegisteredOwner.h"
#include "system/SystemDateFormat.h"

namespace numiva::test {

class SeamGuard {
public:
    SeamGuard() { enter(); }
    ~SeamGuard()
    {
        enter();  // drops unused answers and what was recorded
        setCurrentYearOverride(std::nullopt);
        resetOwnerSource();
    }

    SeamGuard(const SeamGuard&) = delete;
    SeamGuard& operator=(const SeamGuard&) = delete;

private:
    static void enter()
    {
        MessageBox::setTestMode(true);
        MessageBox::clearHistory();
        SaveDialog::setTestMode(true);
        SaveDialog::clearHistory();
        PrintDialog::setTestMode(true);
        PrintDialog::clearHistory();
        DesktopOpener::setTestMode(true);
        DesktopOpener::clearHistory();
        ProgressDialog::setTestMode(true);
        ProgressDialog::clearHistory();
    }
};

}  // namespace numiva::test
