#pragma once
// Hands addresses and files to the desktop (mail program, browser, help viewer). Tests replace the
// handler to see what would have been opened.

#include <QUrl>

#include <functional>

namespace numiva {

class DesktopOpener {
public:
    using Handler = std::function<bool(const QUrl&)>;

    // True when the desktop accepted the address.
    static bool open(const QUrl& url);

    static void setHandler(Handler handler);  // for tests
    static void resetHandler();               // back to the desktop's URL handler
};

}  // namespace numiva
