#pragma once
// Hands addresses and files to the desktop (mail program, browser, help viewer). Tests answer in
// advance whether the desktop accepts (setNextAnswer) and read what would have been opened
// (history); with test mode on, nothing reaches the desktop and an unanswered address is accepted.

#include "dialogs/Seam.h"

#include <QUrl>

namespace numiva {

class DesktopOpener : public Seam<bool, QUrl> {
public:
    // True when the desktop accepted the address.
    static bool open(const QUrl& url);
};

}  // namespace numiva
