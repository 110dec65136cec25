#include "win32messagebox.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace win32 {

void systemMessageBox(const QString &text, const QString &title, MessageIcon icon)
{
    const UINT style = MB_OK | (icon == MessageIcon::Stop ? MB_ICONERROR : 0);
    MessageBoxW(GetActiveWindow(), reinterpret_cast<LPCWSTR>(text.utf16()), reinterpret_cast<LPCWSTR>(title.utf16()),
                style);
}

} // namespace win32
