#include "dialogs/DesktopOpener.h"

#include <QDesktopServices>

namespace numiva {

namespace {

DesktopOpener::Handler& handler()
{
    static DesktopOpener::Handler h;
    return h;
}

}  // namespace

bool DesktopOpener::open(const QUrl& url)
{
    if (handler())
        return handler()(url);
    return QDesktopServices::openUrl(url);
}

void DesktopOpener::setHandler(Handler h)
{
    handler() = std::move(h);
}

void DesktopOpener::resetHandler()
{
    handler() = nullptr;
}

}  // namespace numiva
