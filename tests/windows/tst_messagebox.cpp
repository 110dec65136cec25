// The message box on Windows is the system's own: a dialog of the system's
// class with the text, the title, the stop icon and one OK button, which
// returns when OK is pressed. Found and read back through Win32 as another
// program (a screen reader, a test robot) would.

#include "framework/qt/program.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

// What the box showed, read while it is open.
struct Seen {
    QString title;
    QString text;
    bool stopIcon = false;
    int buttons = 0;
};

BOOL CALLBACK readChild(HWND child, LPARAM param)
{
    auto &seen = *reinterpret_cast<Seen *>(param);
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    if (QString::fromWCharArray(className).compare(QLatin1String("Button"), Qt::CaseInsensitive) == 0)
        ++seen.buttons;
    if (QString::fromWCharArray(className).compare(QLatin1String("Static"), Qt::CaseInsensitive) != 0)
        return TRUE;
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        seen.stopIcon = icon && icon == LoadIconW(nullptr, IDI_ERROR);
    } else {
        wchar_t text[256] = {};
        GetWindowTextW(child, text, 256);
        if (wcslen(text) > 0)
            seen.text = QString::fromWCharArray(text);
    }
    return TRUE;
}

// The system's dialog class, open on this thread.
HWND openBox()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            wchar_t className[16] = {};
            GetClassNameW(window, className, 16);
            if (wcscmp(className, L"#32770") != 0 || !IsWindowVisible(window))
                return TRUE;
            *reinterpret_cast<HWND *>(param) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

class TestMessageBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void systemBoxWithStopIcon()
    {
        Seen seen;
        bool dismissed = false;
        // The system box runs its own message loop, which still serves the
        // thread's timers.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            HWND box = openBox();
            if (!box || dismissed)
                return;
            wchar_t title[64] = {};
            GetWindowTextW(box, title, 64);
            seen.title = QString::fromWCharArray(title);
            EnumChildWindows(box, readChild, reinterpret_cast<LPARAM>(&seen));
            dismissed = true;
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        poll.start(20);
        form::messageBox(QStringLiteral("Change the borderstyle to 0!"), QStringLiteral("ACK!"),
                         form::MessageIcon::Error);
        QVERIFY2(dismissed, "no system dialog was open while the message box ran");
        QCOMPARE(seen.title, QStringLiteral("ACK!"));
        QCOMPARE(seen.text, QStringLiteral("Change the borderstyle to 0!"));
        QVERIFY2(seen.stopIcon, "the box shows no stop icon");
        QCOMPARE(seen.buttons, 1);
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
