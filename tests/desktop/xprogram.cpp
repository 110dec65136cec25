#include "xharness.h"

namespace xharness {

namespace {

// A program that has just mapped its window still settles: the window
// manager frames it, and the program may move it once more when it learns
// the frame. The window stands still when its place is the same before and
// after the program has handled its events (the first ping), its requests
// have reached the server (the second) and the window manager has handled
// them.
bool hasSettled(XConnection &x, Window window)
{
    const QRect before = x.geometry(window);
    if (!x.ping(window, 1000) || !x.ping(window, 1000) || !x.waitForWindowManager(1000))
        return false;
    return !before.isEmpty() && x.geometry(window) == before;
}

} // namespace

Program::Program(XConnection &x, QString path, QStringList arguments)
    : m_x(x), m_path(std::move(path)), m_arguments(std::move(arguments))
{
    // The program must draw on the test's X server, whatever platform the
    // test itself runs on.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardOutputFile(QProcess::nullDevice());
}

Program::~Program()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(kDefaultTimeoutMs);
    }
    // The window manager moves the focus when the program's windows go; let
    // it finish before the next test starts a program and types at it.
    if (m_startedPid)
        waitUntil([&] { return m_x.managedWindows(m_startedPid).isEmpty(); });
}

qint64 Program::pid() const
{
    return m_process.processId();
}

bool Program::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

bool Program::start(int timeoutMs)
{
    m_process.start(m_path, m_arguments);
    if (!m_process.waitForStarted(timeoutMs)) {
        m_why = QStringLiteral("cannot start %1: %2").arg(m_path, m_process.errorString());
        return false;
    }
    const qint64 id = m_startedPid = pid();
    const bool shown = waitUntil(
        [&] {
            const QList<Window> windows = m_x.managedWindows(id);
            m_mainWindow = windows.isEmpty() ? 0 : windows.first();
            return !isRunning() || (m_mainWindow && m_x.isViewable(m_mainWindow));
        },
        timeoutMs);
    if (!isRunning()) {
        m_why = QStringLiteral("the program ended at once with status %1").arg(exitCode());
        return false;
    }
    if (!shown) {
        m_why = QStringLiteral("no window of the program was shown");
        return false;
    }
    const bool ready = waitUntil(
        [&] {
            return m_x.activeWindow() == m_mainWindow && m_x.inputFocus() == m_mainWindow
                && hasSettled(m_x, m_mainWindow);
        },
        timeoutMs);
    if (!ready)
        m_why = QStringLiteral("the program's window never took the focus or never settled");
    return ready;
}

bool Program::waitForExit(int timeoutMs)
{
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
}

QString Program::why()
{
    const QString errors = QString::fromLocal8Bit(m_process.readAllStandardError());
    return errors.isEmpty() ? m_why : m_why + QStringLiteral("; stderr: ") + errors;
}

} // namespace xharness
