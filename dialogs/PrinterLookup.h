#pragma once
// Whether the system has a printer to print on, asked before the print dialog is offered.
//
// Tests answer in advance (setNextAnswer) and read the answers given (history); with test mode on,
// the printing system is never asked and an unanswered question finds a printer.

#include "dialogs/Seam.h"

namespace numiva {

class PrinterLookup : public Seam<bool, bool> {
public:
    // True when at least one printer is installed.
    static bool anyInstalled();
};

}  // namespace numiva
