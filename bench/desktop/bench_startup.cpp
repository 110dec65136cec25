// Start-up benchmark: the time from starting antennabridge to its main window
// mapped (viewable, as the X server reports), and its peak memory (VmHWM) once
// that window shows its placeholder picture, against minimal_main, a bare Qt
// program with a window of the same size and one picture of the same size,
// and its variants with one line of text and with the main window's text
// widgets.
// The two programs start alternately, so that a slow spell of the machine
// falls on both.
//
// Run on a private X server: tests/desktop/xsession bench_startup [--rounds N] [--program PATH]

#include "benchsupport.h"

#include "tests/desktop/xharness.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kTimeoutMs = 20000;

struct Sample {
    double mappedMs = 0;
    double paintedMs = 0;
    double processorMs = 0;
    double peakMb = 0;
};

struct Contender {
    Contender(QString name, QString path) : name(std::move(name)), path(std::move(path)) {}

    QString name;
    QString path;
    QList<double> mapped;
    QList<double> painted;
    QList<double> processor;
    QList<double> peakMb;

    void add(const Sample &s)
    {
        mapped.append(s.mappedMs);
        painted.append(s.paintedMs);
        processor.append(s.processorMs);
        peakMb.append(s.peakMb);
    }
};

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// One start of the program: mapped, painted, peak memory; then it is killed
// and gone from the window manager's list before the next start.
std::optional<Sample> measureStart(xharness::XConnection &x, bench::RootWatcher &watcher, const QString &path,
                                   const QImage &picture)
{
    Sample sample;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(path, {});
    if (!process.waitForStarted(kTimeoutMs))
        return std::nullopt;
    const qint64 pid = process.processId();
    xharness::Window window = 0;
    const bool mapped = watcher.waitFor(
        [&] {
            const QList<xharness::Window> windows = x.managedWindows(pid);
            window = windows.isEmpty() ? 0 : windows.first();
            return window && x.isViewable(window);
        },
        kTimeoutMs);
    sample.mappedMs = bench::elapsedMs(timer);
    sample.processorMs = bench::processorMs(pid).value_or(0);
    // Grabbing a whole window costs about a millisecond: poll it less often.
    const bool painted = mapped && watcher.waitFor(
        [&] { return bench::showsPicture(x.grab(x.geometry(window)), picture); }, kTimeoutMs, 5);
    sample.paintedMs = bench::elapsedMs(timer);
    const std::optional<std::int64_t> peakKb = bench::peakResidentKb(pid);
    sample.peakMb = double(peakKb.value_or(0)) / 1024.0;
    process.kill();
    process.waitForFinished(kTimeoutMs);
    watcher.waitFor([&] { return x.managedWindows(pid).isEmpty(); }, kTimeoutMs);
    if (!painted || !peakKb)
        return std::nullopt;
    return sample;
}

void report(const Contender &c)
{
    out() << c.name << "\n";
    out() << "  exec to mapped (ms):     " << bench::describe(bench::summarize(c.mapped)) << "\n";
    out() << "  exec to painted (ms):    " << bench::describe(bench::summarize(c.painted)) << "\n";
    out() << "  CPU time to mapped (ms): " << bench::describe(bench::summarize(c.processor)) << "\n";
    out() << "  VmHWM (MiB):             " << bench::describe(bench::summarize(c.peakMb)) << "\n";
}

void compare(const Contender &program, const Contender &yardstick)
{
    const bench::Summary a = bench::summarize(program.mapped);
    const bench::Summary b = bench::summarize(yardstick.mapped);
    const bench::Summary pa = bench::summarize(program.painted);
    const bench::Summary pb = bench::summarize(yardstick.painted);
    const bench::Summary ca = bench::summarize(program.processor);
    const bench::Summary cb = bench::summarize(yardstick.processor);
    const double memory = bench::summarize(program.peakMb).median - bench::summarize(yardstick.peakMb).median;
    out() << QStringLiteral("ratio %1 / %2, exec to mapped:  median %3x  p90 %4x  (target: within 1.10x)\n")
                 .arg(program.name, yardstick.name)
                 .arg(a.median / b.median, 0, 'f', 3)
                 .arg(a.p90 / b.p90, 0, 'f', 3);
    out() << QStringLiteral("ratio %1 / %2, exec to painted: median %3x  p90 %4x\n")
                 .arg(program.name, yardstick.name)
                 .arg(pa.median / pb.median, 0, 'f', 3)
                 .arg(pa.p90 / pb.p90, 0, 'f', 3);
    out() << QStringLiteral("ratio %1 / %2, CPU time to mapped: median %3x  p90 %4x\n")
                 .arg(program.name, yardstick.name)
                 .arg(ca.median / cb.median, 0, 'f', 3)
                 .arg(ca.p90 / cb.p90, 0, 'f', 3);
    out() << QStringLiteral("VmHWM difference (medians): %1 MiB  (target: within 8 MB)\n").arg(memory, 0, 'f', 2);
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
        std::fprintf(stderr, "bench_startup: %s\n", qPrintable(why));
        return 2;
    }
    const QImage placeholder = bench::loadPicture(QStringLiteral(ASSETS_DIR "/placeholder.jpg"));
    const QString program = bench::programArgument(app.arguments(), QStringLiteral(ANTENNABRIDGE_PATH));
    Contender contenders[] = {{QStringLiteral("antennabridge"), program},
                              {QStringLiteral("minimal_main"), QStringLiteral(MINIMAL_MAIN_PATH)},
                              {QStringLiteral("minimal_main_text"), QStringLiteral(MINIMAL_MAIN_TEXT_PATH)},
                              {QStringLiteral("minimal_main_widgets"), QStringLiteral(MINIMAL_MAIN_WIDGETS_PATH)}};
    // Round 0 warms the file cache and the X server for both; it is not counted.
    for (int round = 0; round <= rounds; ++round) {
        for (Contender &c : contenders) {
            const std::optional<Sample> sample = measureStart(x, watcher, c.path, placeholder);
            if (!sample) {
                std::fprintf(stderr, "bench_startup: %s never showed its picture\n", qPrintable(c.name));
                return 1;
            }
            if (round > 0)
                c.add(*sample);
        }
    }
    out() << "Start-up, " << rounds << " rounds each, alternating (plus one warm-up round)\n";
    for (const Contender &c : contenders)
        report(c);
    compare(contenders[0], contenders[1]);
    compare(contenders[0], contenders[2]);
    compare(contenders[0], contenders[3]);
    return 0;
}
