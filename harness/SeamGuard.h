#pragma once
// Puts every seam of the program into test mode for the guard's lifetime: no message box, file,
// print or progress dialog, no desktop opener and no lookup of the desktop's programs or printers
// ever reaches the screen, the desktop or the printing system; histories and answers start empty.
// When the guard goes, every seam leaves test mode with nothing remembered, and the fixed facts
// tests may set (current year, owner source) are put back.
//
// Every test fixture holds one (a QtTest class holds one as a member: test mode from construction
// to the end of the run). A test that wants one real dialog switches that seam's test mode off itself;
// the guard puts it back.

#include "dialogs/DesktopOpener.h"
#include "dialogs/MessageBox.h"
#include "dialogs/OpenDialog.h"
#include "dialogs/PrintDialog.h"
#include "dialogs/PrintPreviewDialog.h"
#include "dialogs/PrinterLookup.h"
#include "dialogs/ProgressDialog.h"
#include "dialogs/SaveDialog.h"
#include "help/HelpViewerLookup.h"
#include "system/RegisteredOwner.h"
#include "system/SystemDateFormat.h"

#include <optional>

namespace numiva::test {

class SeamGuard {
public:
    SeamGuard() { Seams::setTestMode(true); }
    ~SeamGuard()
    {
        Seams::setTestMode(false);
        setCurrentYearOverride(std::nullopt);
        resetOwnerSource();
    }

    SeamGuard(const SeamGuard&) = delete;
    SeamGuard& operator=(const SeamGuard&) = delete;

    // Forgets every seam's history and unused answers (between two tests of one fixture).
    static void resetAll() { Seams::reset(); }

private:
    template <class... Seam>
    struct SeamList {
        static void setTestMode(bool on)
        {
            (Seam::setTestMode(on), ...);
            reset();
        }
        static void reset() { (Seam::reset(), ...); }
    };
    using Seams =
        SeamList<MessageBox, SaveDialog, OpenDialog, PrintDialog, ProgressDialog, DesktopOpener, HelpViewerLookup,
                 PrinterLookup, PrintPreviewDialog>;
};

}  // namespace numiva::test
