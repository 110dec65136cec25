// The program started where it cannot run although the display is fine:
// plugins that are not where qt.conf says, too few open files, too little
// address space for its libraries or its threads, a platform without a
// screen. Each time it ends on its own with one line on stderr that names
// the real cause in Qt's words and status 1: no abort, no core, no wait
// without end, and no blame on the display that works.

#include "desktopfixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <optional>

// AddressSanitizer reserves terabytes of address space at start, so a
// program built with it cannot run under an address-space limit at all.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

struct Limit {
    int resource;
    rlim_t value;
};

constexpr int kEndTimeoutMs = 30000;
constexpr rlim_t kMiB = 1024 * 1024;

// Starts the program with a limit on its resources and more environment.
void start(QProcess &program, const QString &path, std::optional<Limit> limit, const QStringList &environment)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    program.setProcessEnvironment(env);
    if (limit) {
        program.setChildProcessModifier([limit] {
            // As from a shell: only standard input, output and error open,
            // whatever the test runner left open.
            close_range(3, ~0U, 0);
            const rlimit both{limit->value, limit->value};
            setrlimit(limit->resource, &both);
        });
    }
    program.start(path, {});
}

// Empty when the program ended with status 1 and one line on stderr that
// holds cause and not blame; otherwise what it did instead.
QString checkOneLineEnd(QProcess &program, const QString &cause)
{
    const QString blame = QStringLiteral("cannot open the X display");
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    if (program.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("ended by signal %1; stderr: %2").arg(program.exitCode()).arg(err);
    if (program.exitCode() != 1)
        return QStringLiteral("status %1; stderr: %2").arg(program.exitCode()).arg(err);
    if (!err.startsWith(QStringLiteral("antennabridge: ")) || err.count(QLatin1Char('\n')) != 1 || !err.endsWith('\n'))
        return QStringLiteral("not one line: ") + err;
    // The cause may leave room for more of Qt's words (" ... "), such as
    // Qt 6.8's note of a locale that is not UTF-8, said before its reason.
    qsizetype at = 0;
    for (const QString &part : cause.split(QStringLiteral(" ... "))) {
        at = err.indexOf(part, at);
        if (at < 0)
            return QStringLiteral("wrong cause: ") + err;
        at += part.size();
    }
    if (err.contains(blame))
        return QStringLiteral("wrong cause: ") + err;
    return {};
}

} // namespace

class TestHostileStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_x.isValid(), qPrintable(m_x.error())); }

    void endsInOneLine_data()
    {
        QTest::addColumn<int>("resource"); // -1: none
        QTest::addColumn<qulonglong>("limit");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("cause");
#ifndef UNDER_ADDRESS_SANITIZER
        // Built with AddressSanitizer, the program cannot even load its
        // runtime with four open files.
        QTest::newRow("four open files")
            << int(RLIMIT_NOFILE) << qulonglong(4) << QStringList()
            << QStringLiteral("libqxcb.so: cannot open: Too many open files)");
        QTest::newRow("80 MB of address space")
            << int(RLIMIT_AS) << qulonglong(80 * kMiB) << QStringList()
            << QStringLiteral("the address space is limited to 80 MiB (ulimit -v), too little to start");
#endif
        QTest::newRow("linuxfb on a frame buffer that is none")
            << -1 << qulonglong(0) << QStringList{QStringLiteral("QT_QPA_PLATFORM=linuxfb:fb=/dev/null")}
            << QStringLiteral("the display platform 'linuxfb' has no screen (Qt: ");
        if (!QFile::exists(QStringLiteral("/dev/fb0")))
            QTest::newRow("linuxfb without a frame buffer")
                << -1 << qulonglong(0) << QStringList{QStringLiteral("QT_QPA_PLATFORM=linuxfb")}
                << QStringLiteral("the display platform 'linuxfb' has no screen (Qt: ... Unable to figure out");
    }

    void endsInOneLine()
    {
        QFETCH(int, resource);
        QFETCH(qulonglong, limit);
        QFETCH(QStringList, environment);
        QFETCH(QString, cause);
        QProcess program;
        start(program, QStringLiteral(ANTENNABRIDGE_PATH), resource < 0 ? std::nullopt : std::optional(Limit{resource, limit}),
              environment);
        QVERIFY2(program.waitForFinished(kEndTimeoutMs), "still running");
        const QString why = checkOneLineEnd(program, cause);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // A qt.conf beside the program moves Qt's plugin folder to one that
    // holds no plugins.
    void pluginFolderWithoutPlugins()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(QStringLiteral("antennabridge"));
        QVERIFY(QFile::copy(QStringLiteral(ANTENNABRIDGE_PATH), copy));
        QFile conf(dir.filePath(QStringLiteral("qt.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[Paths]\nPlugins=" + dir.filePath(QStringLiteral("none")).toUtf8() + "\n");
        conf.close();
        QProcess program;
        start(program, copy, std::nullopt, {});
        QVERIFY2(program.waitForFinished(kEndTimeoutMs), "still running");
        const QString why = checkOneLineEnd(
            program, QStringLiteral("no display platform plugins in %1, ").arg(dir.filePath(QStringLiteral("none/platforms"))));
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // Between too little address space to load the libraries and enough to
    // run, Qt's threads or the font database do not fit. Qt then waited for
    // its D-Bus thread for ever (the accessibility bridge asks for the
    // session bus), or crashed for want of memory. Up to 128 MiB the program
    // does not try; above, it runs.
    void addressSpaceNeverHangs_data()
    {
        QTest::addColumn<qulonglong>("megabytes");
#ifdef UNDER_ADDRESS_SANITIZER
        QSKIP("a program built with AddressSanitizer cannot run under an address-space limit");
#endif
        for (qulonglong mb = 84; mb <= 136; mb += 4)
            QTest::addRow("%llu MB", mb) << mb;
    }

    void addressSpaceNeverHangs()
    {
        QFETCH(qulonglong, megabytes);
        QProcess program;
        start(program, QStringLiteral(ANTENNABRIDGE_PATH), Limit{RLIMIT_AS, rlim_t(megabytes) * kMiB}, {});
        const qint64 pid = program.processId();
        xharness::Window shown = 0;
        const bool decided = xharness::waitUntil([&] {
            const QList<xharness::Window> windows = m_x.managedWindows(pid);
            shown = windows.isEmpty() ? 0 : windows.first();
            return (shown && m_x.isViewable(shown)) || program.state() == QProcess::NotRunning;
        }, kEndTimeoutMs);
        if (shown && program.state() == QProcess::Running) {
            program.kill();
            program.waitForFinished();
            return; // it had enough to start
        }
        QVERIFY2(decided, "neither a window nor an end");
        const QString why = checkOneLineEnd(program, QString());
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

private:
    xharness::XConnection m_x;
};

QTEST_MAIN(TestHostileStart)
#include "tst_hostilestart.moc"
