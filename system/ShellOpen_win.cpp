// The Windows shell's "open": what Explorer does on a double click or a typed address.
#include "system/ShellOpen.h"

#include <string>

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

namespace numiva {

bool shellOpen(const QUrl& url)
{
    if (url.isEmpty())
        return false;
    // Shell extensions that may handle the address expect COM on the calling thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring target = shellOpenTarget(url).toStdWString();
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (SUCCEEDED(com))
        CoUninitialize();
    return result > 32;  // values up to 32 are error codes
}

}  // namespace numiva
