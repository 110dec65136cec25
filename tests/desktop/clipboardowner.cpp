// clipboardowner BYTES: puts a text of BYTES characters on the CLIPBOARD
// selection of the display, prints "ready" once it owns the selection, and
// serves pastes until it is killed. The text repeats "0123456789" with a
// newline-free blank every ten digits, so a paste of any part is visible.
#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const qsizetype bytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1 << 20;
    QString text;
    text.reserve(bytes);
    while (text.size() < bytes)
        text += QStringLiteral("0123456789 ");
    text.truncate(bytes);
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    // setText takes the selection at once on X11; say so only when it did.
    if (!QGuiApplication::clipboard()->ownsClipboard()) {
        std::fputs("cannot own the CLIPBOARD selection\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
