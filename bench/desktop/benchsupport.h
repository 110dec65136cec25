// What the desktop benchmarks share: summaries of timed samples, the peak
// memory of a process, a wait that wakes on the X server's window events, and
// a check that a picture has reached the screen.
//
// Benchmarks print figures; they never pass or fail on them.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

struct xcb_connection_t;

namespace bench {

// Milliseconds since the timer started, with sub-millisecond precision.
double elapsedMs(const QElapsedTimer &timer);

// Median and 90th percentile (nearest rank) of a set of samples.
struct Summary {
    int count = 0;
    double median = 0;
    double p90 = 0;
    double min = 0;
    double max = 0;
};
Summary summarize(QList<double> samples);

// "median 12.34  p90 15.67  (min .. max, n)", in the samples' unit.
QString describe(const Summary &summary, int precision = 2);

// The peak resident set size (VmHWM) of a running process, in kilobytes.
std::optional<std::int64_t> peakResidentKb(std::int64_t pid);

// The processor time all threads of a running process have used so far, in
// milliseconds (/proc/PID/task/*/schedstat). Less swayed by a busy machine
// than the time on the clock.
std::optional<double> processorMs(std::int64_t pid);

// The N of "--rounds N" on the command line, or fallback.
int roundsArgument(const QStringList &arguments, int fallback);
// The PATH of "--program PATH" on the command line (another build of the
// program to measure), or fallback.
QString programArgument(const QStringList &arguments, const QString &fallback);

// A connection of its own that listens to the windows appearing, moving and
// changing under the root, so that waits for a window wake at the event
// rather than at the next turn of a slow poll.
class RootWatcher
{
public:
    RootWatcher();
    ~RootWatcher();
    RootWatcher(const RootWatcher &) = delete;
    RootWatcher &operator=(const RootWatcher &) = delete;

    bool isValid() const { return m_connection != nullptr; }

    // Checks condition at once, then after every batch of root events and at
    // least every pollMs, until it holds (true) or timeoutMs passes (false).
    bool waitFor(const std::function<bool()> &condition, int timeoutMs, int pollMs = 2);

private:
    void drainEvents();

    xcb_connection_t *m_connection = nullptr;
    int m_fd = -1;
};

// A picture as the programs decode it from assets/.
QImage loadPicture(const QString &path);

// True when screen shows picture unscaled somewhere: its first, middle and
// last rows match exactly at one position.
bool showsPicture(const QImage &screen, const QImage &picture);

} // namespace bench
