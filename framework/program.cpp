#include "program.h"

#include "error.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <exception>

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

int g_dispatchDepth = 0;

[[noreturn]] void fail(const QString &what)
{
    messageBox(QStringLiteral("Run-time error:\n\n%1").arg(what), QApplication::applicationName(),
               MessageIcon::Error);
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void setUpApplication(QApplication &app)
{
    // The descriptions name the classic dialog face; the nearest face on a
    // Linux desktop stands in for it.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
    app.setApplicationName(QStringLiteral("antennabridge"));
    app.setApplicationVersion(QStringLiteral("1.00"));
    app.setQuitOnLastWindowClosed(false);
}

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
    if (g_dispatchDepth == 0 && Form::loadedCount() == 0)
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
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, title, text,
                    QMessageBox::Ok);
    box.exec();
}

} // namespace form
