#pragma once

// The system's own modal message box, for the Windows build.

#include <QString>

namespace win32 {

enum class MessageIcon { None, Stop };

// MessageBox with an OK button (and the stop icon: style 16, MB_OK with
// MB_ICONERROR), owned by the active window; returns when it is dismissed.
void systemMessageBox(const QString &text, const QString &title, MessageIcon icon);

} // namespace win32
