#pragma once
// Hands an address to the desktop shell: a web address to the browser, a mailto: address to the
// mail program, a local file to the program registered for its type. On Windows through the shell
// (ShellExecuteW with the "open" verb); elsewhere through Qt's desktop services (xdg-open).

#include <QUrl>

namespace numiva {

// True when the shell accepted the address (it found something to open it with).
bool shellOpen(const QUrl& url);

// The text the Windows shell is given for url: the native path of a local file, the encoded
// address otherwise.
QString shellOpenTarget(const QUrl& url);

}  // namespace numiva
