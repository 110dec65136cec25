// About benchmark: the time from a click on the main window's About button to
// the about window mapped (viewable, as the X server reports) with its outline
// shape attached, against minimal_about, a bare Qt program whose button opens
// a plain borderless window of the same size with one picture. Each round
// starts both programs afresh and opens their about window once (the first
// opening, which loads everything) and then a few more times (reopening).
// The programs take turns, so that a slow spell of the machine falls on both.
//
// Run on a private X server: tests/desktop/xsession bench_about [--rounds N] [--program PATH]

#include "benchsupport.h"

#include "tests/desktop/xharness.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kTimeoutMs = 20000;
constexpr int kReopens = 3;
// Both programs have their About button at (560, 432), 73 x 25, and their
// about picture at about (154, 114), 283 x 242, in client coordinates.
constexpr QPoint kAboutButton(596, 444);
constexpr QPoint kAboutPicture(295, 235);

enum class Outline { Shaped, Rectangle };

struct Contender {
    Contender(QString name, QString path, Outline outline)
        : name(std::move(name)), path(std::move(path)), outline(outline)
    {
    }

    QString name;
    QString path;
    Outline outline;
    QList<double> firstMapped, firstPainted, reopenMapped, reopenPainted;
};

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

bool isShaped(xharness::XConnection &x, xharness::Window window)
{
    return x.shape(window, xharness::ShapeKind::Bounding).rectCount() > 1;
}

// What the window manager lists for the program, for a failure message.
QString describeWindows(xharness::XConnection &x, qint64 pid)
{
    QStringList windows;
    for (xharness::Window w : x.managedWindows(pid)) {
        const QRect g = x.geometry(w);
        windows.append(QStringLiteral("0x%1 %2x%3%4 %5, %6 shape rectangles")
                           .arg(w, 0, 16)
                           .arg(g.width())
                           .arg(g.height())
                           .arg(x.isViewable(w) ? QString() : QStringLiteral(" not viewable"))
                           .arg(x.netWmName(w))
                           .arg(x.shape(w, xharness::ShapeKind::Bounding).rectCount()));
    }
    return windows.join(QStringLiteral("; "));
}

struct Opening {
    xharness::Window window = 0;
    double mappedMs = 0;
    double paintedMs = 0;
};

// Clicks About and times the about window to mapped (and shaped, where the
// program shapes it) and to its picture on the screen.
std::optional<Opening> openAbout(xharness::XConnection &x, bench::RootWatcher &watcher, xharness::Program &program,
                                 Outline outline, const QImage &picture)
{
    const qint64 pid = program.pid();
    const QPoint button = program.clientRect().topLeft() + kAboutButton;
    Opening o;
    QElapsedTimer timer;
    timer.start();
    x.click(button);
    const bool mapped = watcher.waitFor(
        [&] {
            for (xharness::Window w : x.managedWindows(pid))
                if (w != program.mainWindow() && x.isViewable(w) && (outline == Outline::Rectangle || isShaped(x, w))) {
                    o.window = w;
                    return true;
                }
            return false;
        },
        kTimeoutMs);
    o.mappedMs = bench::elapsedMs(timer);
    const bool painted = mapped && watcher.waitFor(
        [&] { return bench::showsPicture(x.grab(x.geometry(o.window)), picture); }, kTimeoutMs, 5);
    o.paintedMs = bench::elapsedMs(timer);
    if (painted)
        return o;
    const QString state = program.isRunning() ? QStringLiteral("running")
        : QStringLiteral("ended with %1 %2").arg(program.exitStatus() == QProcess::CrashExit ? "crash" : "status")
                                          .arg(program.exitCode());
    std::fprintf(stderr, "bench_about: no about window %s; program %s; windows: %s; stderr: %s\n",
                 mapped ? "showing its picture" : "mapped with its outline", qPrintable(state),
                 qPrintable(describeWindows(x, pid)), qPrintable(program.why()));
    return std::nullopt;
}

// Clicks the about picture and waits until the main window is back alone and
// its program answers, so that the next click reaches it.
bool closeAbout(xharness::XConnection &x, bench::RootWatcher &watcher, xharness::Program &program,
                xharness::Window about)
{
    x.click(x.geometry(about).topLeft() + kAboutPicture);
    const xharness::Window main = program.mainWindow();
    const bool back = watcher.waitFor(
        [&] { return x.managedWindows(program.pid()) == QList{main} && x.isViewable(main); }, kTimeoutMs);
    return back && x.ping(main);
}

// One run of the program: started, its about window opened and closed
// 1 + kReopens times; killed on return. Its process id goes to pid.
bool runProgram(xharness::XConnection &x, bench::RootWatcher &watcher, Contender &c, const QImage &picture,
                bool counted, qint64 &pid)
{
    xharness::Program program(x, c.path);
    if (!program.start(kTimeoutMs)) {
        std::fprintf(stderr, "bench_about: %s: %s\n", qPrintable(c.name), qPrintable(program.why()));
        return false;
    }
    pid = program.pid();
    for (int opening = 0; opening <= kReopens; ++opening) {
        const std::optional<Opening> o = openAbout(x, watcher, program, c.outline, picture);
        if (!o) {
            std::fprintf(stderr, "bench_about: %s failed at opening %d\n", qPrintable(c.name), opening);
            return false;
        }
        if (counted) {
            (opening == 0 ? c.firstMapped : c.reopenMapped).append(o->mappedMs);
            (opening == 0 ? c.firstPainted : c.reopenPainted).append(o->paintedMs);
        }
        if (!closeAbout(x, watcher, program, o->window)) {
            std::fprintf(stderr, "bench_about: %s: the main window did not come back\n", qPrintable(c.name));
            return false;
        }
    }
    return true;
}

// A round of one program; the next starts once the window manager has let go
// of all its windows.
bool runRound(xharness::XConnection &x, bench::RootWatcher &watcher, Contender &c, const QImage &picture, bool counted)
{
    qint64 pid = 0;
    const bool ok = runProgram(x, watcher, c, picture, counted, pid);
    watcher.waitFor([&] { return pid == 0 || x.managedWindows(pid).isEmpty(); }, kTimeoutMs);
    return ok;
}

void reportLine(const char *what, const QList<double> &samples)
{
    out() << "  " << what << bench::describe(bench::summarize(samples)) << "\n";
}

void ratio(const char *what, const QList<double> &program, const QList<double> &yardstick)
{
    const bench::Summary a = bench::summarize(program);
    const bench::Summary b = bench::summarize(yardstick);
    out() << QStringLiteral("ratio, %1: median %2x  p90 %3x\n")
                 .arg(QString::fromLatin1(what))
                 .arg(a.median / b.median, 0, 'f', 3)
                 .arg(a.p90 / b.p90, 0, 'f', 3);
}

void report(const Contender &program, const Contender &yardstick)
{
    for (const Contender *c : {&program, &yardstick}) {
        out() << c->name << (c->outline == Outline::Shaped ? " (waits for a non-rectangular outline)" : "") << "\n";
        reportLine("first opening, click to mapped (ms):  ", c->firstMapped);
        reportLine("first opening, click to painted (ms): ", c->firstPainted);
        reportLine("reopening, click to mapped (ms):      ", c->reopenMapped);
        reportLine("reopening, click to painted (ms):     ", c->reopenPainted);
    }
    out() << program.name << " / " << yardstick.name << " (target: within 1.10x, click to mapped)\n";
    ratio("first opening, click to mapped", program.firstMapped, yardstick.firstMapped);
    ratio("first opening, click to painted", program.firstPainted, yardstick.firstPainted);
    ratio("reopening, click to mapped", program.reopenMapped, yardstick.reopenMapped);
    ratio("reopening, click to painted", program.reopenPainted, yardstick.reopenPainted);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = bench::roundsArgument(app.arguments(), 20);
    xharness::XConnection x;
    bench::RootWatcher watcher;
    if (!x.isValid() || !watcher.isValid()) {
        const QString why = x.isValid() ? QStringLiteral("cannot watch the X server") : x.error();
        std::fprintf(stderr, "bench_about: %s\n", qPrintable(why));
        return 2;
    }
    const QImage picture = bench::loadPicture(QStringLiteral(ASSETS_DIR "/about.jpg"));
    const QString program = bench::programArgument(app.arguments(), QStringLiteral(ANTENNABRIDGE_PATH));
    Contender contenders[] = {
        {QStringLiteral("antennabridge"), program, Outline::Shaped},
        {QStringLiteral("minimal_about"), QStringLiteral(MINIMAL_ABOUT_PATH), Outline::Rectangle},
    };
    // Round 0 warms the file cache and the X server for both; it is not counted.
    for (int round = 0; round <= rounds; ++round)
        for (Contender &c : contenders)
            if (!runRound(x, watcher, c, picture, round > 0))
                return 1;
    out() << "About window, " << rounds << " rounds each, alternating (plus one warm-up round); each round opens "
          << 1 + kReopens << " times\n";
    report(contenders[0], contenders[1]);
    return 0;
}
