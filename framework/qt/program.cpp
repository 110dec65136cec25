#include "program.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>

#ifdef Q_OS_WIN
#include "framework/platform/win32messagebox.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

// GCC says it builds with AddressSanitizer one way, Clang another.
#if defined(__SANITIZE_ADDRESS__)
#define FORM_LEAK_CHECK_AT_END 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FORM_LEAK_CHECK_AT_END 1
#endif
#endif
#ifdef FORM_LEAK_CHECK_AT_END
#include <sanitizer/lsan_interface.h>
#endif

namespace form {

namespace {

constexpr char kProgramName[] = "antennabridge";

int g_dispatchDepth = 0;
int g_loadedWindows = 0;  // over all window instances

// Messages logged while the display platform starts, for the handler that
// was in place before.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> g_heldMessages;
QtMessageHandler g_previousHandler = nullptr;

// What is missing, named the way the user set it up.
QByteArray missingDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray x11 = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
    const bool onWayland = platform.startsWith("wayland");
    if (!platform.isEmpty() && !onWayland && !platform.startsWith("xcb"))
        return "cannot start the display platform '" + platform + "'";
    if (x11.isEmpty() && wayland.isEmpty())
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (onWayland || x11.isEmpty())
        return "cannot connect to the Wayland display " + (wayland.isEmpty() ? "wayland-0" : wayland);
    return "cannot open the X display " + x11;
}

// Holds what Qt says while it starts; Qt's fatal message there means that
// no platform could start, which is told in one line, with status 1.
void startUpHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        g_heldMessages.push_back({type, context.category, text});
        return;
    }
    std::fprintf(stderr, "%s: %s\n", kProgramName, missingDisplay().constData());
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

[[noreturn]] void fail(const QString &what)
{
    messageBox(QStringLiteral("Run-time error:\n\n%1").arg(what), QApplication::applicationName(),
               MessageIcon::Error);
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void expectDisplay()
{
    g_previousHandler = qInstallMessageHandler(startUpHandler);
}

void setUpApplication(QApplication &app)
{
    if (g_previousHandler) {
        qInstallMessageHandler(g_previousHandler);
        for (const HeldMessage &message : g_heldMessages) {
            const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
            g_previousHandler(message.type, context, message.text);
        }
        g_heldMessages.clear();
        g_previousHandler = nullptr;
    }
    // The descriptions name the classic dialog face; the nearest face on a
    // Linux desktop stands in for it.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
    app.setApplicationName(QString::fromLatin1(kProgramName));
    app.setApplicationVersion(QStringLiteral("1.00"));
    app.setQuitOnLastWindowClosed(false);
}

void windowLoaded() { ++g_loadedWindows; }

void windowUnloaded() { --g_loadedWindows; }

void dispatch(const std::function<void()> &work)
{
    ++g_dispatchDepth;
    try {
        work();
    } catch (const std::exception &error) {
        fail(QString::fromUtf8(error.what()));
    } catch (...) {
        fail(QStringLiteral("unknown error"));
    }
    --g_dispatchDepth;
    if (g_dispatchDepth == 0 && g_loadedWindows == 0)
        end();
}

void end()
{
    std::fflush(nullptr);
#ifdef FORM_LEAK_CHECK_AT_END
    // _Exit skips the exit handlers where LeakSanitizer looks, so look here:
    // a leak then ends the program with a report and a failure status.
    __lsan_do_leak_check();
#endif
    std::_Exit(EXIT_SUCCESS);
}

void messageBox(const QString &text, const QString &title, MessageIcon icon)
{
#ifdef Q_OS_WIN
    // The system's own box, stop icon and all.
    win32::systemMessageBox(text, title, icon == MessageIcon::Error ? win32::MessageIcon::Stop : win32::MessageIcon::None);
    return;
#endif
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, title, text,
                    QMessageBox::Ok);
    box.exec();
}

} // namespace form
