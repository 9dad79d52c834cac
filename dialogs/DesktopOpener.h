#pragma once
// Hands addresses and files to the desktop (mail program, browser, help viewer). Tests answer in
// advance whether the desktop accepts (setNextAnswer) and read what would have been opened
// (history); with test mode on, nothing reaches the desktop and an unanswered address is accepted.

#include "dialogs/Seam.h"

#include <QString>
#include <QUrl>

namespace numiva {

class DesktopOpener : public Seam<bool, QUrl> {
public:
    // True when the desktop accepted the address.
    static bool open(const QUrl& url);

    // The address a text stands for, the one rule for every text the program hands over (a link's
    // caption with its prefix): a text with a scheme ("mailto:a@b", "http://x") as it is; a web host
    // written without one ("www.example.ru") as http://; a drive-letter path ("C:\notes.txt") as
    // the file URL file:///C:/notes.txt, not as a URL of scheme "c"; any other text ("-h",
    // "notes.txt") as the file URL of its absolute path, so that the desktop's opener can never
    // read it as an option. Nothing is trimmed. An empty URL when nothing could be handed over.
    static QUrl addressOf(const QString& text);

    // open(addressOf(text)); false without asking the desktop when there is no address.
    static bool openAddress(const QString& text);
};

}  // namespace numiva
