#include "benchsupport.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QStringList>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cmath>

namespace bench {

double elapsedMs(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

Summary summarize(QList<double> samples)
{
    Summary s;
    s.count = int(samples.size());
    if (samples.isEmpty())
        return s;
    std::sort(samples.begin(), samples.end());
    const qsizetype n = samples.size();
    // The median of an even count is the mean of the two middle samples.
    s.median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    // Nearest rank: the smallest sample with at least 90% of all at or below.
    s.p90 = samples[std::max<qsizetype>(0, qsizetype(std::ceil(0.9 * double(n))) - 1)];
    s.min = samples.first();
    s.max = samples.last();
    return s;
}

QString describe(const Summary &summary, int precision)
{
    return QStringLiteral("median %1  p90 %2  (min %3, max %4, n=%5)")
        .arg(summary.median, 0, 'f', precision)
        .arg(summary.p90, 0, 'f', precision)
        .arg(summary.min, 0, 'f', precision)
        .arg(summary.max, 0, 'f', precision)
        .arg(summary.count);
}

std::optional<std::int64_t> peakResidentKb(std::int64_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "VmHWM:     41234 kB"
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("VmHWM:"))
            continue;
        bool ok = false;
        const std::int64_t kb = line.mid(6).trimmed().split(' ').first().toLongLong(&ok);
        return ok ? std::optional(kb) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> processorMs(std::int64_t pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (ids.isEmpty())
        return std::nullopt;
    double ns = 0;
    // The first field is the time spent running, in nanoseconds.
    for (const QString &id : ids) {
        QFile schedstat(tasks.filePath(id + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            ns += schedstat.readAll().split(' ').first().toDouble();
    }
    return ns / 1e6;
}

int roundsArgument(const QStringList &arguments, int fallback)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--rounds"));
    if (at < 0 || at + 1 >= arguments.size())
        return fallback;
    bool ok = false;
    const int rounds = arguments[at + 1].toInt(&ok);
    return ok && rounds > 0 ? rounds : fallback;
}

QString programArgument(const QStringList &arguments, const QString &fallback)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--program"));
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : fallback;
}

RootWatcher::RootWatcher()
{
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    // The window manager maps its frame around a client last, as a child of
    // the root, and updates its client list on the root: both wake us.
    const std::uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE};
    xcb_change_window_attributes(connection, it.data->root, XCB_CW_EVENT_MASK, mask);
    xcb_flush(connection);
    m_connection = connection;
    m_fd = xcb_get_file_descriptor(connection);
}

RootWatcher::~RootWatcher()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

void RootWatcher::drainEvents()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
        free(event);
}

bool RootWatcher::waitFor(const std::function<bool()> &condition, int timeoutMs, int pollMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        drainEvents();
        if (condition())
            return true;
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0)
            return false;
        pollfd fd{m_fd, POLLIN, 0};
        ::poll(&fd, 1, int(std::min<qint64>(left, pollMs)));
    }
}

QImage loadPicture(const QString &path)
{
    return QImageReader(path).read().convertToFormat(QImage::Format_RGB32);
}

namespace {

bool rowMatches(const QImage &screen, const QImage &picture, QPoint at, int row)
{
    const auto *s = reinterpret_cast<const QRgb *>(screen.constScanLine(at.y() + row)) + at.x();
    const auto *p = reinterpret_cast<const QRgb *>(picture.constScanLine(row));
    for (int i = 0; i < picture.width(); ++i)
        if ((s[i] ^ p[i]) & 0x00ffffffu)
            return false;
    return true;
}

} // namespace

bool showsPicture(const QImage &screenImage, const QImage &picture)
{
    if (picture.isNull() || screenImage.width() < picture.width() || screenImage.height() < picture.height())
        return false;
    const QImage screen = screenImage.convertToFormat(QImage::Format_RGB32);
    const int rows[] = {picture.height() / 2, 0, picture.height() - 1};
    for (int y = 0; y + picture.height() <= screen.height(); ++y)
        for (int x = 0; x + picture.width() <= screen.width(); ++x)
            if (std::ranges::all_of(rows, [&](int row) { return rowMatches(screen, picture, {x, y}, row); }))
                return true;
    return false;
}

} // namespace bench
