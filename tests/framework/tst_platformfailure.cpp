// The one line that says why the display platform did not start, from the
// very messages Qt logs in each case. The reason must be the one Qt gives,
// never a display that was not even tried.

#include "framework/qt/platformfailure.h"

#include <QTest>

#include <vector>

using form::DisplaySetting;
using form::QtMessage;

Q_DECLARE_METATYPE(std::vector<QtMessage>)
Q_DECLARE_METATYPE(DisplaySetting)

namespace {

const QString kGeneric = QStringLiteral(
    "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
    "application may fix this problem.\n\n");
const QString kAvailable = QStringLiteral(
    "Available platform plugins are: wayland-egl, minimal, linuxfb, offscreen, xcb, eglfs, vnc.\n");

QtMessage warning(const char *category, const QString &text) { return {QtWarningMsg, category, text}; }
QtMessage info(const char *category, const QString &text) { return {QtInfoMsg, category, text}; }
QtMessage fatal(const QString &text) { return {QtFatalMsg, "default", text}; }

QtMessage foundNotLoaded(const char *platform)
{
    return info("qt.qpa.plugin",
                QStringLiteral("Could not load the Qt platform plugin \"%1\" in \"\" even though it was found.")
                    .arg(QLatin1String(platform)));
}

DisplaySetting onX(const QString &display = QStringLiteral(":80"))
{
    return {QString(), display, QString(), {QStringLiteral("/usr/lib/qt6/plugins")}};
}

} // namespace

class TestPlatformFailure : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noPlatform_data()
    {
        QTest::addColumn<std::vector<QtMessage>>("said");
        QTest::addColumn<DisplaySetting>("setting");
        QTest::addColumn<QString>("reason");

        const QString xcbFile = QStringLiteral("/usr/lib/qt6/plugins/platforms/libqxcb.so");
        QTest::newRow("X display does not answer")
            << std::vector<QtMessage>{warning("qt.qpa.xcb", QStringLiteral("could not connect to display :80")),
                                      foundNotLoaded("xcb"), fatal(kGeneric + kAvailable)}
            << onX() << QStringLiteral("cannot open the X display :80 (Qt: could not connect to display :80)");
        QTest::newRow("no display variable at all")
            << std::vector<QtMessage>{warning("qt.qpa.xcb", QStringLiteral("could not connect to display ")),
                                      foundNotLoaded("xcb"), fatal(kGeneric + kAvailable)}
            << onX(QString())
            << QStringLiteral("no display: neither DISPLAY nor WAYLAND_DISPLAY is set (Qt: could not connect to display)");
        QTest::newRow("Wayland display does not answer")
            << std::vector<QtMessage>{{QtCriticalMsg, "default",
                                       QStringLiteral("Failed to create wl_display (No such file or directory)")},
                                      foundNotLoaded("wayland"), fatal(kGeneric + kAvailable)}
            << DisplaySetting{QStringLiteral("wayland"), QString(), QStringLiteral("wayland-1"), {}}
            << QStringLiteral("cannot connect to the Wayland display wayland-1"
                              " (Qt: Failed to create wl_display (No such file or directory))");
        // ulimit -n 4: every plugin fails alike; the wanted one is quoted.
        QTest::newRow("too many open files, display fine")
            << std::vector<QtMessage>{warning(form::kPluginLoaderCategory,
                                              QStringLiteral("/usr/lib/qt6/plugins/platforms/libqminimal.so: cannot open: "
                                                             "Too many open files")),
                                      warning(form::kPluginLoaderCategory, xcbFile + ": cannot open: Too many open files"),
                                      warning("qt.qpa.plugin",
                                              QStringLiteral("Could not find the Qt platform plugin \"xcb\" in \"\"")),
                                      fatal(kGeneric + QStringLiteral("Available platform plugins are: wayland.\n"))}
            << onX()
            << QStringLiteral("cannot load the display platform plugin 'xcb' (Qt: %1: cannot open: Too many open files)")
                   .arg(xcbFile);
        // ulimit -v: Qt logs only that it found the plugin; the loader's own
        // words, got by loading it again, stand before the fatal message.
        QTest::newRow("address space too small to load the plugin")
            << std::vector<QtMessage>{foundNotLoaded("xcb"),
                                      warning(form::kPluginLoaderCategory,
                                              QStringLiteral("Cannot load library %1: (libxcb-keysyms.so.1: failed to map "
                                                             "segment from shared object)").arg(xcbFile)),
                                      fatal(kGeneric + kAvailable)}
            << onX()
            << QStringLiteral("cannot load the display platform plugin 'xcb' (Qt: Cannot load library %1: "
                              "(libxcb-keysyms.so.1: failed to map segment from shared object))").arg(xcbFile);
        QTest::newRow("qt.conf names a folder without plugins")
            << std::vector<QtMessage>{warning("qt.qpa.plugin",
                                              QStringLiteral("Could not find the Qt platform plugin \"xcb\" in \"\"")),
                                      fatal(kGeneric)}
            << DisplaySetting{QString(), QStringLiteral(":80"), QString(), {QStringLiteral("/nowhere/plugins/")}}
            << QStringLiteral("no display platform plugins in /nowhere/plugins/platforms"
                              " (Qt: Could not find the Qt platform plugin \"xcb\" in \"\")");
        QTest::newRow("QT_QPA_PLATFORM names a platform that is not there")
            << std::vector<QtMessage>{warning("qt.qpa.plugin",
                                              QStringLiteral("Could not find the Qt platform plugin \"bogus\" in \"\"")),
                                      fatal(kGeneric + kAvailable)}
            << DisplaySetting{QStringLiteral("bogus"), QStringLiteral(":80"), QString(), {}}
            << QStringLiteral("no display platform 'bogus' (Qt: Could not find the Qt platform plugin \"bogus\" in \"\"; "
                              "Available platform plugins are: wayland-egl, minimal, linuxfb, offscreen, xcb, eglfs, vnc.)");
        QTest::newRow("platform fails with words of its own")
            << std::vector<QtMessage>{fatal(QStringLiteral("Could not find DRM device!"))}
            << DisplaySetting{QStringLiteral("eglfs"), QStringLiteral(":80"), QString(), {}}
            << QStringLiteral("cannot start the display platform 'eglfs' (Qt: Could not find DRM device!)");
    }

    void noPlatform()
    {
        QFETCH(std::vector<QtMessage>, said);
        QFETCH(DisplaySetting, setting);
        QFETCH(QString, reason);
        QCOMPARE(form::noPlatformReason(said, setting), reason);
    }

    void noScreenQuotesWhatThePlatformSaid()
    {
        const std::vector<QtMessage> said{
            warning("default", QStringLiteral("Unable to figure out framebuffer device. Specify it manually.")),
            warning("default", QStringLiteral("linuxfb: Failed to initialize screen")),
            {QtDebugMsg, "qt.qpa.fonts", QStringLiteral("not a reason")}};
        QCOMPARE(form::noScreenReason(said, QStringLiteral("linuxfb")),
                 QStringLiteral("the display platform 'linuxfb' has no screen (Qt: Unable to figure out framebuffer "
                                "device. Specify it manually.; linuxfb: Failed to initialize screen)"));
    }

    void threadFailure()
    {
        const QtMessage failed{QtCriticalMsg, "default",
                               QStringLiteral("QThread::start: Thread creation error (Resource temporarily unavailable)")};
        QVERIFY(form::isThreadFailure(failed));
        QVERIFY(!form::isThreadFailure(warning("default", QStringLiteral("QThread: Destroyed while thread is still running"))));
        QCOMPARE(form::threadFailureReason(failed),
                 QStringLiteral("cannot start a thread, out of memory or threads"
                                " (Qt: QThread::start: Thread creation error (Resource temporarily unavailable))"));
    }

    void wantedPlatform_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("platform");
        QTest::newRow("unset: the default") << QString() << QStringLiteral("xcb");
        QTest::newRow("a list: the first") << QStringLiteral("wayland;xcb") << QStringLiteral("wayland");
        QTest::newRow("with options") << QStringLiteral("linuxfb:fb=/dev/fb1") << QStringLiteral("linuxfb");
    }

    void wantedPlatform()
    {
        QFETCH(QString, setting);
        QFETCH(QString, platform);
        QCOMPARE(form::wantedPlatform({}, DisplaySetting{setting, {}, {}, {}}), platform);
    }
};

QTEST_APPLESS_MAIN(TestPlatformFailure)
#include "tst_platformfailure.moc"
