#include "program.h"

#include "platformfailure.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#ifdef Q_OS_WIN
#include "framework/platform/win32messagebox.h"
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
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
#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#endif

namespace form {

namespace {

constexpr char kProgramName[] = "antennabridge";

int g_dispatchDepth = 0;
int g_loadedWindows = 0;  // over all window instances

// What Qt logs while the display platform starts is held: when the start
// fails, it is the material of the one line that says why; when it succeeds,
// it goes to the handler that was in place before. Messages may come from
// Qt's own threads too.
std::mutex g_heldMutex;
std::vector<QtMessage> g_heldMessages;
bool g_starting = true;
QtMessageHandler g_previousHandler = nullptr;

[[noreturn]] void failInOneLine(const QString &reason)
{
    std::fprintf(stderr, "%s: %s\n", kProgramName, qUtf8Printable(reason));
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

// Qt's fatal message while the platform starts: no platform could start.
// When Qt found the plugin but says nothing of why it did not load, loading
// it once more here gets the loader's own words.
[[noreturn]] void failToStart(std::vector<QtMessage> said)
{
    const DisplaySetting setting = DisplaySetting::fromEnvironment();
    if (foundButNotLoaded(said)) {
        const QString why = pluginLoadError(wantedPlatform(said, setting), setting.pluginFolders);
        if (!why.isEmpty())
            said.insert(said.end() - 1, {QtWarningMsg, kPluginLoaderCategory, why});
    }
    failInOneLine(noPlatformReason(said, setting));
}

// No fatal message of Qt ends in an abort and a core: each ends the program
// with one line and status 1. Nor does a thread that could not start, which
// Qt would go on to wait for without end.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    QtMessage message{type, context.category, text};
    if (isThreadFailure(message))
        failInOneLine(threadFailureReason(message));
    std::unique_lock lock(g_heldMutex);
    if (g_starting) {
        g_heldMessages.push_back(std::move(message));
        if (type == QtFatalMsg) {
            // Loading the plugin again to learn why may log (QT_DEBUG_PLUGINS),
            // which comes back here on this thread: not under the lock.
            std::vector<QtMessage> said = g_heldMessages;
            lock.unlock();
            failToStart(std::move(said));
        }
        return;
    }
    lock.unlock();
    if (type == QtFatalMsg)
        failInOneLine(fatalReason(text));
    g_previousHandler(type, context, text);
}

// An exception that escapes the event loop, where no handler of ours runs.
[[noreturn]] void onTerminate()
{
    try {
        if (std::exception_ptr escaped = std::current_exception())
            std::rethrow_exception(escaped);
    } catch (const std::bad_alloc &) {
        failInOneLine(QStringLiteral("out of memory (std::bad_alloc)"));
    } catch (const std::exception &error) {
        failInOneLine(QStringLiteral("unhandled error: ") + QString::fromUtf8(error.what()));
    } catch (...) {
    }
    failInOneLine(QStringLiteral("unhandled error"));
}

[[noreturn]] void fail(const QString &what)
{
    messageBox(QStringLiteral("Run-time error:\n\n%1").arg(what), QApplication::applicationName(),
               MessageIcon::Error);
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

// Qt checks few of its allocations. In an address space just too small
// the start fails at a random place: a thread that never starts, a null
// pointer deep in Qt, the X connection. Below this floor the program does
// not try. It starts in 104 MiB with xcb on Debian 12; the floor leaves room
// for other platforms and libraries.
constexpr std::uint64_t kLeastAddressSpaceMiB = 128;

// Plain C library calls only: on Linux it also runs before any library's
// initialiser (below), when Qt cannot be used yet and some of those
// initialisers would already fail for want of memory.
void checkAddressSpace()
{
#if __has_include(<sys/resource.h>)
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    const unsigned long long mib = limit.rlim_cur / (1024 * 1024);
    if (mib < kLeastAddressSpaceMiB) {
        std::fprintf(stderr, "%s: the address space is limited to %llu MiB (ulimit -v), too little to start; it needs %llu MiB\n",
                     kProgramName, mib, static_cast<unsigned long long>(kLeastAddressSpaceMiB));
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }
#endif
}

#if defined(__ELF__) && defined(__linux__)
// The executable's pre-initialisers run before those of every library.
__attribute__((section(".preinit_array"), used)) void (*const g_checkAddressSpaceFirst)() = checkAddressSpace;
#endif

} // namespace

void expectDisplay()
{
    checkAddressSpace();
    g_previousHandler = qInstallMessageHandler(messageHandler);
    std::set_terminate(onTerminate);
}

void setUpApplication(QApplication &app)
{
    std::vector<QtMessage> held;
    {
        const std::lock_guard lock(g_heldMutex);
        held.swap(g_heldMessages);
        g_starting = false;
    }
    // A platform may start without a screen (linuxfb without a frame
    // buffer); Qt would end with an abort at the first window shown.
    if (!QGuiApplication::primaryScreen())
        failInOneLine(noScreenReason(held, QGuiApplication::platformName()));
    if (g_previousHandler) {
        for (const QtMessage &message : held) {
            const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
            g_previousHandler(message.type, context, message.text);
        }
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
    } catch (const std::bad_alloc &) {
        // A message box needs the memory that is missing.
        failInOneLine(QStringLiteral("out of memory (std::bad_alloc)"));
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
